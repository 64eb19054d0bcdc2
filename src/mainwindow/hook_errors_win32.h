// MsgBoxHookErrors: the list control's message-hook errors shown in the
// program's message box, with only an OK button and owned by the desktop
// window. The program creates one and passes it to every list it makes;
// it joins the lists (controls/list/) and the message box (services/).
// UI thread only.
#pragma once

#include <windows.h>

#include <string>

#include "controls/list/msg_hook.h"
#include "services/msgbox_win32.h"

namespace morv::mainwindow {

class MsgBoxHookErrors final : public controls::list::HookErrorReporter {
 public:
  void ReportHookError(const std::string& title, const std::string& text) override {
    services::MsgBoxEx(text, services::kMsgBoxOk, title, ::GetDesktopWindow());
  }
};

}  // namespace morv::mainwindow
