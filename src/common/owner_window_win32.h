// The hidden owner of a top-level window: an invisible, zero-size tool
// pop-up that is never shown. A window with an owner gets no taskbar button
// from any shell, and stays on the screen while the program's other windows
// (the main window in the tray) are hidden. Win32 code only; UI thread.
#pragma once

#include <windows.h>

#include "common/handles_win32.h"

namespace morv::win32 {

// Creates the owner of class `window_class`: a system class, or one the
// caller registered so that the owner can be found by its class. Empty when
// it cannot be made.
inline UniqueWindow CreateHiddenOwner(HINSTANCE instance, const char* window_class = "STATIC") {
  return UniqueWindow(::CreateWindowExA(WS_EX_TOOLWINDOW, window_class, "",
                                        WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 0, 0, nullptr, nullptr,
                                        instance, nullptr));
}

}  // namespace morv::win32
