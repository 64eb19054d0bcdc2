/*
 * Carries out placement on real windows. Win32PlacementApi translates handles and rectangles for
 * the portable functions, and the HWND overloads create one for the length of a call, which is
 * enough because it holds no state.
 */
#include "services/window_services_win32.h"

namespace morv::services {

std::optional<Rect> Win32PlacementApi::WindowRect(WindowHandle w) {
  RECT r{};
  // A null or dead handle gives no rectangle, which makes the portable functions return without
  // moving the window.
  if (w == 0 || !::GetWindowRect(ToHwnd(w), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

bool Win32PlacementApi::IsMinimized(WindowHandle w) {
  return ::IsIconic(ToHwnd(w)) != FALSE;
}

Rect Win32PlacementApi::WorkArea() {
  RECT r{};
  if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) {
    // No work area reported: the whole primary screen.
    r = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32PlacementApi::MoveWindowTo(WindowHandle w, const Rect& r, bool repaint) {
  ::MoveWindow(ToHwnd(w), r.left, r.top, r.width(), r.height(), repaint ? TRUE : FALSE);
}

void CenterWindowOn(HWND window, HWND reference) {
  Win32PlacementApi api;
  // The extra api argument selects the portable overload, so this is not a recursion.
  CenterWindowOn(api, ToWindowId(window), ToWindowId(reference));
}

void KeepOnScreen(HWND window) {
  Win32PlacementApi api;
  KeepOnScreen(api, ToWindowId(window));
}

// SWP_NOSIZE and SWP_NOMOVE make Windows ignore the four zeros.
void SetTopMost(HWND window, bool on) {
  ::SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void SetTopMostActive(HWND window, bool on) {
  ::SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void AddWindowShadow(HWND window) {
  // SetClassLongA replaces the whole style, so the present bits are read first and kept.
  const DWORD style = ::GetClassLongA(window, GCL_STYLE);
  ::SetClassLongA(window, GCL_STYLE, static_cast<LONG>(style | CS_DROPSHADOW));
}

}  // namespace morv::services
