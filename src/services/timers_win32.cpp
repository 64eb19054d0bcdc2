/*
 * Connects the numbered timers and the hotkey poll to windowless system timers. Both share one
 * Win32TimerApi, which chooses between two static callbacks. Windows hands the callback the
 * timer's identifier, and the callback passes it to OnTimer of the shared ApiTimers or of the poll
 * that g_hotkeys points to.
 */
#include "services/timers_win32.h"

#include <utility>

namespace morv::services {

namespace {

void CALLBACK NumberedTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  ProgramApiTimers().OnTimer(static_cast<SystemTimerId>(id));
}

ProgramHotkeys* g_hotkeys = nullptr;  // the living poll

void CALLBACK HotkeyPollProc(HWND, UINT, UINT_PTR id, DWORD) {
  if (g_hotkeys != nullptr) g_hotkeys->poll().OnTimer(static_cast<SystemTimerId>(id));
}

// Built on first use, while ProgramApiTimers constructs its own static, so it exists before that
// object and is destroyed after it.
Win32TimerApi& ProgramTimerApi() {
  static Win32TimerApi api;
  return api;
}

}  // namespace

SystemTimerId Win32TimerApi::StartSystemTimer(uint32_t interval_ms, TimerCallback callback) {
  TIMERPROC proc = callback == TimerCallback::kNumbered ? &NumberedTimerProc : &HotkeyPollProc;
  return static_cast<SystemTimerId>(::SetTimer(nullptr, 0, interval_ms, proc));
}

void Win32TimerApi::StopSystemTimer(SystemTimerId id) {
  ::KillTimer(nullptr, static_cast<UINT_PTR>(id));
}

bool Win32HotkeyEnvironment::KeyDown(int vk) {
  // The top bit means the key is down now; the mask drops the rest, so 0x8001 gives true and
  // 0x0001 false.
  return (static_cast<unsigned short>(::GetAsyncKeyState(vk)) & 0x8000u) != 0;
}

bool Win32HotkeyEnvironment::WindowTitled(const char* title) {
  return ::FindWindowA(nullptr, title) != nullptr;
}

ApiTimers& ProgramApiTimers() {
  static ApiTimers timers(ProgramTimerApi());
  return timers;
}

// env_ is declared before poll_, so it is already constructed when poll_ receives it.
ProgramHotkeys::ProgramHotkeys(HotkeyActions& actions) : poll_(ProgramTimerApi(), env_, actions) {
  g_hotkeys = this;
}

ProgramHotkeys::~ProgramHotkeys() {
  poll_.Stop();
  // The comparison leaves the pointer alone when another object has registered since.
  if (g_hotkeys == this) g_hotkeys = nullptr;
}

bool StartApiTimer(int index, uint32_t interval_ms, std::function<void()> job) {
  if (job) return ProgramApiTimers().Start(index, interval_ms, std::move(job));
  return ProgramApiTimers().Start(index, interval_ms);
}

void StopApiTimer(int index) {
  ProgramApiTimers().Stop(index);
}

void BindApiTimer(int index, std::function<void()> job) {
  ProgramApiTimers().Bind(index, std::move(job));
}

void StopProgramTimers() {
  ProgramApiTimers().StopProgramTimers();
}

}  // namespace morv::services
