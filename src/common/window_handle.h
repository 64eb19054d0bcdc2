// WindowHandle: a window (an HWND) held as a plain value by portable code
// and the OS interfaces it talks through; 0 = no window. Any thread may
// copy one; what it names belongs to the thread that made the window.
#pragma once

#include <cstdint>

namespace morv {

using WindowHandle = uintptr_t;

}  // namespace morv
