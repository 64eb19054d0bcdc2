// GradColorChk, ProgressBar and HorizSlider in a real window, fed real
// messages, their drawing read back.
#include <windows.h>
#include <commctrl.h>

#include <functional>

#include <gtest/gtest.h>

#include "controls/small_controls_win32.h"
#include "test_window_win32.h"

namespace morv::controls {
namespace {

using morv::testing::PumpMessages;
using morv::testing::SendMouse;
using morv::testing::TestHostWindow;

HWND g_release_target = nullptr;
void CALLBACK PostReleaseOnce(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  ::PostMessageA(g_release_target, WM_LBUTTONUP, 0, MAKELPARAM(130, 5));
}

TEST(GradColorChkWin32, BoxColoursMarkAndCaptionWidth) {
  TestHostWindow host;
  GradColorChk c;
  ASSERT_TRUE(c.Create(host.hwnd(), 10, 10, 13, 13));
  c.SetCaption("0");
  PumpMessages();
  RECT r{};
  ::GetClientRect(c.hwnd(), &r);
  EXPECT_GT(r.right, 16);  // caption width + 16
  // unchecked: red box
  EXPECT_GT(GetRValue(c.PixelAt(6, 2)), 0x70);
  EXPECT_LT(GetGValue(c.PixelAt(6, 2)), 0x90);
  // Value 2: green, no white mark anywhere in the box
  c.SetValue(2);
  EXPECT_GT(GetGValue(c.PixelAt(2, 6)), GetRValue(c.PixelAt(2, 6)));
  auto has_white = [&c] {
    for (int x = 1; x < 12; ++x)
      for (int y = 1; y < 12; ++y)
        if (c.PixelAt(x, y) == RGB(255, 255, 255)) return true;
    return false;
  };
  EXPECT_FALSE(has_white());
  c.SetValue(1);
  EXPECT_TRUE(has_white());
  // a click (release inside) goes 1 -> 0 and raises Click
  int clicks = 0;
  c.on_click = [&] { ++clicks; };
  SendMouse(c.hwnd(), WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(c.Value(), 0);
  EXPECT_EQ(clicks, 1);
  // disabled: grey box, value cleared
  c.SetValue(1);
  c.SetEnabled(false);
  EXPECT_EQ(c.Value(), 0);
  const COLORREF p = c.PixelAt(6, 6);
  EXPECT_EQ(GetRValue(p), GetGValue(p));
  EXPECT_EQ(GetGValue(p), GetBValue(p));
  EXPECT_FALSE(has_white());
}

TEST(ProgressBarWin32, TriColourEndsAt95) {
  TestHostWindow host;
  ProgressBar bar;
  ASSERT_TRUE(bar.Create(host.hwnd(), 10, 10, 100, 17));
  bar.SetCaption("CPU: ");
  bar.SetValue(95);
  EXPECT_EQ(bar.LastText(), "CPU: 95 %");
  // at the top edge: green, orange, dark red, then the grey background
  EXPECT_EQ(bar.PixelAt(40, 0), 0x008000u);
  EXPECT_EQ(bar.PixelAt(85, 0), 0x0080FFu);
  EXPECT_EQ(bar.PixelAt(92, 0), 0x000080u);
  EXPECT_EQ(bar.PixelAt(97, 0), 0x808080u);
  bar.TriColor(false);
  bar.SetValue(95);
  EXPECT_EQ(bar.PixelAt(92, 0), 0x008000u);
  bar.SetValue(0);
  EXPECT_EQ(bar.LastText(), "CPU: 00 %");
  EXPECT_EQ(bar.PixelAt(2, 0), 0x808080u);
}

LRESULT CALLBACK CountPaints(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR counter) {
  if (msg == WM_PAINT) ++*reinterpret_cast<int*>(counter);
  return ::DefSubclassProc(w, msg, wp, lp);
}

// The status strip sets its meters every tick: a value the meter already
// shows asks for no paint; another value, a caption or a new size does.
TEST(ProgressBarWin32, TheSamePictureAgainIsNotRepainted) {
  TestHostWindow host;
  ProgressBar bar;
  ASSERT_TRUE(bar.Create(host.hwnd(), 10, 10, 100, 17));
  bar.SetCaption("CPU: ");
  int paints = 0;
  ASSERT_TRUE(::SetWindowSubclass(bar.hwnd(), CountPaints, 1, reinterpret_cast<DWORD_PTR>(&paints)));
  const auto asks_for_paint = [&](const std::function<void()>& change) {
    PumpMessages();
    const int before = paints;
    change();
    PumpMessages();
    return paints > before;
  };
  EXPECT_TRUE(asks_for_paint([&] { bar.SetValue(40); }));
  EXPECT_FALSE(asks_for_paint([&] { bar.SetValue(40); }));
  EXPECT_TRUE(asks_for_paint([&] { bar.SetValue(41); }));
  EXPECT_TRUE(asks_for_paint([&] {
    bar.SetCaption("Mem Free: ");
    bar.SetValue(41);
  }));
  EXPECT_EQ(bar.LastText(), "Mem Free: 41 %");
  EXPECT_TRUE(asks_for_paint([&] {
    ::SetWindowPos(bar.hwnd(), nullptr, 0, 0, 100, 15, SWP_NOMOVE | SWP_NOZORDER);
    ::ValidateRect(bar.hwnd(), nullptr);
    bar.SetValue(41);
  }));
  // drawn at the new height, as a meter made at that height is
  ProgressBar fresh;
  ASSERT_TRUE(fresh.Create(host.hwnd(), 10, 40, 100, 15));
  fresh.SetCaption("Mem Free: ");
  fresh.SetValue(41);
  for (int y = 0; y < 15; ++y) EXPECT_EQ(bar.PixelAt(40, y), fresh.PixelAt(40, y)) << y;
  ::RemoveWindowSubclass(bar.hwnd(), CountPaints, 1);
}

TEST(HorizSliderWin32, DragAndGlideRaiseValChange) {
  TestHostWindow host;
  HorizSlider s;
  ASSERT_TRUE(s.Create(host.hwnd(), 10, 10, 131, 11));
  int changes = 0;
  s.on_val_change = [&] { ++changes; };
  // the track picture: grey frame, black groove rows
  EXPECT_EQ(s.PixelAt(0, 0), 0x808080u);
  EXPECT_EQ(s.PixelAt(50, 5), 0x000000u);
  s.SetValue(255);
  EXPECT_EQ(changes, 0);
  RECT tr{};
  ::GetWindowRect(s.thumb_hwnd(), &tr);
  ::MapWindowPoints(nullptr, s.hwnd(), reinterpret_cast<POINT*>(&tr), 2);
  EXPECT_EQ(tr.left, 115);
  // one drag move to the far left: value 0 = last reported 0, nothing raised
  SendMouse(s.thumb_hwnd(), WM_LBUTTONDOWN, 8, 4, MK_LBUTTON);
  SendMouse(s.thumb_hwnd(), WM_MOUSEMOVE, -300, 4, MK_LBUTTON);
  EXPECT_EQ(s.Value(), 0);
  EXPECT_EQ(changes, 0);
  SendMouse(s.thumb_hwnd(), WM_MOUSEMOVE, 18, 4, MK_LBUTTON);
  EXPECT_EQ(changes, 1);
  SendMouse(s.thumb_hwnd(), WM_LBUTTONUP, 18, 4);
  PumpMessages();

  // glide from the press at the right end; a release about 300 ms later stops it
  s.SetValue(0);
  changes = 0;
  g_release_target = s.hwnd();
  const UINT_PTR t = ::SetTimer(nullptr, 0, 300, &PostReleaseOnce);
  ASSERT_NE(t, 0u);
  SendMouse(s.hwnd(), WM_LBUTTONDOWN, 130, 5, MK_LBUTTON);
  EXPECT_GT(s.model().thumb_left(), 0);
  EXPECT_LT(s.model().thumb_left(), 115);
  // One event per pixel step, plus the first step at 0: setting Value left the
  // last reported value at the drag's last value.
  EXPECT_EQ(changes, static_cast<int>(s.model().thumb_left()) + 1);
  EXPECT_FALSE(s.model().gliding());
}

}  // namespace
}  // namespace morv::controls
