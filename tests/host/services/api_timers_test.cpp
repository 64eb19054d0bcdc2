// The numbered timers: one system timer per number, restarts, the shared
// callback's matching, and jobs that stop or restart timers while they run.
#include "services/api_timers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fake_timers.h"

namespace morv::services {
namespace {

using testing::FakeTimerApi;

struct Rig {
  FakeTimerApi api;
  ApiTimers timers{api};
  std::vector<std::string> ran;
  Rig() {
    api.on_numbered = [this](SystemTimerId id) { timers.OnTimer(id); };
    for (int i = 0; i < ApiTimers::kCount; ++i) {
      timers.Bind(i, [this, i] { ran.push_back("job" + std::to_string(i)); });
    }
  }
};

TEST(ApiTimers, StartingTwiceLeavesOneTimerWhoseFirstTickIsOneIntervalAfterTheSecondStart) {
  Rig r;
  ASSERT_TRUE(r.timers.Start(0, 500));
  const SystemTimerId first = r.timers.Id(0);
  r.api.Advance(300);
  ASSERT_TRUE(r.timers.Start(0, 500));
  const SystemTimerId second = r.timers.Id(0);

  EXPECT_NE(first, second);
  EXPECT_FALSE(r.api.Live(first));
  EXPECT_TRUE(r.api.Live(second));
  EXPECT_EQ(r.api.LiveCount(), 1u);

  r.api.Advance(499);  // 799 ms: the first timer would have ticked at 500
  EXPECT_TRUE(r.ran.empty());
  r.api.Advance(1);
  ASSERT_EQ(r.api.fired.size(), 1u);
  EXPECT_EQ(r.api.fired[0].at, 800u);
  EXPECT_EQ(r.ran, std::vector<std::string>{"job0"});
}

TEST(ApiTimers, StopIsIdempotentAndRangeIsChecked) {
  Rig r;
  r.timers.Stop(2);  // stopped already: no system call
  EXPECT_EQ(r.api.stops, 0);
  ASSERT_TRUE(r.timers.Start(2, 2333));
  r.timers.Stop(2);
  r.timers.Stop(2);
  EXPECT_EQ(r.api.stops, 1);
  EXPECT_FALSE(r.timers.Running(2));

  for (int bad : {-1, 5, 100}) {
    EXPECT_FALSE(r.timers.Start(bad, 500)) << bad;
    r.timers.Stop(bad);
    EXPECT_EQ(r.timers.Id(bad), 0u) << bad;
  }
  EXPECT_EQ(r.api.LiveCount(), 0u);
}

TEST(ApiTimers, EachNumberRunsItsOwnJobAndUnknownIdsDoNothing) {
  Rig r;
  r.timers.Start(0, 500);
  r.timers.Start(3, 50);
  r.timers.Start(4, 500);
  r.api.Advance(500);
  // 3 ticks ten times by 500 ms; at 500 ms timers 0 and 4 tick once each.
  int job3 = 0, job0 = 0, job4 = 0;
  for (const auto& s : r.ran) {
    job0 += s == "job0";
    job3 += s == "job3";
    job4 += s == "job4";
  }
  EXPECT_EQ(job3, 10);
  EXPECT_EQ(job0, 1);
  EXPECT_EQ(job4, 1);

  r.ran.clear();
  r.timers.OnTimer(0);
  r.timers.OnTimer(9999);
  EXPECT_TRUE(r.ran.empty());
}

TEST(ApiTimers, StoppingDuringACommandDelaysTheNextTickToAFullIntervalAfterTheRestart) {
  Rig r;
  // A command run from timer 1's tick pauses the engine and restarts it.
  r.timers.Bind(1, [&r] {
    r.timers.Stop(0);
    r.timers.Start(0, 500);
  });
  r.timers.Start(0, 500);
  r.api.Advance(200);
  r.timers.Start(1, 100000);  // one command at 100200 ms
  r.api.Advance(100000);
  r.api.fired.clear();
  r.api.Advance(500);
  ASSERT_FALSE(r.api.fired.empty());
  EXPECT_EQ(r.api.fired[0].at, 100700u);
}

TEST(ApiTimers, AJobMayStopItselfAndKeepsItsBindingForTheNextStart) {
  Rig r;
  int watches = 0;
  r.timers.Bind(3, [&] {
    if (++watches == 3) r.timers.Stop(3);  // the options panel watch ends itself
  });
  r.timers.Start(3, 50);
  r.api.Advance(1000);
  EXPECT_EQ(watches, 3);
  EXPECT_FALSE(r.timers.Running(3));
  r.timers.Start(3, 50);  // no job given: the bound one runs
  r.api.Advance(50);
  EXPECT_EQ(watches, 4);
}

TEST(ApiTimers, StartWithAJobRebindsAndAFailedStartLeavesTheNumberStopped) {
  Rig r;
  int other = 0;
  ASSERT_TRUE(r.timers.Start(4, 500, [&] { ++other; }));
  r.api.Advance(500);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(r.ran.empty());

  r.api.fail_next_start = true;
  EXPECT_FALSE(r.timers.Start(4, 500));
  EXPECT_FALSE(r.timers.Running(4));
  EXPECT_EQ(r.api.LiveCount(), 0u);  // the old timer was stopped, not leaked
}

TEST(ApiTimers, ProgramTimersStopLeavesTheMeterTimer) {
  Rig r;
  for (int i = 0; i < ApiTimers::kCount; ++i) r.timers.Start(i, 500);
  r.timers.StopProgramTimers();
  for (int i = 0; i <= 3; ++i) EXPECT_FALSE(r.timers.Running(i)) << i;
  EXPECT_TRUE(r.timers.Running(4));
  EXPECT_EQ(r.api.LiveCount(), 1u);
}

// A restart that fails starts again exactly the timers its pause stopped,
// each at its own interval: the memory meter too, and not one that was off.
TEST(ApiTimers, APauseResumesExactlyTheTimersThatRanAtTheirIntervals) {
  Rig r;
  r.timers.Start(0, 500);
  r.timers.Start(1, 500);
  r.timers.Start(2, 2333);
  r.timers.Start(4, 500);
  const PausedTimers paused = r.timers.PauseProgramTimers();
  for (int i = 0; i <= 3; ++i) EXPECT_FALSE(r.timers.Running(i)) << i;
  EXPECT_EQ(paused.interval_ms, (std::array<uint32_t, 4>{500, 500, 2333, 0}));
  r.timers.ResumeProgramTimers(paused);
  EXPECT_TRUE(r.timers.Running(0));
  EXPECT_TRUE(r.timers.Running(1));
  EXPECT_TRUE(r.timers.Running(2));
  EXPECT_FALSE(r.timers.Running(3));
  EXPECT_EQ(r.api.LiveCount(), 4u);
  r.ran.clear();
  r.api.Advance(2333);
  EXPECT_EQ(std::count(r.ran.begin(), r.ran.end(), "job2"), 1);
}

}  // namespace
}  // namespace morv::services
