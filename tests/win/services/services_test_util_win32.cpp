#include "services_test_util_win32.h"

#include "bitmap_capture_win32.h"
#include "common/handles_win32.h"

#include <fstream>
#include <map>
#include <vector>

namespace morv::services::testing {

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    MSG m;
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessageA(&m);
    }
    if (done && done()) return true;
    if (::GetTickCount() - start >= ms) return done ? done() : true;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil(nullptr, ms);
}

std::string SaveScreenRect(const RECT& r, const std::string& name) {
  char build[MAX_PATH] = {};
  if (::GetEnvironmentVariableA("BUILD", build, MAX_PATH) == 0) return "";
  const std::string dir = std::string(build) + "\\screens";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return "";
  const std::string path = dir + "\\" + name + ".bmp";
  win32::WindowDc screen(nullptr);
  return morv::testing::SaveDcArea(screen.Get(), r.left, r.top, w, h, path) ? path : "";
}

TestPopup::TestPopup(int x, int y, int w, int h) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "MorvServicesTestPopup";
    ::RegisterClassA(&wc);
    registered = true;
  }
  hwnd_ = ::CreateWindowExA(0, "MorvServicesTestPopup", "services test",
                            WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, x, y, w, h, nullptr, nullptr,
                            ::GetModuleHandleA(nullptr), nullptr);
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  ::UpdateWindow(hwnd_);
  PumpFor(20);
}

TestPopup::~TestPopup() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  PumpFor(20);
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
  auto fn = std::move(it->second);
  Pending().erase(it);
  fn();
}
}  // namespace

void CallSoon(DWORD ms, std::function<void()> fn) {
  const UINT_PTR id = ::SetTimer(nullptr, 0, ms, &SoonProc);
  if (id != 0) Pending()[id] = std::move(fn);
}

}  // namespace morv::services::testing
