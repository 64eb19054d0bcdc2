#include "options/show_help_win32.h"

#include "common/shell_open_win32.h"
#include "services/msgbox_win32.h"

namespace morv::options {

void Win32HelpEnv::ShowMessage(const std::string& text, const std::string& title) {
  services::MsgBoxEx(text, services::kMsgBoxOk, title, owner_);
}

bool Win32HelpEnv::OpenDocument(const std::string& path, const std::string& folder) {
  // The program says itself when the help cannot be opened.
  return win32::OpenWithShell(owner_, path, "", folder, SW_SHOWMAXIMIZED,
                              win32::ShellErrors::kCallerOnly);
}

void Win32HelpEnv::MakeRoomForHelp() {
  if (make_room_) make_room_();
}

}  // namespace morv::options
