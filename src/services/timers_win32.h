// The program's numbered timers (0..4) and its hotkey poll on real system
// timers: windowless SetTimer timers whose callbacks run on the thread that
// started them, between its window messages - also while a modal window
// (the message box, a file dialog) runs its own message loop. One set per
// program (module state), UI thread only.
//
//   StartApiTimer(0, 500, [&] { engine.ProcTimer(); });   // bind and start
//   StopApiTimer(0); ... StartApiTimer(0, 500);            // restart, same job
//
// The hotkey poll's actions are the main window's (SetHotkeyActions); the
// poll starts and stops with the option "Hotkey" (ApplyHotkeyOption).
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

// The program's instances.
ApiTimers& ProgramApiTimers();
HotkeyPoll& ProgramHotkeyPoll();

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

// The hotkey poll: starts if not running (a running poll keeps its
// interval); stops if running.
void StartHotkeyPoll(uint32_t interval_ms);
void StopHotkeyPoll();
// A hotkey has acted and Ctrl and Shift have not both been released since.
bool HotkeyFired();
// apply_favorites = SetFavs, pick_profile(0..4) = MnuFavPick_Click.
void SetHotkeyActions(HotkeyActions actions);
// Reads "Hotkey" (service_options.h): 1 starts the poll at 50 ms, anything
// else stops it. Start-up and the options window call it.
void ApplyHotkeyOption();

}  // namespace morv::services
