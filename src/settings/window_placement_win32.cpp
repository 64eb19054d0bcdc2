/*
 * Answers questions about windows and monitors through Win32 and moves windows. Monitor work areas
 * are gathered by a callback into one list, which the class hands on unchanged. The restored
 * rectangle, the tool window test and the work area offset belong together: the last two tell how
 * to convert the first to screen pixels.
 */
#include "settings/window_placement_win32.h"

#include <windows.h>

#include <vector>

#include "common/window_handle_win32.h"

namespace morv::settings {
namespace {

using win32::ToHwnd;

// The data argument is the address of the caller's vector, valid because the enumeration finishes
// before EnumDisplayMonitors returns. A monitor that cannot be queried is skipped, and TRUE keeps
// the enumeration going.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (::GetMonitorInfoA(monitor, &mi)) {
    reinterpret_cast<std::vector<ScreenRect>*>(data)->push_back(
        ScreenRect{mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom});
  }
  return TRUE;
}

}  // namespace

std::vector<ScreenRect> MonitorWorkAreas() {
  std::vector<ScreenRect> areas;
  ::EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  // Callers get at least one area: the primary work area or, failing that, the whole primary
  // screen.
  if (areas.empty()) {
    RECT r{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0))
      r = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    areas.push_back(ScreenRect{r.left, r.top, r.right, r.bottom});
  }
  return areas;
}

std::vector<ScreenRect> Win32WindowPlacementApi::WorkAreas() {
  return MonitorWorkAreas();
}

bool Win32WindowPlacementApi::NormalRect(WindowHandle window, int* left, int* top, int* right,
                                         int* bottom) {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  // For a window without WS_EX_TOOLWINDOW, Windows gives this rectangle in workspace coordinates,
  // not screen ones. On failure the outputs are left untouched.
  if (!::GetWindowPlacement(ToHwnd(window), &wp)) return false;
  *left = wp.rcNormalPosition.left;
  *top = wp.rcNormalPosition.top;
  *right = wp.rcNormalPosition.right;
  *bottom = wp.rcNormalPosition.bottom;
  return true;
}

bool Win32WindowPlacementApi::MoveWindowTo(WindowHandle window, int left, int top, int width,
                                           int height) {
  return ::MoveWindow(ToHwnd(window), left, top, width, height, TRUE) != FALSE;
}

bool Win32WindowPlacementApi::IsToolWindow(WindowHandle window) {
  return (::GetWindowLongA(ToHwnd(window), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

// With a 40-pixel taskbar at the top of the monitor dy is 40, so a normal top of 100 lies at
// screen row 140. The offset stays 0, 0 when the monitor cannot be queried.
void Win32WindowPlacementApi::WorkAreaOffset(WindowHandle window, int* dx, int* dy) {
  *dx = *dy = 0;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!::GetMonitorInfoA(::MonitorFromWindow(ToHwnd(window), MONITOR_DEFAULTTONEAREST), &mi))
    return;
  *dx = mi.rcWork.left - mi.rcMonitor.left;
  *dy = mi.rcWork.top - mi.rcMonitor.top;
}

std::string RunningProgramPath() {
  // Paths longer than MAX_PATH are possible; grow until the name fits.
  for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
    std::vector<char> buf(size, '\0');
    const DWORD n = ::GetModuleFileNameA(nullptr, buf.data(), size);
    if (n == 0) return {};
    // A truncated path returns n equal to size, so only a smaller n proves that the name is whole;
    // otherwise 260 grows to 520 and so on.
    if (n < size) return std::string(buf.data(), n);
  }
  return {};
}

}  // namespace morv::settings
