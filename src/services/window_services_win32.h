// Window services every window of the program uses: centring a window over
// another, keeping it inside the work area, topmost on or off, the drop
// shadow, and the colour helpers (ResolveColor and ShadeColor live with the
// controls' colour arithmetic and are offered here under the same names).
// The placement arithmetic is portable (window_geometry.h); these functions
// feed it the real window and work-area rectangles. UI thread only.
#pragma once

#include <windows.h>

#include "common/window_handle_win32.h"
#include "controls/colors_win32.h"
#include "services/window_geometry.h"

namespace morv::services {

// PlacementApi over GetWindowRect, IsIconic, SPI_GETWORKAREA and MoveWindow.
class Win32PlacementApi : public PlacementApi {
 public:
  std::optional<Rect> WindowRect(WindowHandle w) override;
  bool IsMinimized(WindowHandle w) override;
  Rect WorkArea() override;
  void MoveWindowTo(WindowHandle w, const Rect& r, bool repaint) override;
};

using win32::ToHwnd;
using win32::ToWindowId;

// Centres `window` over `reference` (keeping its size), then KeepOnScreen.
// A missing or minimized reference centres it on the work area.
void CenterWindowOn(HWND window, HWND reference);

// Moves and shrinks `window` into the desktop work area, and repaints it.
void KeepOnScreen(HWND window);

// Topmost (HWND_TOPMOST) or not (HWND_NOTOPMOST), keeping place and size,
// without activating the window.
void SetTopMost(HWND window, bool on);
// The same, letting Windows activate the window (the message box).
void SetTopMostActive(HWND window, bool on);

// Adds the drop-shadow class style (CS_DROPSHADOW) to the window's class;
// every window of that class gets the shadow from then on.
void AddWindowShadow(HWND window);

using controls::ResolveColor;
using controls::ShadeColor;

}  // namespace morv::services
