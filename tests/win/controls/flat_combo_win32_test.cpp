// FlatTinyCombo in a real window: opening, swatches, picking.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "controls/flat_combo_win32.h"
#include "test_window_win32.h"

namespace morv::controls {
namespace {

using morv::testing::PumpMessages;
using morv::testing::SendMouse;
using morv::testing::TestHostWindow;

TEST(FlatTinyComboWin32, OpensShowsSwatchesAndPicks) {
  TestHostWindow host;
  FlatTinyCombo c;
  ASSERT_TRUE(c.Create(host.hwnd(), 10, 10, 90));
  const int h = c.model().row_height();
  EXPECT_GE(h, 11);
  EXPECT_LE(h, 16);
  for (const char* s : {"Default", "Purple", "purple"}) c.AddItem(s);
  c.SelectItem(0);
  c.ShowSelected();
  PumpMessages();
  EXPECT_EQ(c.ClientHeight(), h + 2);
  std::vector<int> clicks;
  c.on_click = [&](int i) { clicks.push_back(i); };

  const int w = c.ClientWidth();
  SendMouse(c.hwnd(), WM_LBUTTONDOWN, w - 5, 5, MK_LBUTTON);
  SendMouse(c.hwnd(), WM_LBUTTONUP, w - 5, 5);
  EXPECT_EQ(c.ClientHeight(), 4 * h + 2);
  // "Purple" (row 2) has a 0xFF00FF swatch; "purple" (row 3) none
  const int sx = w - 9;
  EXPECT_EQ(c.PixelAt(sx, 2 * h + 4), 0xFF00FFu);
  EXPECT_NE(c.PixelAt(sx, 3 * h + 4), 0xFF00FFu);
  // hovering row 3 paints the highlight band there
  SendMouse(c.hwnd(), WM_MOUSEMOVE, 20, 3 * h + 3);
  const COLORREF band = c.PixelAt(2, 3 * h + h - 1);
  EXPECT_NEAR(GetBValue(band), GetBValue(::GetSysColor(COLOR_HIGHLIGHT)), 24);
  EXPECT_EQ(c.GetIndex(), 0);
  // release on "Purple"
  SendMouse(c.hwnd(), WM_LBUTTONUP, 20, 2 * h + 1);
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_EQ(c.GetIndex(), 1);
  EXPECT_EQ(c.ClientHeight(), h + 2);
  // a release in the bottom 2 pixels picks nothing
  SendMouse(c.hwnd(), WM_LBUTTONUP, w - 5, 5);
  SendMouse(c.hwnd(), WM_LBUTTONUP, 20, 4 * h + 1);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(c.ClientHeight(), h + 2);
}

// The highlight band takes the program's shared colours as they are when
// it is drawn: after a system colour change (which the lists write there)
// the combo follows.
TEST(FlatTinyComboWin32, HighlightFollowsTheSharedColoursWhenDrawing) {
  TestHostWindow host;
  HighlightColors shared;
  shared.sys_highlight = 0x000080;  // dark red
  shared.sys_highlight_light = 0x3030B0;
  FlatTinyCombo c;
  c.SetHighlightColors(&shared);
  ASSERT_TRUE(c.Create(host.hwnd(), 10, 10, 90));
  for (const char* s : {"Real", "High", "Above", "Normal"}) c.AddItem(s);
  c.SelectItem(0);
  PumpMessages();
  const int h = c.model().row_height(), w = c.ClientWidth();
  SendMouse(c.hwnd(), WM_LBUTTONDOWN, w - 5, 5, MK_LBUTTON);
  SendMouse(c.hwnd(), WM_LBUTTONUP, w - 5, 5);
  SendMouse(c.hwnd(), WM_MOUSEMOVE, 20, 3 * h + 3);
  COLORREF band = c.PixelAt(2, 3 * h + h - 1);
  EXPECT_NEAR(GetRValue(band), 0x80, 24);
  EXPECT_LT(GetBValue(band), 0x40);

  shared.sys_highlight = 0x800000;  // the system highlight is now dark blue
  shared.sys_highlight_light = 0xB03030;
  SendMouse(c.hwnd(), WM_MOUSEMOVE, 20, 2 * h + 3);
  band = c.PixelAt(2, 2 * h + h - 1);
  EXPECT_NEAR(GetBValue(band), 0x80, 24);
  EXPECT_LT(GetRValue(band), 0x40);
}

}  // namespace
}  // namespace morv::controls
