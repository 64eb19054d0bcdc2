// ShowHelp's Win32 side: the message box owned by the asking window and the
// shell's "open" of the help file, shown maximized. UI thread only.
#pragma once

#include <windows.h>

#include <functional>

#include "options/show_help.h"

namespace morv::options {

class Win32HelpEnv final : public HelpEnv {
 public:
  // owner: the window that asks (the options window or the main window);
  // make_room: closes the options window and the filter dialog where open
  // and minimizes the main window.
  Win32HelpEnv(HWND owner, std::function<void()> make_room)
      : owner_(owner), make_room_(std::move(make_room)) {}
  void ShowMessage(const std::string& text, const std::string& title) override;
  bool OpenDocument(const std::string& path, const std::string& folder) override;
  void MakeRoomForHelp() override;

 private:
  HWND owner_;
  std::function<void()> make_room_;
};

}  // namespace morv::options
