/*
 * Gives the control tests a visible parent window, plus helpers that drain the message queue, send
 * mouse messages synchronously and read drawn pixels back.
 */
#include "test_window_win32.h"

namespace morv::testing {

namespace {
const char* const kClass = "MorvControlsTestHost";
}

TestHostWindow::TestHostWindow(int w, int h) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    // A class background given as a system colour must be its index plus one, cast to a brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    ::RegisterClassA(&wc);
    registered = true;
  }
  // w and h are the client size; the adjusted rectangle gets a negative left and top, so the outer
  // size is taken as differences.
  RECT r{0, 0, w, h};
  ::AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  hwnd_ = ::CreateWindowExA(0, kClass, "controls test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20,
                            20, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                            ::GetModuleHandleA(nullptr), nullptr);
  ::ShowWindow(hwnd_, SW_SHOW);
  ::UpdateWindow(hwnd_);
  PumpMessages();
}

TestHostWindow::~TestHostWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  PumpMessages();
}

void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Coordinates travel as signed 16-bit halves: x = -300 is sent as 0xFED4, which GET_X_LPARAM reads
// back as -300.
void SendMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys) {
  ::SendMessageA(hwnd, msg, keys, MAKELPARAM(static_cast<short>(x), static_cast<short>(y)));
}

COLORREF ScreenPixel(HWND hwnd, int x, int y) {
  HDC dc = ::GetDC(hwnd);
  // GetPixel gives CLR_INVALID for a point outside the clipping region.
  const COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(hwnd, dc);
  return c;
}

}  // namespace morv::testing
