/*
 * Gives the companion hand-over its Windows side: the menu that picks a profile, and the
 * environment through which LaunchCompanion asks, waits, starts the program and closes the main
 * window. Files go through fs_, while message pumping and closing go to host_. The one state kept
 * between calls is what HoldCommands saves when a hold begins and puts back when it ends.
 */
#include "mainwindow/dialogs/handover_win32.h"

#include "common/handles_win32.h"
#include "common/shell_open_win32.h"
#include "services/msgbox_win32.h"
#include "services/tray_busy.h"

namespace morv::mainwindow {

int ShowJrMenu(HWND owner, int x, int y, favorites::FileSystem& fs, const std::string& app_dir) {
  win32::UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return 0;
  // The title entry (MnuJrFavPickNfo) answers nothing: its id is 0.
  ::AppendMenuA(menu.Get(), MF_STRING, 0, kJrMenuTitle);
  // Read anew at each opening, so the grayed entries match the profile files present now.
  const std::vector<JrMenuEntry> entries = JrMenuEntries(fs, app_dir);
  for (size_t i = 0; i < entries.size(); ++i) {
    ::AppendMenuA(menu.Get(), MF_STRING | (entries[i].enabled ? MF_ENABLED : MF_GRAYED), i + 1,
                  entries[i].caption.c_str());
  }
  // A pop-up menu closes properly only when its owner is the foreground window.
  ::SetForegroundWindow(owner);
  const int chosen = static_cast<int>(
      ::TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, x,
                         y, owner, nullptr));
  ::PostMessageA(owner, WM_NULL, 0, 0);
  // Id 1 is the first profile, so the id is the profile number itself: choosing the second entry
  // returns 2. The title and a dismissed menu both give 0.
  return chosen >= 1 && chosen <= static_cast<int>(entries.size()) ? chosen : 0;
}

Win32HandoverEnv::Win32HandoverEnv(HWND main, favorites::FileSystem& fs, HandoverHost& host)
    : main_(main), fs_(fs), host_(host) {}

bool Win32HandoverEnv::FileExists(const std::string& path) {
  return fs_.FileExists(path);
}

void Win32HandoverEnv::ShowMessage(const std::string& text, const std::string& title) {
  services::MsgBoxEx(text, services::kMsgBoxOk, title, main_);
}

bool Win32HandoverEnv::AskYesNo(const std::string& text, const std::string& title) {
  // Only Yes counts as consent; closing the box in another way declines.
  return services::MsgBoxEx(text, services::kMsgBoxYesNo, title, main_) == services::kMsgBoxYes;
}

bool Win32HandoverEnv::CompanionWindowOpen() {
  return ::FindWindowA(nullptr, kCompanionWindowTitle) != nullptr;
}

void Win32HandoverEnv::CloseCompanionWindow() {
  // The window is looked up afresh, as it may have gone since the last check. SendMessageA returns
  // once the window has handled WM_CLOSE, which does not prove that it closed, so LaunchCompanion
  // goes on polling.
  if (HWND w = ::FindWindowA(nullptr, kCompanionWindowTitle)) ::SendMessageA(w, WM_CLOSE, 0, 0);
}

// LaunchCompanion calls this with 100 ms up to 50 times, 5000 ms in all; pumping after each sleep
// keeps the program's windows painting.
void Win32HandoverEnv::Wait(int ms) {
  ::Sleep(static_cast<DWORD>(ms));
  PumpMessages();
}

bool Win32HandoverEnv::StartProgram(const std::string& path, const std::string& arguments,
                                    const std::string& folder) {
  // The shell's own error box stays out: the hand-over reports a failed
  // start in the program's message box.
  return win32::OpenWithShell(main_, path, arguments, folder, SW_SHOWNORMAL,
                              win32::ShellErrors::kCallerOnly);
}

void Win32HandoverEnv::PumpMessages() {
  host_.PumpMessages();
}

// Calls must come in pairs, true then false, as HoldScope makes them: a second true would
// overwrite the saved state with the held one.
void Win32HandoverEnv::HoldCommands(bool hold) {
  if (hold) {
    tray_was_busy_ = services::TrayBusy();
    services::SetTrayBusy(true);
    // EnableWindow returns nonzero when the window was already disabled. In that case the release
    // leaves it disabled.
    main_was_disabled_ = main_ != nullptr && ::EnableWindow(main_, FALSE) != 0;
    return;
  }
  // Messages pumped during the hold may have destroyed the main window, so the handle is tested
  // again.
  if (main_ != nullptr && ::IsWindow(main_) && !main_was_disabled_) ::EnableWindow(main_, TRUE);
  services::SetTrayBusy(tray_was_busy_);
}

void Win32HandoverEnv::CloseMainWindow() {
  host_.CloseMainWindow();
}

}  // namespace morv::mainwindow
