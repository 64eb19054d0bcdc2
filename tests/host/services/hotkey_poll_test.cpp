// The hotkey poll against an injected keyboard: which combination acts,
// held combinations acting once, the 50/1000 ms switch, the message box.
#include "services/hotkey_poll.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fake_timers.h"

namespace morv::services {
namespace {

using testing::FakeTimerApi;

constexpr int kCtrl = 0x11, kShift = 0x10, kS = 0x53;
constexpr int Digit(int n) {
  return 0x30 + n;
}
constexpr int Keypad(int n) {
  return 0x60 + n;
}  // VK_NUMPAD0 + n

class FakeKeyboard : public HotkeyEnvironment {
 public:
  bool KeyDown(int vk) override { return down.count(vk) != 0; }
  bool WindowTitled(const char* title) override { return titles.count(title) != 0; }
  std::set<int> down;
  std::set<std::string> titles;
};

// The actions a test sees, by name; `during` runs inside each.
struct RecordedActions : HotkeyActions {
  std::vector<std::string> acts;
  std::function<void()> during = [] {};
  void HotkeyApplyFavorites() override {
    during();
    acts.push_back("apply");
  }
  void HotkeyPickProfile(int i) override {
    during();
    acts.push_back("profile" + std::to_string(i + 1));
  }
};

struct Rig {
  FakeTimerApi api;
  FakeKeyboard keys;
  RecordedActions actions;
  HotkeyPoll poll{api, keys, actions};
  std::vector<std::string>& acts = actions.acts;
  Rig() {
    api.on_poll = [this](SystemTimerId id) { poll.OnTimer(id); };
    poll.Start(50);
  }
  void Hold(std::set<int> k) { keys.down = std::move(k); }
};

TEST(HotkeyPoll, WhichCombinationActs) {
  struct Case {
    std::set<int> held;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{kCtrl, kShift, Digit(2)}, {"profile2"}},
      {{kCtrl, kShift, Digit(1)}, {"profile1"}},
      {{kCtrl, kShift, Digit(5)}, {"profile5"}},
      {{kCtrl, kShift, Digit(2), Digit(4)}, {"profile4"}},  // the highest digit wins
      {{kCtrl, kShift, kS, Digit(3)}, {"apply"}},           // S applies, does not switch
      {{kCtrl, kShift, kS}, {"apply"}},
      {{kCtrl, kShift, Keypad(2)}, {}},  // keypad digits are other keys
      {{kCtrl, kShift, Digit(6)}, {}},   // only 1 to 5
      {{kCtrl, Digit(2)}, {}},
      {{kShift, Digit(2)}, {}},
      {{kCtrl, kS}, {}},
      {{Digit(2)}, {}},
  };
  for (const Case& c : cases) {
    Rig r;
    r.Hold(c.held);
    r.api.Advance(50);
    EXPECT_EQ(r.acts, c.want) << c.held.size() << " keys, first " << *c.held.begin();
  }
}

TEST(HotkeyPoll, AHeldCombinationActsOnceAndAgainAfterRelease) {
  Rig r;
  r.Hold({kCtrl, kShift, Digit(2)});
  r.api.Advance(50);
  EXPECT_EQ(r.acts, (std::vector<std::string>{"profile2"}));
  EXPECT_TRUE(r.poll.Fired());
  EXPECT_EQ(r.poll.Interval(), 1000u);

  r.api.Advance(5000);  // held for five more seconds
  EXPECT_EQ(r.acts.size(), 1u);
  EXPECT_EQ(r.poll.Interval(), 1000u);

  // Letting go of the digit alone is not a release: Ctrl+Shift still held,
  // so pressing 3 now does nothing either.
  r.Hold({kCtrl, kShift, Digit(3)});
  r.api.Advance(1000);
  EXPECT_EQ(r.acts.size(), 1u);

  r.Hold({kCtrl});  // Shift released
  r.api.Advance(1000);
  EXPECT_FALSE(r.poll.Fired());
  EXPECT_EQ(r.poll.Interval(), 50u);  // back to fast polling

  r.Hold({kCtrl, kShift, Digit(2)});
  r.api.Advance(50);
  EXPECT_EQ(r.acts, (std::vector<std::string>{"profile2", "profile2"}));
}

TEST(HotkeyPoll, PollRunsOnceASecondAfterAHotkeyAndFastAgainAfterRelease) {
  Rig r;
  r.Hold({kCtrl, kShift, kS});
  r.api.Advance(50);
  ASSERT_EQ(r.api.LiveCount(), 1u);
  const auto* t = r.api.Find(r.poll.TimerId());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->interval, 1000u);
  r.api.fired.clear();
  r.Hold({});
  r.api.Advance(1000);  // the first slow tick sees the release and goes fast
  ASSERT_EQ(r.api.fired.size(), 1u);
  EXPECT_EQ(r.api.fired[0].at, 1050u);
  t = r.api.Find(r.poll.TimerId());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->interval, 50u);
  EXPECT_EQ(r.api.LiveCount(), 1u);
}

TEST(HotkeyPoll, NothingWhileTheMessageBoxIsOpen) {
  Rig r;
  r.keys.titles.insert("Morvane - Info");
  r.Hold({kCtrl, kShift, Digit(2)});
  r.api.Advance(500);
  EXPECT_TRUE(r.acts.empty());
  r.keys.titles.clear();  // the box closed while the keys are still held
  r.api.Advance(50);
  EXPECT_EQ(r.acts, (std::vector<std::string>{"profile2"}));
}

TEST(HotkeyPoll, TheActionRunsWithThePollStopped) {
  Rig r;
  bool running_during_action = true;
  r.actions.during = [&] { running_during_action = r.poll.Running(); };
  r.Hold({kCtrl, kShift, Digit(1)});
  r.api.Advance(50);
  EXPECT_FALSE(running_during_action);
  EXPECT_TRUE(r.poll.Running());
}

TEST(HotkeyPoll, StartKeepsARunningPollAndOptionSwitchesItAtOnce) {
  FakeTimerApi api;
  FakeKeyboard keys;
  RecordedActions actions;
  HotkeyPoll poll(api, keys, actions);
  const auto& acts = actions.acts;
  api.on_poll = [&](SystemTimerId id) { poll.OnTimer(id); };
  keys.down = {kCtrl, kShift, kS};

  poll.ApplyOption(false);  // "Hotkey" 0: no poll, no action
  api.Advance(1000);
  EXPECT_EQ(acts.size(), 0u);
  EXPECT_EQ(api.starts, 0);

  poll.ApplyOption(true);  // turned on in the options window
  const SystemTimerId id = poll.TimerId();
  poll.Start(1000);  // already running: nothing changes, interval included
  EXPECT_EQ(poll.TimerId(), id);
  EXPECT_EQ(poll.Interval(), 50u);
  api.Advance(50);
  EXPECT_EQ(acts.size(), 1u);

  poll.ApplyOption(false);
  EXPECT_FALSE(poll.Running());
  EXPECT_EQ(api.LiveCount(), 0u);
  // A tick of a stopped timer that was already on its way does not bring
  // the poll back (it last ran at 1000 ms, so a tick would go back to 50).
  EXPECT_EQ(poll.Interval(), 1000u);
  poll.OnTimer(id);
  EXPECT_FALSE(poll.Running());
  poll.Stop();  // stopping a stopped poll is harmless
  EXPECT_EQ(api.LiveCount(), 0u);
}

}  // namespace
}  // namespace morv::services
