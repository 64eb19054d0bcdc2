// TimerApi: the OS timers under the numbered timers and the hotkey poll.
// Each member is one call: SetTimer with no window, identifier 0 (the system
// picks one) and one of the two program callbacks; KillTimer. The Win32
// adapter is in timers_win32.cpp. UI thread only: the callbacks run on the
// thread that started the timer, between its window messages.
#pragma once

#include <cstdint>

namespace morv::services {

using SystemTimerId = uintptr_t;  // what SetTimer returned; 0 = failure / none

// Which of the program's two timer callbacks a system timer calls.
enum class TimerCallback { kNumbered, kHotkeyPoll };

class TimerApi {
 public:
  virtual ~TimerApi() = default;
  // SetTimer(NULL, 0, interval_ms, <callback>): the new identifier, 0 on failure.
  virtual SystemTimerId StartSystemTimer(uint32_t interval_ms, TimerCallback callback) = 0;
  // KillTimer(NULL, id).
  virtual void StopSystemTimer(SystemTimerId id) = 0;
};

}  // namespace morv::services
