/*
 * Creates real windows for the tests and runs the test thread's message queue to keep them alive.
 * A plain window stays hidden until Show, while the host and pop-up windows show themselves on
 * construction. Showing and destroying both pump, so messages already queued are handled before
 * the test goes on.
 */
#include "test_window_win32.h"

#include "common/window_proc_win32.h"

namespace morv::testing {
namespace {

constexpr char kClass[] = "MorvTestWindow";

constexpr DWORD kHostStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The outer size of a host window whose client area is w x h.
SIZE HostOuter(int w, int h) {
  RECT r{0, 0, w, h};
  ::AdjustWindowRect(&r, kHostStyle, FALSE);
  // AdjustWindowRect moves left and top below zero, so the outer size is the difference of the
  // edges.
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

TestWindow::TestWindow(DWORD style, int x, int y, int w, int h, DWORD ex_style) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClass;
  win32::RegisterWindowClass(wc);
  hwnd_ = ::CreateWindowExA(ex_style, kClass, "test window", style, x, y, w, h, nullptr, nullptr,
                            ::GetModuleHandleA(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  PumpMessages();
}

void TestWindow::Show(int cmd) {
  ::ShowWindow(hwnd_, cmd);
  ::UpdateWindow(hwnd_);
  PumpMessages();
}

TestHostWindow::TestHostWindow(int w, int h)
    : TestWindow(kHostStyle, 20, 20, HostOuter(w, h).cx, HostOuter(w, h).cy) {
  Show(SW_SHOW);
}

TestPopup::TestPopup(int x, int y, int w, int h, DWORD ex_style)
    : TestWindow(WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, x, y, w, h, ex_style) {
  Show(SW_SHOWNOACTIVATE);
  PumpFor(20);
}

TestPopup::~TestPopup() {
  PumpFor(20);
}

void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    PumpMessages();
    if (done && done()) return true;
    // Unsigned subtraction stays right when the tick count wraps. At the deadline done gets one
    // last chance; without a condition the result is true. The wait below lasts at most 10 ms, so
    // done is polled even when no message arrives.
    if (::GetTickCount() - start >= ms) return done ? done() : true;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil(nullptr, ms);
}

void SendMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys) {
  ::SendMessageA(hwnd, msg, keys, MAKELPARAM(static_cast<short>(x), static_cast<short>(y)));
}

COLORREF ScreenPixel(HWND hwnd, int x, int y) {
  HDC dc = ::GetDC(hwnd);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(hwnd, dc);
  return c;
}

}  // namespace morv::testing
