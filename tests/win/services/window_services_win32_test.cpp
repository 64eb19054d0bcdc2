// The window services on real windows: placement against the real work
// area, topmost with and without activation, the drop-shadow class style
// and the system-colour helpers.
#include "services/window_services_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "services_test_util_win32.h"

namespace morv::services {
namespace {

const char* const kClass = "MorvServicesTestWindow";

HWND MakeWindow(int x, int y, int w, int h, DWORD ex = 0) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    ::RegisterClassA(&wc);
    registered = true;
  }
  HWND hwnd = ::CreateWindowExA(ex, kClass, "services test", WS_POPUP | WS_BORDER, x, y, w, h,
                                nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  testing::PumpFor(50);
  return hwnd;
}

RECT Rect(HWND w) {
  RECT r{};
  ::GetWindowRect(w, &r);
  return r;
}

RECT WorkArea() {
  RECT r{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

TEST(WindowServicesWin32, KeepOnScreenMovesAndShrinksIntoTheWorkArea) {
  const RECT work = WorkArea();
  HWND w = MakeWindow(work.right - 100, work.bottom - 50, 300, 200);
  KeepOnScreen(w);
  RECT r = Rect(w);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  EXPECT_EQ(r.right - r.left, 300);

  ::MoveWindow(w, work.left - 40, work.top - 40, (work.right - work.left) + 200, 100, FALSE);
  KeepOnScreen(w);
  r = Rect(w);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top);
  EXPECT_EQ(r.right, work.right);  // shrunk to the work area's width
  ::DestroyWindow(w);
}

TEST(WindowServicesWin32, CenterWindowOnAReferenceAndOnTheScreenWithoutOne) {
  HWND ref = MakeWindow(100, 100, 500, 300);
  HWND w = MakeWindow(0, 0, 200, 100);
  CenterWindowOn(w, ref);
  RECT r = Rect(w);
  EXPECT_EQ(r.left, 250);
  EXPECT_EQ(r.top, 200);

  ::ShowWindow(ref, SW_MINIMIZE);
  CenterWindowOn(w, ref);
  const RECT work = WorkArea();
  r = Rect(w);
  EXPECT_EQ(r.left, work.left + (work.right - work.left - 200) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 100) / 2);
  ::DestroyWindow(w);
  ::DestroyWindow(ref);
}

TEST(WindowServicesWin32, TopMostOnAndOffAndTheActivatingForm) {
  HWND active = MakeWindow(50, 50, 200, 100);
  ::SetForegroundWindow(active);
  ::SetActiveWindow(active);
  HWND w = MakeWindow(300, 50, 200, 100);
  auto topmost = [](HWND h) { return (::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };

  SetTopMost(w, true);
  EXPECT_TRUE(topmost(w));
  EXPECT_EQ(::GetActiveWindow(), active);  // not activated
  SetTopMost(w, false);
  EXPECT_FALSE(topmost(w));

  SetTopMostActive(w, true);
  EXPECT_TRUE(topmost(w));
  SetTopMostActive(w, false);
  EXPECT_FALSE(topmost(w));
  ::DestroyWindow(w);
  ::DestroyWindow(active);
}

TEST(WindowServicesWin32, AddWindowShadowSetsTheClassStyle) {
  HWND w = MakeWindow(0, 0, 100, 100);
  const DWORD before = ::GetClassLongA(w, GCL_STYLE);
  AddWindowShadow(w);
  EXPECT_EQ(::GetClassLongA(w, GCL_STYLE), before | CS_DROPSHADOW);
  ::SetClassLongA(w, GCL_STYLE, static_cast<LONG>(before));  // the class is shared by the tests
  ::DestroyWindow(w);
}

TEST(WindowServicesWin32, ColoursResolveSystemReferences) {
  EXPECT_EQ(ResolveColor(0x8000000F), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ResolveColor(0x00123456), 0x00123456u);
  EXPECT_EQ(ShadeColor(0x00F0F0F0, 48), 0x00FFFFFFu);
  const COLORREF hl = ::GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF light = ShadeColor(0x8000000D, 48);
  EXPECT_EQ(GetRValue(light), std::min(255, GetRValue(hl) + 48));
  EXPECT_EQ(GetBValue(light), std::min(255, GetBValue(hl) + 48));
}

}  // namespace
}  // namespace morv::services
