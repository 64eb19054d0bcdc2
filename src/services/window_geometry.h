// Window placement services shared by every window of the program:
// centring a window over another one and keeping a window inside the
// desktop work area. The arithmetic and the decisions are here; the OS is
// reached through PlacementApi (window_services_win32.h maps it onto
// GetWindowRect, SystemParametersInfo and MoveWindow). UI thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "common/window_handle.h"

namespace morv::services {

// Screen rectangle in pixels; right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

// Half of v rounded to a whole pixel, halves going to the even neighbour
// (the rounding every other layout routine of the program uses).
int HalfRoundedEven(int v);

// Where `window` goes when centred over `reference`: same size, left =
// reference left + (reference width - width) / 2, top likewise.
Rect CenteredOn(const Rect& window, const Rect& reference);

// Where `window` goes when pulled into `work`: shrunk to fit the work area,
// then moved right/down past the work area's left/top edge, then left/up
// where it sticks out on the right/bottom.
Rect InsideWorkArea(const Rect& window, const Rect& work);

class PlacementApi {
 public:
  virtual ~PlacementApi() = default;
  // GetWindowRect; nothing when the handle is no window.
  virtual std::optional<Rect> WindowRect(WindowHandle w) = 0;
  // IsIconic: a minimized window's rectangle is a parking place far off the
  // screen, not where the user saw it.
  virtual bool IsMinimized(WindowHandle w) = 0;
  // SystemParametersInfo(SPI_GETWORKAREA): the desktop minus the taskbar.
  virtual Rect WorkArea() = 0;
  // MoveWindow(w, left, top, width, height, repaint).
  virtual void MoveWindowTo(WindowHandle w, const Rect& r, bool repaint) = 0;
};

// Moves and shrinks `window` into the work area and repaints it. Does
// nothing when `window` is no window.
void KeepOnScreen(PlacementApi& api, WindowHandle window);

// Centres `window` over `reference` keeping its size, then KeepOnScreen.
// A reference that is missing (0, destroyed) or minimized - for instance the
// main window while it lives in the notification area - is replaced by the
// work area, so the window is centred on the screen instead of landing in a
// corner.
void CenterWindowOn(PlacementApi& api, WindowHandle window, WindowHandle reference);

}  // namespace morv::services
