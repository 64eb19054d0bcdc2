// DrawPanelShadow: the five-pixel drop shadow under a panel (the favorite
// options panel): the panel grows by the shadow's depth and gets the
// darkened background strips to draw. The decisions are panel_shadow.h's.
// (The other window services, CenterWindowOn, KeepOnScreen, SetTopMost,
// SetTopMostActive and AddWindowShadow, are services/window_services_win32.h's;
// the CPU graph windows and the meter make their own hidden owners.) UI
// thread only.
#pragma once

#include <windows.h>

#include "common/handles_win32.h"

namespace morv::mainwindow {

// The shadow strips as the panel draws them over itself: `right` at
// (width - 5, 0), `bottom` at (0, height - 5); width and height are the
// enlarged panel's.
struct PanelShadowImage {
  win32::UniqueGdiObject right;
  win32::UniqueGdiObject bottom;
  int width = 0;
  int height = 0;
};

// Hides the panel, copies the background it is about to cover from its
// container, enlarges it by the shadow's depth, darkens the copies into
// *out, then shows and repaints the panel. False (panel unchanged) when
// the panel has no parent or GDI fails.
bool DrawPanelShadow(HWND panel, PanelShadowImage* out);
// Draws the strips into the panel's dc.
void PaintPanelShadow(HDC dc, const PanelShadowImage& shadow);

}  // namespace morv::mainwindow
