// Letting the window messages waiting in the thread's queue run ("let
// pending messages run"): each is translated and dispatched, and a WM_QUIT
// met on the way is posted again, so that the program's message loop still
// ends. Win32 code only; the calling (UI) thread's queue.
#pragma once

#include <windows.h>

namespace morv::win32 {

inline void PumpPendingMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

}  // namespace morv::win32
