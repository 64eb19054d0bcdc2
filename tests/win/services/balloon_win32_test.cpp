// The balloon tooltip for real: one "tooltips_class32" window bound to one
// control, its tool record and delays, replaced when another control asks,
// and "ShowTips".
#include "services/balloon_win32.h"

#include <windows.h>

#include <commctrl.h>  // after windows.h

#include <gtest/gtest.h>

#include <string>

#include "services/service_options.h"
#include "services_test_util_win32.h"

namespace morv::services {
namespace {

using testing::TestPopup;

// SS_NOTIFY matters here: without it a static control is transparent to the mouse, and the pointer
// messages that a tooltip waits for would go to the parent. Each child is 120 wide, so the ones at
// x = 20 and x = 200 do not overlap (20 + 120 = 140).
HWND Child(HWND parent, int x, const char* text) {
  return ::CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, 40, 120, 30,
                           parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

struct ToolSeen {
  int count = -1;
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  std::string text;
};

// Asks the tooltip control itself what it holds, so the tests check the registered tool and not
// the arguments they passed. Only the tool at index 0 is read; if there is none, the fields other
// than count keep their defaults.
ToolSeen Tool(HWND tip) {
  ToolSeen t;
  t.count = static_cast<int>(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
  char buf[256] = {};
  TOOLINFOA ti{};
  // The V1 size ends the record at lpszText, a form that older versions of the common controls
  // accept as well. The control fills in the text through that pointer, so it must point at a
  // buffer owned by the caller.
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  ti.lpszText = buf;
  if (::SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti))) {
    t.flags = ti.uFlags;
    t.hwnd = ti.hwnd;
    t.id = ti.uId;
    t.text = buf;
  }
  return t;
}

class BalloonWin32 : public ::testing::Test {
 protected:
  // The balloon and the options source outlive a single test, so both are cleared here. The source
  // is a member of the fixture and must be detached before it is destroyed.
  void TearDown() override {
    DestroyBalloon();
    UseOptions(nullptr);
  }
  settings::Options options;
  settings::MirrorOptionSource source{options};
};

TEST_F(BalloonWin32, OneTooltipForOneControlWithItsRecordAndDelays) {
  TestPopup host(20, 20, 400, 200);
  HWND a = Child(host.hwnd(), 20, "priority");
  ShowBalloon("Select a priority class.", a, "Priority", false);
  HWND tip = BalloonWindow();
  ASSERT_TRUE(::IsWindow(tip));
  EXPECT_EQ(BalloonTarget(), a);
  char cls[64] = {};
  ::GetClassNameA(tip, cls, sizeof cls);
  EXPECT_STREQ(cls, "tooltips_class32");
  EXPECT_EQ(::GetWindowLongA(tip, GWL_STYLE) & 0x43, 0x43);  // always, no prefix, balloon
  EXPECT_NE(::GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(::GetWindow(tip, GW_OWNER), nullptr);

  const ToolSeen t = Tool(tip);
  EXPECT_EQ(t.count, 1);
  // TTF_IDISHWND means that the id is a window handle, which is why the id is compared with the
  // control below. TTF_SUBCLASS lets the tooltip watch the control's mouse messages itself, so
  // nobody has to relay them.
  EXPECT_EQ(t.flags & (TTF_IDISHWND | TTF_SUBCLASS),
            static_cast<UINT>(TTF_IDISHWND | TTF_SUBCLASS));
  EXPECT_EQ(t.hwnd, a);
  EXPECT_EQ(t.id, reinterpret_cast<UINT_PTR>(a));
  EXPECT_EQ(t.text, "Select a priority class.");
  EXPECT_EQ(::SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 7000);
  EXPECT_EQ(::SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 800);

  // Every further ask of the same control keeps the window.
  for (int i = 0; i < 3; ++i) ShowBalloon("Select a priority class.", a, "Priority", false);
  EXPECT_EQ(BalloonWindow(), tip);
}

TEST_F(BalloonWin32, AnotherControlReplacesTheBalloon) {
  TestPopup host(20, 20, 400, 200);
  HWND a = Child(host.hwnd(), 20, "one");
  HWND b = Child(host.hwnd(), 200, "two");
  ShowBalloon("First", a, "One", false);
  // The handle is kept before the second call, because BalloonWindow then returns the new window
  // and the old one could no longer be checked.
  HWND first = BalloonWindow();
  ShowBalloon("Second", b, "Two", false);
  HWND second = BalloonWindow();
  EXPECT_FALSE(::IsWindow(first));
  ASSERT_TRUE(::IsWindow(second));
  const ToolSeen t = Tool(second);
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.hwnd, b);
  EXPECT_EQ(t.text, "Second");

  DestroyBalloon();
  EXPECT_FALSE(::IsWindow(second));
  EXPECT_EQ(BalloonWindow(), nullptr);
  DestroyBalloon();  // none: harmless
}

TEST_F(BalloonWin32, ShowTipsOffKeepsOnlyForcedBalloons) {
  TestPopup host(20, 20, 400, 200);
  HWND a = Child(host.hwnd(), 20, "help");
  options.show_tips = 0;
  // This is the one test here that installs an options source; the others get their unforced
  // balloons with none set.
  UseOptions(&source);
  ShowBalloon("A help hint", a, "Help", false);
  EXPECT_EQ(BalloonWindow(), nullptr);
  ShowBalloon("Row data", a, "Process", true);
  EXPECT_TRUE(::IsWindow(BalloonWindow()));
}

TEST_F(BalloonWin32, TheBalloonAppearsWhenThePointerRestsOnTheControl) {
  TestPopup host(20, 20, 400, 200);
  HWND a = Child(host.hwnd(), 20, "rest here");
  ShowBalloon("Set CPU Affinity and Priority\r\nfor my favorites on the fly!", a,
              "Auto Set Favorites", false);
  HWND tip = BalloonWindow();
  RECT r{};
  ::GetWindowRect(a, &r);
  ::SetForegroundWindow(host.hwnd());
  ::SetCursorPos(r.left + 30, r.top + 15);
  // The pointer rests 30 right and 15 down from the corner of a 120 by 30 control, so inside it.
  // Messages must be pumped for the tooltip's timer to run, and 3000 ms leaves ample room beyond
  // the initial delay of 800 ms.
  const bool shown = testing::PumpUntil([tip] { return ::IsWindowVisible(tip) != FALSE; }, 3000);
  if (shown) {
    testing::PumpFor(300);
    RECT t{}, h{};
    ::GetWindowRect(tip, &t);
    ::GetWindowRect(host.hwnd(), &h);
    // The balloon may reach outside the host window, so the picture takes the smallest rectangle
    // that holds both.
    RECT both{};
    ::UnionRect(&both, &t, &h);
    testing::SaveScreenRect(both, "balloon");
  }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace morv::services
