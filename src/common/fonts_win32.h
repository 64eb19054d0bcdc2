// Tahoma, the font of every window and control of both programs: made at a
// size in points for the screen's vertical dpi, regular or bold. The caller
// owns the font. The dpi is read once: a program that does not declare
// itself dpi-aware keeps the system dpi it started with. Win32 code only; UI
// thread.
#pragma once

#include <windows.h>

#include <cmath>

#include "common/handles_win32.h"

namespace morv::win32 {

inline int ScreenDpiY() {
  static const int dpi = [] {
    WindowDc screen(nullptr);
    return ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
  }();
  return dpi;
}

inline UniqueGdiObject CreateTahoma(double points, bool bold = false) {
  const int dpi = ScreenDpiY();
  const int height = -static_cast<int>(std::lround(points * dpi / 72.0));
  return UniqueGdiObject(::CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma"));
}

}  // namespace morv::win32
