// The program's numbered timers (0..4) and its hotkey poll on real system
// timers: windowless SetTimer timers whose callbacks run on the thread that
// started them, between its window messages - also while a modal window
// (the message box, a file dialog) runs its own message loop. One set per
// program (module state), UI thread only.
//
//   StartApiTimer(0, 500, [&] { engine.ProcTimer(); });   // bind and start
//   StopApiTimer(0); ... StartApiTimer(0, 500);            // restart, same job
//
// The hotkey poll belongs to the program object (ProgramHotkeys), which
// gives it its actions when it is made.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "services/api_timers.h"
#include "services/hotkey_poll.h"

namespace morv::services {

// TimerApi over SetTimer / KillTimer without a window.
class Win32TimerApi : public TimerApi {
 public:
  SystemTimerId StartSystemTimer(uint32_t interval_ms, TimerCallback callback) override;
  void StopSystemTimer(SystemTimerId id) override;
};

// HotkeyEnvironment over GetAsyncKeyState and FindWindowA.
class Win32HotkeyEnvironment : public HotkeyEnvironment {
 public:
  bool KeyDown(int vk) override;
  bool WindowTitled(const char* title) override;
};

// The program's instance.
ApiTimers& ProgramApiTimers();

// The program's hotkey poll on a windowless system timer. The timer's
// callback ticks the one that lives (at most one at a time); a tick left
// over after it is gone does nothing.
class ProgramHotkeys {
 public:
  explicit ProgramHotkeys(HotkeyActions& actions);
  ~ProgramHotkeys();  // stops the poll
  ProgramHotkeys(const ProgramHotkeys&) = delete;
  ProgramHotkeys& operator=(const ProgramHotkeys&) = delete;

  HotkeyPoll& poll() { return poll_; }

 private:
  Win32HotkeyEnvironment env_;
  HotkeyPoll poll_;
};

// Starts numbered timer `index` (0..4) every interval_ms; a running one is
// restarted, so the full interval passes before its next tick. With a job,
// the number is bound to it first; without, it keeps the job it was bound
// to. False for a number outside 0..4 or when the system gives no timer.
bool StartApiTimer(int index, uint32_t interval_ms, std::function<void()> job = {});
// Stops it if it runs.
void StopApiTimer(int index);
// Binds a number's job without starting it.
void BindApiTimer(int index, std::function<void()> job);
// Stops timers 0 to 3 (exit, restart, "Restore Defaults").
void StopProgramTimers();

}  // namespace morv::services
