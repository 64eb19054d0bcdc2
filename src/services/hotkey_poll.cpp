/*
 * A tick passes its tests in a fixed order: message box open, combination still held,
 * Ctrl+Shift+S, the digits, and last the return to the fast interval.
 */
#include "services/hotkey_poll.h"

namespace morv::services {

void HotkeyPoll::Start(uint32_t interval_ms) {
  if (timer_id_ != 0) return;
  timer_id_ = timers_.StartSystemTimer(interval_ms, TimerCallback::kHotkeyPoll);
  interval_ = interval_ms;
}

void HotkeyPoll::Stop() {
  if (timer_id_ == 0) return;
  timers_.StopSystemTimer(timer_id_);
  timer_id_ = 0;
}

void HotkeyPoll::ApplyOption(bool enabled) {
  if (enabled) {
    Start(kFastInterval);
  } else {
    Stop();
  }
}

void HotkeyPoll::OnTimer(SystemTimerId id) {
  if (id != 0 && id == timer_id_) Tick();
}

void HotkeyPoll::Tick() {
  if (env_.WindowTitled(kMessageBoxTitle)) return;
  const bool ctrl = env_.KeyDown(vk::kControl);
  const bool shift = env_.KeyDown(vk::kShift);
  if (fired_ && ctrl && shift) return;  // a held combination acts once
  fired_ = false;
  if (ctrl && shift && env_.KeyDown(vk::kLetterS)) {
    // With the identifier cleared first, OnTimer drops ticks delivered while the action runs.
    Stop();
    fired_ = true;
    actions_.HotkeyApplyFavorites();
    Start(kSlowInterval);
    return;
  }
  if (ctrl && shift) {
    int n = 0;
    // Counts down, so with 2 and 4 both held n becomes 4 and profile index 3 is picked.
    for (int d = 5; d >= 1 && n == 0; --d) {
      if (env_.KeyDown(vk::kDigit1 + d - 1)) n = d;
    }
    if (n > 0) {
      Stop();
      fired_ = true;
      actions_.HotkeyPickProfile(n - 1);
      Start(kSlowInterval);
      return;
    }
  }
  if (interval_ == kSlowInterval) {
    // Start leaves a running poll alone, so a new interval needs Stop first.
    Stop();
    Start(kFastInterval);
  }
}

}  // namespace morv::services
