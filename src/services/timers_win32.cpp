#include "services/timers_win32.h"

#include <utility>

#include "services/service_options.h"

namespace morv::services {

namespace {

void CALLBACK NumberedTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  ProgramApiTimers().OnTimer(static_cast<SystemTimerId>(id));
}

void CALLBACK HotkeyPollProc(HWND, UINT, UINT_PTR id, DWORD) {
  ProgramHotkeyPoll().OnTimer(static_cast<SystemTimerId>(id));
}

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
  return (static_cast<unsigned short>(::GetAsyncKeyState(vk)) & 0x8000u) != 0;
}

bool Win32HotkeyEnvironment::WindowTitled(const char* title) {
  return ::FindWindowA(nullptr, title) != nullptr;
}

ApiTimers& ProgramApiTimers() {
  static ApiTimers timers(ProgramTimerApi());
  return timers;
}

HotkeyPoll& ProgramHotkeyPoll() {
  static Win32HotkeyEnvironment env;
  static HotkeyPoll poll(ProgramTimerApi(), env);
  return poll;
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

void StartHotkeyPoll(uint32_t interval_ms) {
  ProgramHotkeyPoll().Start(interval_ms);
}
void StopHotkeyPoll() {
  ProgramHotkeyPoll().Stop();
}
bool HotkeyFired() {
  return ProgramHotkeyPoll().Fired();
}
void SetHotkeyActions(HotkeyActions actions) {
  ProgramHotkeyPoll().SetActions(std::move(actions));
}
void ApplyHotkeyOption() {
  ProgramHotkeyPoll().ApplyOption(OptionOn(settings::key::Hotkey));
}

}  // namespace morv::services
