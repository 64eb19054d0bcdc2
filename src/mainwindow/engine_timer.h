// EngineTimerOnApiTimers: the auto-set engine's timer 0 on the program's
// numbered timers, so that a favorites pass stops the engine tick and
// restarts it afterwards. The job of timer 0 (ProcTimer) is bound by the
// program at start. It joins the engine (favorites/) and the timers
// (services/), so it belongs to the program that owns both. UI thread only.
#pragma once

#include "favorites/engine.h"
#include "services/api_timers.h"

namespace morv::mainwindow {

class EngineTimerOnApiTimers final : public favorites::EngineTimer {
 public:
  explicit EngineTimerOnApiTimers(services::ApiTimers& timers) : timers_(timers) {}
  void StopTimer0() override { timers_.Stop(0); }
  void StartTimer0(uint32_t interval_ms) override { timers_.Start(0, interval_ms); }

 private:
  services::ApiTimers& timers_;
};

}  // namespace morv::mainwindow
