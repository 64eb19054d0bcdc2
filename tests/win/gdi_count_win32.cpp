#include "gdi_count_win32.h"

namespace morv::testing {

DWORD CountGdiObjects() {
  const DWORD reported = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  if (reported != 0) return reported;
  DWORD count = 0;
  for (UINT_PTR index = 1; index < 0x10000; ++index) {
    if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
  }
  return count;
}

namespace {
// The system's default IME window comes and goes with the thread's first
// and last window; it is not the program's.
BOOL CALLBACK CountOne(HWND hwnd, LPARAM lp) {
  char cls[16] = {};
  ::GetClassNameA(hwnd, cls, sizeof(cls));
  if (lstrcmpiA(cls, "IME") != 0) ++*reinterpret_cast<int*>(lp);
  return TRUE;
}
}  // namespace

int CountThreadWindows() {
  int n = 0;
  ::EnumThreadWindows(::GetCurrentThreadId(), CountOne, reinterpret_cast<LPARAM>(&n));
  return n;
}

}  // namespace morv::testing
