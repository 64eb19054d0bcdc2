// A window as the OS names it (HWND) and as portable code holds it
// (WindowHandle), one to the other. Win32 code only.
#pragma once

#include <windows.h>

#include "common/window_handle.h"

namespace morv::win32 {

inline WindowHandle ToWindowId(HWND h) {
  return reinterpret_cast<WindowHandle>(h);
}
inline HWND ToHwnd(WindowHandle w) {
  return reinterpret_cast<HWND>(w);
}

}  // namespace morv::win32
