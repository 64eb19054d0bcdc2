// ApiTimers: the program's five numbered timers, 0 to 4, each bound to one
// job for the whole run (0 the engine tick, 1 the tray tick, 2 the free
// memory meter, 3 the favorite options panel watch, 4 the total CPU meter).
// Any window starts or stops a job by its number.
//
// Every numbered timer is a windowless system timer calling one shared
// callback, which hands the system's identifier to OnTimer; OnTimer runs the
// job of the first number whose identifier matches. The job runs inside the
// callback, so a long job delays every other tick. A job may stop or restart
// its own timer or any other while it runs.
//
// The program keeps one ApiTimers (timers_win32.h); tests make their own
// over a fake TimerApi. UI thread only; not reentrant across threads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "services/timer_api.h"

namespace morv::services {

// The program timers 0 to 3 a pause stopped: the interval each ran with,
// 0 for one that was not running.
struct PausedTimers {
  std::array<uint32_t, 4> interval_ms{};
};

class ApiTimers {
 public:
  static constexpr int kCount = 5;
  using Job = std::function<void()>;

  explicit ApiTimers(TimerApi& api) : api_(api) {}
  ApiTimers(const ApiTimers&) = delete;
  ApiTimers& operator=(const ApiTimers&) = delete;

  // Binds the job a number runs; it stays bound while the timer is stopped
  // and restarted. Numbers outside 0..4 are ignored.
  void Bind(int index, Job job);

  // Starts the numbered timer with its bound job; if it runs already it is
  // stopped first and started afresh, so the full interval passes before the
  // next tick. False when the number is outside 0..4 or the system gives no
  // timer (the number is then stopped).
  bool Start(int index, uint32_t interval_ms);
  // Binds `job`, then Start.
  bool Start(int index, uint32_t interval_ms, Job job);

  // Stops the numbered timer if it runs; stopping a stopped one does nothing.
  void Stop(int index);
  // Stops 0 to 3, as exit, restart and "Restore Defaults" do (4 ends with
  // the total CPU meter's window).
  void StopProgramTimers();
  // StopProgramTimers, remembering which ran and how often; Resume starts
  // exactly those again with their intervals (a restart that failed).
  PausedTimers PauseProgramTimers();
  void ResumeProgramTimers(const PausedTimers& paused);

  bool Running(int index) const { return Id(index) != 0; }
  // The system identifier of a number, 0 when stopped (ApiTimerIds).
  SystemTimerId Id(int index) const;

  // The shared callback: runs the job of the first number whose identifier
  // is `id`; an identifier that matches none does nothing.
  void OnTimer(SystemTimerId id);

 private:
  static bool Valid(int index) { return index >= 0 && index < kCount; }

  TimerApi& api_;
  std::array<SystemTimerId, kCount> ids_{};
  std::array<uint32_t, kCount> intervals_{};
  std::array<Job, kCount> jobs_{};
};

}  // namespace morv::services
