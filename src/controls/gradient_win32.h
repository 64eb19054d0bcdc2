// GradientFillRect: the shared gradient routine of every owner-drawn surface
// (controls, the message box, the options window, the lists). Draws the
// bands of controls/gradient.h with one GradientFill call each. UI thread;
// the caller owns the DC; nothing is kept.
#pragma once

#include <windows.h>

#include "controls/colors.h"
#include "controls/gradient.h"

namespace morv::controls {

// direction 0: the colour changes from left to right; 1: from top to bottom.
// flag != 0: first colour at each band's left/top edge (the usual call).
// bands: the number of extra mirrored bands (0 = one plain gradient).
// System-colour references are resolved first.
void GradientFillRect(HDC dc, Color first, Color second, int left, int top, int width, int height,
                      int direction, int flag = 1, int bands = 0);

// Convenience forms used throughout the controls (flag 1).
inline void VerticalGradient(HDC dc, Color top_color, Color bottom_color, int left, int top,
                             int width, int height, int bands = 0) {
  GradientFillRect(dc, top_color, bottom_color, left, top, width, height, 1, 1, bands);
}
inline void HorizontalGradient(HDC dc, Color left_color, Color right_color, int left, int top,
                               int width, int height, int bands = 0) {
  GradientFillRect(dc, left_color, right_color, left, top, width, height, 0, 1, bands);
}

}  // namespace morv::controls
