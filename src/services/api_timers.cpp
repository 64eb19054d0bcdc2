/*
 * Keeps three arrays indexed by timer number: the live system identifier (0 while stopped), the
 * last interval and the job. Starting and stopping leave the job in place, so a number can be
 * restarted without binding it again. OnTimer goes the other way and searches the identifiers to
 * find the number whose job is due.
 */
#include "services/api_timers.h"

#include <utility>

namespace morv::services {

void ApiTimers::Bind(int index, Job job) {
  if (Valid(index)) jobs_[static_cast<size_t>(index)] = std::move(job);
}

bool ApiTimers::Start(int index, uint32_t interval_ms) {
  if (!Valid(index)) return false;
  SystemTimerId& id = ids_[static_cast<size_t>(index)];
  if (id != 0) {
    api_.StopSystemTimer(id);
    id = 0;
  }
  id = api_.StartSystemTimer(interval_ms, TimerCallback::kNumbered);
  // Kept after Stop as well, so PauseProgramTimers reads it only for numbers that are still
  // running.
  intervals_[static_cast<size_t>(index)] = interval_ms;
  return id != 0;
}

bool ApiTimers::Start(int index, uint32_t interval_ms, Job job) {
  if (!Valid(index)) return false;
  Bind(index, std::move(job));
  return Start(index, interval_ms);
}

void ApiTimers::Stop(int index) {
  if (!Valid(index)) return;
  SystemTimerId& id = ids_[static_cast<size_t>(index)];
  if (id == 0) return;
  api_.StopSystemTimer(id);
  id = 0;
}

void ApiTimers::StopProgramTimers() {
  for (int i = 0; i <= 3; ++i) Stop(i);
}

PausedTimers ApiTimers::PauseProgramTimers() {
  PausedTimers paused;
  for (int i = 0; i <= 3; ++i)
    if (Running(i)) paused.interval_ms[static_cast<size_t>(i)] = intervals_[static_cast<size_t>(i)];
  // Must follow the loop: once an identifier is cleared, Running is false and the interval would
  // not be recorded.
  StopProgramTimers();
  return paused;
}

void ApiTimers::ResumeProgramTimers(const PausedTimers& paused) {
  for (int i = 0; i <= 3; ++i) {
    const uint32_t interval = paused.interval_ms[static_cast<size_t>(i)];
    if (interval != 0) Start(i, interval);
  }
}

SystemTimerId ApiTimers::Id(int index) const {
  return Valid(index) ? ids_[static_cast<size_t>(index)] : 0;
}

void ApiTimers::OnTimer(SystemTimerId id) {
  // Stopped numbers hold 0, so an id of 0 would match the first stopped one and run its job.
  if (id == 0) return;
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] != id) continue;
    // A copy: the job may rebind or restart its own number while it runs.
    const Job job = jobs_[i];
    if (job) job();
    return;
  }
}

}  // namespace morv::services
