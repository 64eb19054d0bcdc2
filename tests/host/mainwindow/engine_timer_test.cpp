/*
 * Runs the auto-set engine on ApiTimers over a fake timer API, because a pass stops and restarts
 * timer 0 while that timer's own callback is still running.
 */
#include "mainwindow/engine_timer.h"

#include <gtest/gtest.h>

#include "fake_process_api.h"
#include "fake_timers.h"
#include "null_hosts.h"

namespace morv::mainwindow {
namespace {

// A pass started from inside the tick stops timer 0 and restarts it, and
// the tick keeps coming every 500 ms afterwards.
TEST(EngineTimerOnApiTimers, APassRestartsTheEngineTick) {
  services::testing::FakeTimerApi api;
  services::ApiTimers timers(api);
  api.on_numbered = [&](services::SystemTimerId id) { timers.OnTimer(id); };
  morv::testing::FakeProcessApi procs;
  procs.Add(0, "");
  procs.Add(4, "");
  procs.Add(100, "C:\\a.exe");
  process::ProcessAccess pa(procs, process::Variant::kMain);
  pa.ReadSystemFacts();
  std::vector<favorites::Favorite> favs{{"A.exe", "0", "Default", "C:\\a.exe", ""}};
  morv::testing::NullHost host;
  EngineTimerOnApiTimers timer0(timers);
  PointerHeld held;
  favorites::AutoSetEngine engine(pa, favs, host, timer0, held);
  engine.AutoSetOn = true;
  int ticks = 0;
  timers.Bind(0, [&] {
    ++ticks;
    engine.ProcTimer();
  });
  ASSERT_TRUE(timers.Start(0, 500));
  api.Advance(500 * 6);
  EXPECT_EQ(ticks, 6);
  // Six ticks of 500 ms give three passes, one for every two ticks, and CPU 0 from the favorite
  // ends up as mask 1.
  EXPECT_EQ(engine.passes(), 3);
  EXPECT_EQ(procs.At(100).affinity, 1u);
  EXPECT_TRUE(timers.Running(0));
  // One live timer shows that the restarts leave no second one behind.
  EXPECT_EQ(api.LiveCount(), 1u);
  timer0.StopTimer0();
  EXPECT_FALSE(timers.Running(0));
}

}  // namespace
}  // namespace morv::mainwindow
