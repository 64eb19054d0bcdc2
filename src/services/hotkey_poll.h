// HotkeyPoll: the program's global hotkeys, without registered system
// hotkeys. While the option "Hotkey" is 1 a windowless timer reads the
// keyboard state every 50 ms, whichever program has the focus, and reacts to
//   Ctrl+Shift+S        apply the current profile's favorites now
//   Ctrl+Shift+1 .. 5   make profile 1 .. 5 ("My Favs 1" ..) the current one
// (the digits of the main keyboard row only, not the numeric keypad).
// After a hotkey has acted the poll runs once a second and ignores the
// combination while Ctrl and Shift are both still held; it goes back to
// 50 ms on the first tick at which one of them is up and no hotkey is
// pressed. While the program's message box is open (a window titled
// "Morvane - Info" exists) the poll does nothing.
//
// The keyboard and the window lookup come through HotkeyEnvironment, the
// timer through TimerApi, the two actions through HotkeyActions, which the
// program object answers. The program keeps one poll on a system timer
// (ProgramHotkeys, timers_win32.h). UI thread only.
#pragma once

#include <cstdint>

#include "services/timer_api.h"

namespace morv::services {

// Virtual-key codes the poll reads (values of the platform's VK_ codes).
namespace vk {
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;  // either Ctrl key
constexpr int kDigit1 = 0x31;   // '1' of the main row; '2'..'5' follow
constexpr int kLetterS = 0x53;
}  // namespace vk

// The title of the program's message box.
inline constexpr const char* kMessageBoxTitle = "Morvane - Info";

class HotkeyEnvironment {
 public:
  virtual ~HotkeyEnvironment() = default;
  // GetAsyncKeyState(vk) has its most significant bit set: down now.
  virtual bool KeyDown(int vk) = 0;
  // FindWindowA(NULL, title) found a window.
  virtual bool WindowTitled(const char* title) = 0;
};

// What the hotkeys do; the program object answers.
class HotkeyActions {
 public:
  virtual ~HotkeyActions() = default;
  virtual void HotkeyApplyFavorites() = 0;        // Ctrl+Shift+S: SetFavs
  virtual void HotkeyPickProfile(int index) = 0;  // Ctrl+Shift+1..5: profile 0..4
};

class HotkeyPoll {
 public:
  static constexpr uint32_t kFastInterval = 50;
  static constexpr uint32_t kSlowInterval = 1000;

  HotkeyPoll(TimerApi& timers, HotkeyEnvironment& env, HotkeyActions& actions)
      : timers_(timers), env_(env), actions_(actions) {}
  HotkeyPoll(const HotkeyPoll&) = delete;
  HotkeyPoll& operator=(const HotkeyPoll&) = delete;

  // Starts the poll if it is not running; a running poll keeps its interval.
  void Start(uint32_t interval_ms);
  // Stops the poll if it runs.
  void Stop();
  // Starts the poll at 50 ms when `enabled` ("Hotkey" is 1), else stops it:
  // what start-up and the options window do with the option.
  void ApplyOption(bool enabled);

  bool Running() const { return timer_id_ != 0; }
  SystemTimerId TimerId() const { return timer_id_; }  // HotkeyTimerId
  uint32_t Interval() const { return interval_; }      // HotkeyInterval
  bool Fired() const { return fired_; }                // HotkeyFired

  // The poll callback: a tick of the running poll's own timer. A tick left
  // over from a timer already stopped is ignored, so it cannot start the
  // poll again after the option was turned off.
  void OnTimer(SystemTimerId id);
  // One poll tick.
  void Tick();

 private:
  TimerApi& timers_;
  HotkeyEnvironment& env_;
  HotkeyActions& actions_;
  SystemTimerId timer_id_ = 0;
  uint32_t interval_ = 0;
  bool fired_ = false;
};

}  // namespace morv::services
