// Pieces both graph windows (iCPU and FrmColorMeter) are made of: their
// window class, the invisible owner that keeps them off the taskbar and on
// the screen while the main window is hidden, solid fills, and the tiny
// scale digits of their grids. Win32 code only; UI thread.
#pragma once

#include <windows.h>

namespace morv::graphs {

// Registers the class `name` with `proc` (once; later calls succeed).
void RegisterGraphWindowClass(HINSTANCE instance, const char* name, WNDPROC proc);

// An invisible zero-size tool pop-up to own a graph window; the window's
// Close destroys it with the window.
HWND CreateInvisibleOwner(HINSTANCE instance);

void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour);

// A scale digit as rows of '#' (drawn) and '.' (left alone), 5 rows high,
// centred on grid row `row`.
struct ScaleDigit {
  int row;
  const char* rows[5];
};
void StampScaleDigit(HDC dc, const ScaleDigit& digit, int left, COLORREF colour);

}  // namespace morv::graphs
