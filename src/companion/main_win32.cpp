// Morvane_Jr.exe: the companion enforcer. Start-up order: single-instance
// check (a second copy exits at once, silently), debug privilege, own
// priority "Above", system facts, the command line; then either one pass
// without any window (one-shot mode) or the window and its message loop.
#include <windows.h>

#include "common/handles_win32.h"
#include "common/message_pump_win32.h"
#include "companion/command_line.h"
#include "companion/companion_app.h"
#include "companion/companion_window_win32.h"
#include "favorites/file_system_win32.h"
#include "process/process_api_win32.h"

namespace {

// Held for the whole run; the system drops it when the process ends.
constexpr char kInstanceMutex[] = "MorvJrMutex";

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  morv::win32::UniqueKernelHandle mutex(::CreateMutexA(nullptr, FALSE, kInstanceMutex));
  if (!mutex || ::GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  morv::process::Win32ProcessApi api;
  morv::process::ProcessAccess pa(api, morv::process::Variant::kCompanion);
  morv::favorites::Win32FileSystem fs;
  morv::companion::CompanionApp app(
      pa, fs, morv::favorites::ExecutableFolder(),
      morv::companion::ParseCommandLine(command_line ? command_line : ""));
  app.PrepareProcess();

  if (app.options().one_shot) {
    app.RunOnce(morv::win32::PumpPendingMessages);
    return 0;
  }

  morv::companion::CompanionWindow window(instance, app);
  if (!window.Create()) return 1;
  window.Start();
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Tab and Shift+Tab move between the window's buttons, Space presses
    // the focused one.
    if (::IsDialogMessageA(window.hwnd(), &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}
