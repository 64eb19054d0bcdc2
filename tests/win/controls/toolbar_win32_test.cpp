// ToolBar in a real window: layout, hover and click through real messages,
// the grey image of a disabled button, the down look of a check button.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "art/artwork_ids.h"
#include "controls/toolbar_win32.h"
#include "services/balloon_win32.h"
#include "services/services_test_util_win32.h"
#include "test_window_win32.h"

namespace morv::controls {
namespace {

using morv::testing::PumpMessages;
using morv::testing::SendMouse;
using morv::testing::TestHostWindow;

std::array<int, 12> MainPictures() {
  return {art::kTbApply,     art::kTbFileFilter, art::kTbOptions, art::kTbBrowse,
          art::kTbRemoveFav, art::kTbSetFavsNow, art::kTbAutoSet, art::kTbEnforce,
          art::kTbProfiles,  art::kTbCompanion,  art::kTbHelp,    art::kTbOnTop};
}

// The main toolbar (ToolBar1's design) in a host window, with the
// program's balloon remover.
class MainToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tb.Create(host.hwnd(), 0, 0, 420, 35));
    tb.LoadProperties(ToolBar1Design(MainPictures()));
    PumpMessages();
  }
  TestHostWindow host{500, 200};
  services::ProgramBalloonRemover balloons;
  ToolBar tb{balloons};
};

TEST_F(MainToolBarTest, LayoutHoverClickAndCheck) {
  tb.SetTransparency(false);
  PumpMessages();
  ASSERT_NE(tb.button_hwnd(11), nullptr);
  RECT r{};
  ::GetWindowRect(tb.button_hwnd(2), &r);
  ::MapWindowPoints(nullptr, tb.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 72);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right - r.left, 29);

  std::vector<int> clicks, overs;
  int leaves = 0;
  tb.on_click = [&](int k) { clicks.push_back(k); };
  tb.on_mouse_over = [&](int k, HWND) { overs.push_back(k); };
  tb.on_leave = [&] { ++leaves; };
  HWND b1 = tb.button_hwnd(1);
  SendMouse(b1, WM_MOUSEMOVE, 10, 10);
  EXPECT_EQ(overs, std::vector<int>{1});
  EXPECT_EQ(::GetCapture(), b1);
  SendMouse(b1, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  SendMouse(b1, WM_LBUTTONUP, 10, 10);
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_TRUE(tb.IsChecked(1));
  // down: a white-grey-white gradient (grey 0xE0 without Transparency)
  // inside a sunken border; column 1 is left of the image
  EXPECT_GT(GetRValue(tb.ButtonPixel(1, 1, 2)), 0xF4);
  EXPECT_NEAR(GetRValue(tb.ButtonPixel(1, 1, 14)), 0xE0, 3);
  EXPECT_GT(GetRValue(tb.ButtonPixel(1, 1, 27)), 0xF4);
  EXPECT_NE(tb.ButtonPixel(1, 0, 14), tb.ButtonPixel(1, 1, 14));
  // the second press of a double-click is ignored
  SendMouse(b1, WM_LBUTTONDBLCLK, 10, 10, MK_LBUTTON);
  SendMouse(b1, WM_LBUTTONUP, 10, 10);
  EXPECT_EQ(clicks.size(), 1u);
  // right button: nothing
  SendMouse(b1, WM_RBUTTONDOWN, 10, 10, MK_RBUTTON);
  SendMouse(b1, WM_RBUTTONUP, 10, 10);
  EXPECT_EQ(clicks.size(), 1u);
  // press, move off, release: no click
  HWND b0 = tb.button_hwnd(0);
  SendMouse(b0, WM_MOUSEMOVE, 10, 10);
  SendMouse(b0, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  SendMouse(b0, WM_MOUSEMOVE, 60, 10, MK_LBUTTON);
  EXPECT_GE(leaves, 1);
  EXPECT_NE(::GetCapture(), b0);
  SendMouse(b0, WM_LBUTTONUP, 10, 10);
  EXPECT_EQ(clicks.size(), 1u);
}

// The host only shows the balloon (on_mouse_over); moving off the button
// or over the strip removes it without the host doing anything.
TEST_F(MainToolBarTest, MovingOffAButtonOrOverTheStripRemovesTheBalloon) {
  tb.on_mouse_over = [](int k, HWND button) {
    services::ShowBalloon("Button " + std::to_string(k), button, "Tip", true);
  };
  HWND b1 = tb.button_hwnd(1);
  SendMouse(b1, WM_MOUSEMOVE, 10, 10);
  ASSERT_NE(services::BalloonWindow(), nullptr);
  SendMouse(b1, WM_MOUSEMOVE, 60, 10);  // off the button
  EXPECT_EQ(services::BalloonWindow(), nullptr);

  SendMouse(b1, WM_MOUSEMOVE, 10, 10);
  ASSERT_NE(services::BalloonWindow(), nullptr);
  if (::GetCapture() == b1) ::ReleaseCapture();
  SendMouse(tb.hwnd(), WM_MOUSEMOVE, 2, 2);  // the strip beside the buttons
  EXPECT_EQ(services::BalloonWindow(), nullptr);
  services::DestroyBalloon();
}

// The pointer's moves over a button go to the button's own window (which
// takes the capture), never to the strip: a balloon shows when it is bound
// to the window MouseOver names, and one bound to the strip never does.
TEST(ToolBarBalloonWin32, ABalloonBoundToTheButtonShowsWhenThePointerRestsOnIt) {
  morv::testing::TestPopup host(20, 20, 500, 100);
  services::ProgramBalloonRemover balloons;
  ToolBar tb{balloons};
  ASSERT_TRUE(tb.Create(host.hwnd(), 0, 0, 420, 35));
  tb.LoadProperties(ToolBar1Design(MainPictures()));
  PumpMessages();
  struct Case {
    const char* what;
    bool on_button;
    bool shows;
  } cases[] = {{"bound to the button", true, true}, {"bound to the strip", false, false}};
  for (const Case& c : cases) {
    std::vector<HWND> told;
    tb.on_mouse_over = [&](int k, HWND button) {
      told.push_back(button);
      services::ShowBalloon("Apply the settings", c.on_button ? button : tb.hwnd(),
                            "Button " + std::to_string(k), true);
    };
    ::SetCursorPos(300, 300);
    PumpMessages();
    services::DestroyBalloon();
    RECT r{};
    ::GetWindowRect(tb.button_hwnd(2), &r);
    ::SetCursorPos(r.left + 12, r.top + 12);
    const bool shown = morv::testing::PumpUntil(
        [] {
          return services::BalloonWindow() != nullptr &&
                 ::IsWindowVisible(services::BalloonWindow()) != FALSE;
        },
        c.shows ? 3000 : 1500);
    ASSERT_FALSE(told.empty()) << c.what;
    EXPECT_EQ(told.front(), tb.button_hwnd(2)) << c.what;
    EXPECT_EQ(shown, c.shows) << c.what;
    if (shown) {
      RECT t{}, h{}, both{};
      ::GetWindowRect(services::BalloonWindow(), &t);
      ::GetWindowRect(host.hwnd(), &h);
      ::UnionRect(&both, &t, &h);
      services::testing::SaveScreenRect(both, "toolbar_balloon");
      // Leaving the button removes it.
      ::SetCursorPos(300, 300);
      morv::testing::PumpUntil([] { return services::BalloonWindow() == nullptr; }, 1000);
      EXPECT_EQ(services::BalloonWindow(), nullptr) << c.what;
    }
  }
  services::DestroyBalloon();
}

TEST_F(MainToolBarTest, DisabledButtonIsDrawnInGreysAndTakesNoInput) {
  // button 0 (Apply) has a green check mark: coloured pixels while enabled
  auto coloured = [&](int k) {
    int n = 0;
    for (int x = 2; x < 26; ++x)
      for (int y = 2; y < 26; ++y) {
        const COLORREF c = tb.ButtonPixel(k, x, y);
        if (GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c)) ++n;
      }
    return n;
  };
  const int before = coloured(3);
  EXPECT_GT(before, 20);
  tb.EnableButton(0, false);  // ignored
  EXPECT_TRUE(::IsWindowEnabled(tb.button_hwnd(0)));
  tb.EnableButton(3, false);
  EXPECT_FALSE(::IsWindowEnabled(tb.button_hwnd(3)));
  // with Transparency the strip under it is the host's grey button face, so
  // every pixel of the disabled button is a grey
  EXPECT_EQ(coloured(3), 0);
  // the image's white background (its mask colour) stays see-through
  EXPECT_EQ(tb.ButtonPixel(3, 3, 3), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(tb.ButtonPixel(3, 14, 16), ::GetSysColor(COLOR_BTNFACE));
  // a repaint of the whole toolbar keeps it disabled
  tb.RedrawControl();
  EXPECT_FALSE(::IsWindowEnabled(tb.button_hwnd(3)));
  EXPECT_EQ(coloured(3), 0);
  tb.EnableButton(3, true);
  EXPECT_EQ(coloured(3), before);
}

}  // namespace
}  // namespace morv::controls
