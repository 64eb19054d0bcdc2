// ModClearForm: translucency and see-through of the graph windows and the
// total CPU meter, over layered windows (SetLayeredWindowAttributes). A
// window is either translucent (alpha from "TransLevel") or keyed (pixels of
// the key colour transparent, no alpha); setting the key drops the alpha.
// The "All" routines act on every top-level window of this program's
// thread whose class is iCPU or FrmColorMeter. UI thread only.
#pragma once

#include <windows.h>

#include "graphs/transparency.h"

namespace morv::graphs {

inline COLORREF ToColorRef(Colour c) {
  return static_cast<COLORREF>(c);
}

// Adds WS_EX_LAYERED and sets the alpha of level (TranslucentAlpha).
void SetTranslucent(HWND window, int level);
// Adds WS_EX_LAYERED and sets the colour key (no alpha).
void SetColorKey(HWND window, Colour key);
// SetTranslucent for every graph window and the meter.
void SetTranslucentAll(int level);
// SetColorKey with SeeThroughKey when on, OpaqueKey when off, for every
// graph window and the meter.
void SetSeeThroughAll(bool on);

// Whether the pointer is strictly inside `area` (client coordinates of
// window) as it lies on the screen.
bool PointerInside(HWND window, const RECT& area);

}  // namespace morv::graphs
