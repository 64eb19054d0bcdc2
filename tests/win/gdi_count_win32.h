// The number of GDI objects this process holds, for the leak tests.
// GetGuiResources answers on Windows; Wine returns 0 there, and its GDI
// handle table accepts a handle given by its table index alone, so the
// objects are counted by asking GetObjectType of every index. Test code.
#pragma once

#include <windows.h>

namespace morv::testing {

DWORD CountGdiObjects();
// Top-level windows of this thread, but the system's IME window.
int CountThreadWindows();

}  // namespace morv::testing
