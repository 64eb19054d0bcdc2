/*
 * Saves screen areas as PNG files and runs test code from thread timers, so that a test can still
 * act while a modal box runs its own message loop. CallSoon files each function under its timer
 * id, and SoonProc takes it out on the first tick. The map has no lock, so this works on one
 * thread only.
 */
#include "services_test_util_win32.h"

#include "bitmap_capture_win32.h"
#include "common/handles_win32.h"
#include "services/msgbox_win32.h"

#include <map>

namespace morv::services::testing {

std::string SaveScreenRect(const RECT& r, const std::string& name) {
  char build[MAX_PATH] = {};
  if (::GetEnvironmentVariableA("BUILD", build, MAX_PATH) == 0) return "";
  const std::string dir = std::string(build) + "\\screens";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return "";
  const std::string path = dir + "\\" + name + ".png";
  win32::WindowDc screen(nullptr);
  return morv::testing::SaveDcArea(screen.Get(), r.left, r.top, w, h, path) ? path : "";
}

namespace {
std::map<UINT_PTR, std::function<void()>>& Pending() {
  static std::map<UINT_PTR, std::function<void()>> pending;
  return pending;
}
void CALLBACK SoonProc(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  auto it = Pending().find(id);
  if (it == Pending().end()) return;
  // The function leaves the map before it runs, because it may call CallSoon itself or pump
  // messages that bring in other ticks, and both change the map.
  auto fn = std::move(it->second);
  Pending().erase(it);
  fn();
}
}  // namespace

void CallSoon(DWORD ms, std::function<void()> fn) {
  // Without a window SetTimer ignores the id passed in and returns a new one, which becomes the
  // key.
  const UINT_PTR id = ::SetTimer(nullptr, 0, ms, &SoonProc);
  if (id != 0) Pending()[id] = std::move(fn);
}

void CALLBACK PressEnterOnMsgBox(HWND, UINT, UINT_PTR, DWORD) {
  const OpenMsgBox box = CurrentMsgBox();
  if (box.box != nullptr) ::PostMessageA(box.box, WM_KEYDOWN, VK_RETURN, 0);
}

}  // namespace morv::services::testing
