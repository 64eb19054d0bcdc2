// The numbered timers and the hotkey poll on real system timers, with their
// shared callbacks, and the poll's view of the keyboard and windows.
#include "services/timers_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "services_test_util_win32.h"

namespace morv::services {
namespace {

using testing::PumpFor;
using testing::PumpUntil;

TEST(ApiTimersWin32, StartingTwiceLeavesOneTimerTicking) {
  int ticks = 0;
  ASSERT_TRUE(StartApiTimer(2, 40, [&] { ++ticks; }));
  const SystemTimerId first = ProgramApiTimers().Id(2);
  ASSERT_TRUE(StartApiTimer(2, 40));  // restarted, same job
  const SystemTimerId second = ProgramApiTimers().Id(2);
  if (first != second) {
    EXPECT_FALSE(::KillTimer(nullptr, first));  // the first one is gone already
  }
  const DWORD start = ::GetTickCount();
  PumpFor(600);
  const DWORD elapsed = ::GetTickCount() - start;
  StopApiTimer(2);
  BindApiTimer(2, nullptr);
  // Pending ticks never pile up, so one 40 ms timer ticks at most
  // elapsed / 40 + 1 times; two would tick about twice as often.
  EXPECT_GE(ticks, 1);
  EXPECT_LE(ticks, static_cast<int>(elapsed / 40) + 1);
  EXPECT_FALSE(::KillTimer(nullptr, second));  // stopped for real
}

TEST(ApiTimersWin32, JobsRunThroughTheSharedCallbackAndMayStopThemselves) {
  std::vector<int> order;
  int own = 0;
  ASSERT_TRUE(StartApiTimer(0, 30, [&] { order.push_back(0); }));
  ASSERT_TRUE(StartApiTimer(3, 20, [&] {
    order.push_back(3);
    if (++own == 3) StopApiTimer(3);
  }));
  EXPECT_TRUE(PumpUntil([&] { return own == 3 && order.size() >= 6; }, 3000));
  PumpFor(120);
  EXPECT_EQ(own, 3);
  EXPECT_FALSE(ProgramApiTimers().Running(3));
  StopApiTimer(0);
  const size_t after_stop = order.size();
  PumpFor(120);
  EXPECT_EQ(order.size(), after_stop);
  BindApiTimer(0, nullptr);
  BindApiTimer(3, nullptr);
  EXPECT_FALSE(StartApiTimer(5, 30, [] {}));
}

TEST(HotkeyPollWin32, SeesTheMessageBoxTitle) {
  Win32HotkeyEnvironment env;
  EXPECT_FALSE(env.WindowTitled("Morvane - Info"));
  HWND w = ::CreateWindowExA(0, "STATIC", "Morvane - Info", WS_POPUP, 0, 0, 10, 10, nullptr,
                             nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(env.WindowTitled("Morvane - Info"));
  ::DestroyWindow(w);
  EXPECT_FALSE(env.WindowTitled("Morvane - Info"));
}

void Key(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  ::SendInput(1, &in, sizeof(in));
}

TEST(HotkeyPollWin32, CtrlShiftDigitPressedOnTheKeyboardPicksTheProfileOnce) {
  struct Actions : HotkeyActions {
    std::vector<int> picked;
    int applied = 0;
    void HotkeyApplyFavorites() override { ++applied; }
    void HotkeyPickProfile(int i) override { picked.push_back(i); }
  } actions;
  const std::vector<int>& picked = actions.picked;
  ProgramHotkeys hotkeys(actions);
  HotkeyPoll& poll = hotkeys.poll();
  poll.Start(50);
  // While a window titled like the message box exists, nothing happens.
  HWND box = ::CreateWindowExA(0, "STATIC", "Morvane - Info", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, ::GetModuleHandleA(nullptr), nullptr);
  Key(VK_CONTROL, true);
  Key(VK_SHIFT, true);
  Key('3', true);
  PumpFor(300);
  const bool acted_under_box = !picked.empty();
  ::DestroyWindow(box);
  const bool acted = PumpUntil([&] { return !picked.empty(); }, 2000);
  PumpFor(300);  // still held: no second switch
  const bool fired_while_held = poll.Fired();
  Key('3', false);
  Key(VK_SHIFT, false);
  Key(VK_CONTROL, false);
  PumpUntil([&] { return poll.Interval() == 50; }, 3000);
  poll.Stop();

  EXPECT_FALSE(acted_under_box);
  ASSERT_TRUE(acted);
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(actions.applied, 0);
  EXPECT_TRUE(fired_while_held);
  EXPECT_FALSE(poll.Fired());
  EXPECT_EQ(poll.Interval(), 50u);
  EXPECT_FALSE(poll.Running());
}

}  // namespace
}  // namespace morv::services
