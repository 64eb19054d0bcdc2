// The Win32 half of the message hook: replacing a window's procedure with
// the hooked procedure (SetWindowLongA with GWL_WNDPROC) and calling the
// previous one (CallWindowProcA). Where the hook's errors are shown is the
// program's choice (a HookErrorReporter it passes in). UI thread only; a
// window can be hooked by one MessageHook at a time.
#pragma once

#include <windows.h>

#include "controls/list/msg_hook.h"

namespace morv::controls::list {

// The OS interface of every MessageHook in the program (stateless).
HookOs& Win32HookOs();

}  // namespace morv::controls::list
