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

using testing::TestPopup;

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
  // Starts with 100 of its 300 pixels of width and 50 of its 200 pixels of height inside the work
  // area, so it has to move left by 200 and up by 150.
  TestPopup w_window(work.right - 100, work.bottom - 50, 300, 200);
  HWND w = w_window.hwnd();
  KeepOnScreen(w);
  RECT r = Rect(w);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  // The window fits, so it may only be moved; an unchanged width shows that it was not cut at the
  // edge.
  EXPECT_EQ(r.right - r.left, 300);

  ::MoveWindow(w, work.left - 40, work.top - 40, (work.right - work.left) + 200, 100, FALSE);
  // The window is now 200 wider than the work area and starts 40 outside its top left corner, so
  // moving alone cannot fit it. With a work area 1024 wide, 1224 has to become 1024.
  KeepOnScreen(w);
  r = Rect(w);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top);
  EXPECT_EQ(r.right, work.right);  // shrunk to the work area's width
}

TEST(WindowServicesWin32, CenterWindowOnAReferenceAndOnTheScreenWithoutOne) {
  TestPopup ref_window(100, 100, 500, 300);
  HWND ref = ref_window.hwnd();
  TestPopup w_window(0, 0, 200, 100);
  HWND w = w_window.hwnd();
  CenterWindowOn(w, ref);
  RECT r = Rect(w);
  // Half the difference in size is added to the reference's corner: 100 + (500 - 200) / 2 = 250
  // across and 100 + (300 - 100) / 2 = 200 down.
  EXPECT_EQ(r.left, 250);
  EXPECT_EQ(r.top, 200);

  ::ShowWindow(ref, SW_MINIMIZE);
  // A minimised reference counts as none, so the window goes to the middle of the work area: at a
  // width of 1024 its left edge lies (1024 - 200) / 2 = 412 from the area's left.
  CenterWindowOn(w, ref);
  const RECT work = WorkArea();
  r = Rect(w);
  EXPECT_EQ(r.left, work.left + (work.right - work.left - 200) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 100) / 2);
}

TEST(WindowServicesWin32, TopMostOnAndOffAndTheActivatingForm) {
  TestPopup active_window(50, 50, 200, 100);
  HWND active = active_window.hwnd();
  ::SetForegroundWindow(active);
  ::SetActiveWindow(active);
  TestPopup w_window(300, 50, 200, 100);
  HWND w = w_window.hwnd();
  auto topmost = [](HWND h) { return (::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };

  SetTopMost(w, true);
  EXPECT_TRUE(topmost(w));
  // Holds only if neither creating the second window nor making it topmost took the activation
  // away from the first.
  EXPECT_EQ(::GetActiveWindow(), active);  // not activated
  SetTopMost(w, false);
  EXPECT_FALSE(topmost(w));

  SetTopMostActive(w, true);
  EXPECT_TRUE(topmost(w));
  SetTopMostActive(w, false);
  EXPECT_FALSE(topmost(w));
}

TEST(WindowServicesWin32, AddWindowShadowSetsTheClassStyle) {
  TestPopup w_window(0, 0, 100, 100);
  HWND w = w_window.hwnd();
  // The style belongs to the window class, not to this one window, so the old value is kept to be
  // put back at the end.
  const DWORD before = ::GetClassLongA(w, GCL_STYLE);
  AddWindowShadow(w);
  EXPECT_EQ(::GetClassLongA(w, GCL_STYLE), before | CS_DROPSHADOW);
  ::SetClassLongA(w, GCL_STYLE, static_cast<LONG>(before));  // the class is shared by the tests
}

TEST(WindowServicesWin32, ColoursResolveSystemReferences) {
  // The high bit marks a system colour and the low byte is its index: 0x0F is 15, COLOR_BTNFACE.
  // Without that bit, as in the next check, the value is already a colour and comes back
  // unchanged.
  EXPECT_EQ(ResolveColor(0x8000000F), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ResolveColor(0x00123456), 0x00123456u);
  // Each channel is raised on its own and stops at 255: 0xF0 + 48 = 240 + 48 = 288 becomes 255.
  // Without the cap, the excess would carry into the neighbouring channel.
  EXPECT_EQ(ShadeColor(0x00F0F0F0, 48), 0x00FFFFFFu);
  const COLORREF hl = ::GetSysColor(COLOR_HIGHLIGHT);
  // The reference is resolved before it is shaded, so the expected values start from the live
  // highlight colour and hold under whatever colour scheme is set.
  const COLORREF light = ShadeColor(0x8000000D, 48);
  EXPECT_EQ(GetRValue(light), std::min(255, GetRValue(hl) + 48));
  EXPECT_EQ(GetBValue(light), std::min(255, GetBValue(hl) + 48));
}

}  // namespace
}  // namespace morv::services
