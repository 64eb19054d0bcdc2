// A TimerApi on a virtual clock for the services' host tests: timers are
// started and stopped like system timers, and Advance(ms) fires every tick
// that falls due, in time order, through the callbacks the test installs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "services/timer_api.h"

namespace morv::services::testing {

class FakeTimerApi : public TimerApi {
 public:
  struct Timer {
    uint32_t interval = 0;
    uint64_t next_due = 0;
    TimerCallback callback = TimerCallback::kNumbered;
  };
  struct Fired {
    uint64_t at;
    SystemTimerId id;
  };

  SystemTimerId StartSystemTimer(uint32_t interval_ms, TimerCallback callback) override {
    ++starts;
    if (fail_next_start) {
      fail_next_start = false;
      return 0;
    }
    const SystemTimerId id = next_id_++;
    live_[id] = Timer{interval_ms, now_ + interval_ms, callback};
    return id;
  }
  void StopSystemTimer(SystemTimerId id) override {
    ++stops;
    live_.erase(id);
  }

  // Fires every due tick up to now + ms. A tick calls the installed callback
  // for its kind with the timer's id; timers started or stopped by a tick
  // take effect at once.
  void Advance(uint64_t ms) {
    const uint64_t end = now_ + ms;
    for (;;) {
      SystemTimerId due = 0;
      uint64_t when = end + 1;
      for (const auto& [id, t] : live_) {
        if (t.next_due < when) {
          when = t.next_due;
          due = id;
        }
      }
      if (due == 0 || when > end) break;
      now_ = when;
      Timer& t = live_[due];
      t.next_due = now_ + (t.interval == 0 ? 1 : t.interval);
      fired.push_back({now_, due});
      const auto& cb = t.callback == TimerCallback::kNumbered ? on_numbered : on_poll;
      if (cb) cb(due);
    }
    now_ = end;
  }

  uint64_t now() const { return now_; }
  size_t LiveCount() const { return live_.size(); }
  bool Live(SystemTimerId id) const { return live_.count(id) != 0; }
  const Timer* Find(SystemTimerId id) const {
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : &it->second;
  }

  std::function<void(SystemTimerId)> on_numbered;
  std::function<void(SystemTimerId)> on_poll;
  std::vector<Fired> fired;
  int starts = 0;
  int stops = 0;
  bool fail_next_start = false;

 private:
  uint64_t now_ = 0;
  SystemTimerId next_id_ = 1;
  std::map<SystemTimerId, Timer> live_;
};

}  // namespace morv::services::testing
