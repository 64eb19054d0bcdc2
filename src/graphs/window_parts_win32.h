// Pieces both graph windows (iCPU and FrmColorMeter) are made of: the
// borderless pop-up with its invisible owner that keeps it off the taskbar
// and on the screen while the main window is hidden, their menus, solid
// fills, and the tiny scale digits of their grids. Win32 code only; UI
// thread.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <utility>

#include "common/handles_win32.h"

namespace morv::graphs {

// Registers the class `name` with `proc` (once) and creates the hidden
// WS_POPUP window of that class, width x height, owned by a new invisible
// zero-size tool pop-up that `owner` takes (the window's Close destroys it
// with the window); `self` is the lpCreateParams of the window-procedure
// trampoline. Null, and no owner, when the window could not be made.
HWND CreateOwnedPopup(HINSTANCE instance, const char* name, WNDPROC proc, DWORD ex_style, int width,
                      int height, win32::UniqueWindow& owner, void* self);

// Appends items[0..count) to menu with the ids first_id + index; nullptr is
// a separator.
void AppendMenuItems(HMENU menu, const char* const* items, int count, UINT first_id);
// Checks or unchecks item first_id + index for each (index, on) mark.
void SetMenuMarks(HMENU menu, UINT first_id, std::initializer_list<std::pair<int, bool>> marks);

void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour);

// A scale digit as rows of '#' (drawn) and '.' (left alone), 5 rows high,
// centred on grid row `row`.
struct ScaleDigit {
  int row;
  const char* rows[5];
};
void StampScaleDigit(HDC dc, const ScaleDigit& digit, int left, COLORREF colour);

}  // namespace morv::graphs
