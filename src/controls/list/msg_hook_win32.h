// The Win32 half of the message hook: replacing a window's procedure with
// the hooked procedure (SetWindowLongA with GWL_WNDPROC), calling the
// previous one (CallWindowProcA), and the error reporter that shows the
// hook's errors in the program's message box. UI thread only; a window can
// be hooked by one MessageHook at a time.
#pragma once

#include <windows.h>

#include "controls/list/msg_hook.h"

namespace morv::controls::list {

// The OS interface of every MessageHook in the program (stateless).
HookOs& Win32HookOs();

// Shows each error with only an OK button, owned by the desktop window.
class MsgBoxHookErrors : public HookErrorReporter {
 public:
  void ReportHookError(const std::string& title, const std::string& text) override;
};

}  // namespace morv::controls::list
