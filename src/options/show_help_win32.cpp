#include "options/show_help_win32.h"

#include <shellapi.h>

#include "services/msgbox_win32.h"

namespace morv::options {

void Win32HelpEnv::ShowMessage(const std::string& text, const std::string& title) {
  services::MsgBoxEx(text, services::kMsgBoxOk, title, owner_);
}

bool Win32HelpEnv::OpenDocument(const std::string& path, const std::string& folder) {
  const HINSTANCE r =
      ::ShellExecuteA(owner_, "open", path.c_str(), nullptr, folder.c_str(), SW_SHOWMAXIMIZED);
  return reinterpret_cast<INT_PTR>(r) > 32;
}

void Win32HelpEnv::MakeRoomForHelp() {
  if (make_room_) make_room_();
}

}  // namespace morv::options
