// ListCanvas: the drawing primitives the list control paints with, and
// ListHost: what else the control needs of the OS (timers, cursors, the
// pointer, system colours, which list lies under the pointer). The Win32
// view implements both on the control's window and its drawing surface;
// tests and benchmarks record the calls. Plain values only; UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "controls/colors.h"
#include "controls/list/list_geometry.h"

namespace morv::controls::list {

class ListCanvas {
 public:
  virtual ~ListCanvas() = default;
  // Fills r (inclusive) with c.
  virtual void Fill(const Rect& r, Color c) = 0;
  // A linear gradient over width x height pixels from (left, top); direction
  // 0: first colour at the left edge, second at the right; 1: top to bottom.
  virtual void Gradient(int left, int top, int width, int height, Color first, Color second,
                        int direction) = 0;
  // A line with both end points included.
  virtual void Line(int x1, int y1, int x2, int y2, Color c) = 0;
  virtual void Pixel(int x, int y, Color c) = 0;
  // One line of text in r (inclusive), vertically centred, no background;
  // align 0 left, 1 right, 2 centred; ellipsis: words that do not fit are
  // replaced by "...".
  virtual void Text(const Rect& r, const std::string& text, int align, bool bold, Color c,
                    bool ellipsis) = 0;
  // An icon (a handle value) at its own size.
  virtual void Icon(uintptr_t icon, int x, int y) = 0;
  // Shows r (inclusive) from the surface on the window.
  virtual void Invalidate(const Rect& r) = 0;
  // Limits the drawing calls that follow to r (inclusive) until ClearClip;
  // whatever falls inside r comes out exactly as it would unclipped. False
  // when the canvas cannot clip: the control then repaints whole areas.
  virtual bool SetClip(const Rect& r) {
    (void)r;
    return false;
  }
  virtual void ClearClip() {}
};

struct Point {
  int x = 0, y = 0;
};

// Which list control, if any, lies under the pointer (for row drags).
enum class ListUnder { kNone, kProcessList, kFavoritesList, kFilterList };

enum class ListCursor { kDefault, kDragRows /* 201 */, kColumnEdge /* 202 */ };

class ListHost {
 public:
  virtual ~ListHost() = default;
  // Window timers of the control's own window (ids of the control's table).
  virtual void StartTimer(int id, int ms) = 0;
  virtual void StopTimer(int id) = 0;
  // The cursor shown while the pointer is over the control.
  virtual void SetControlCursor(ListCursor c) = 0;
  // The wait cursor for the whole program while a header click sorts.
  virtual void SetWaitCursor(bool wait) = 0;
  // The system cursor position in the control's client coordinates.
  virtual Point PointerPosition() = 0;
  // The list control under the pointer, and whether the pointer is over
  // this control's window at all.
  virtual ListUnder ListUnderPointer() = 0;
  virtual bool PointerOverControl() = 0;
  // GetSysColor(index).
  virtual Color SystemColor(int index) = 0;
};

// What a host draws beneath the text of cells of its own columns (the
// process list's CPU bar). The list draws a row's selection first, then the
// painter, then the text. A list without one draws no such thing.
class CellPainter {
 public:
  virtual ~CellPainter() = default;
  // The cell of `column` holding `cell`, in the column from `left`,
  // `header_width` wide, on the row from `top`, `height` high.
  virtual void PaintCell(ListCanvas& canvas, int column, const std::string& cell, int left,
                         int top, int header_width, int height) = 0;
};

}  // namespace morv::controls::list
