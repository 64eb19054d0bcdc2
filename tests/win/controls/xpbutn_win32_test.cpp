// GradientFillRect and XPbutn drawn for real, read back pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/control_window_win32.h"
#include "controls/gradient_win32.h"
#include "controls/xpbutn_win32.h"
#include "test_window_win32.h"

namespace morv::controls {
namespace {

using morv::testing::PumpMessages;
using morv::testing::SendMouse;
using morv::testing::TestHostWindow;

TEST(GradientFillRectWin32, EdgeColoursOfPlainAndMirroredGradients) {
  ImageBuffer img;
  ASSERT_TRUE(img.Resize(40, 40));
  img.Fill(RGB(1, 2, 3));
  // vertical, one band: first colour on the top row, second on the bottom row
  GradientFillRect(img.dc(), RGB(255, 255, 255), RGB(0, 0, 0), 0, 0, 20, 20, 1, 1, 0);
  EXPECT_EQ(img.PixelAt(5, 0), RGB(255, 255, 255));
  EXPECT_LT(GetRValue(img.PixelAt(5, 19)), 20);
  // horizontal, two mirrored bands: first colour at both edges, second in the middle
  GradientFillRect(img.dc(), 0x808080, 0xFFFFFF, 0, 20, 40, 10, 0, 1, 1);
  EXPECT_EQ(img.PixelAt(0, 25), RGB(128, 128, 128));
  EXPECT_GT(GetRValue(img.PixelAt(20, 25)), 245);
  EXPECT_LT(GetRValue(img.PixelAt(39, 25)), 136);
  // flag 0: colours the other way round
  GradientFillRect(img.dc(), RGB(255, 0, 0), RGB(0, 0, 255), 20, 0, 20, 20, 1, 0, 0);
  EXPECT_EQ(img.PixelAt(25, 0), RGB(0, 0, 255));
  // outside the rectangles nothing changed
  EXPECT_EQ(img.PixelAt(5, 35), RGB(1, 2, 3));
}

TEST(XPbutnWin32, SkinsCornersRegionAndClick) {
  TestHostWindow host;
  XPbutn b;
  ASSERT_TRUE(b.Create(host.hwnd(), 10, 10, 75, 25, "OK"));
  PumpMessages();
  // normal skin: navy outline on the top row, corners see-through
  EXPECT_EQ(b.PixelAt(0, 0), RGB(255, 0, 255));
  EXPECT_EQ(b.PixelAt(74, 0), RGB(255, 0, 255));
  EXPECT_EQ(b.PixelAt(37, 0), 0x4A3118u);
  // the window region: corners and the bottom 4 rows (below the 21-pixel skin) are out
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(b.hwnd(), rgn), ERROR);
  EXPECT_FALSE(::PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(::PtInRegion(rgn, 1, 0));
  EXPECT_TRUE(::PtInRegion(rgn, 37, 20));
  for (int y = 21; y < 25; ++y) EXPECT_FALSE(::PtInRegion(rgn, 37, y)) << y;
  ::DeleteObject(rgn);

  int clicks = 0, overs = 0;
  b.on_click = [&] { ++clicks; };
  b.on_mouse_over = [&] { ++overs; };
  SendMouse(b.hwnd(), WM_MOUSEMOVE, 30, 10);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(b.PixelAt(37, 19), 0x319CCEu);  // hot: orange rows above the bottom outline
  SendMouse(b.hwnd(), WM_LBUTTONDOWN, 30, 10, MK_LBUTTON);
  EXPECT_EQ(b.PixelAt(37, 0), 0x4A3118u);
  EXPECT_EQ(b.PixelAt(37, 19), RGB(255, 255, 255));  // pressed: shading turned over
  SendMouse(b.hwnd(), WM_LBUTTONUP, 30, 10);
  EXPECT_EQ(clicks, 1);
  // press, release outside: no click
  SendMouse(b.hwnd(), WM_LBUTTONDOWN, 30, 10, MK_LBUTTON);
  SendMouse(b.hwnd(), WM_LBUTTONUP, 300, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b.model().armed());

  b.SetEnabled(false);
  EXPECT_FALSE(::IsWindowEnabled(b.hwnd()));
  EXPECT_EQ(b.PixelAt(37, 0), 0x6B6B6Bu);
  // the caption is drawn in black somewhere in the middle
  b.SetEnabled(true);
  bool black = false;
  for (int x = 20; x < 55 && !black; ++x)
    for (int y = 5; y < 20 && !black; ++y) black = b.PixelAt(x, y) == 0;
  EXPECT_TRUE(black);
}

}  // namespace
}  // namespace morv::controls
