// ModSavePosition: a window's position record in the settings (keys
// `Form1` + "_Pos", `FrmColorMeter` + "_Pos").
//
// The record is taken from the window's normal (restored) rectangle, so a
// window closed while maximized or minimized records the place it returns
// to, never the off-screen minimized position. Restoring moves and sizes the
// window to the record only when the record can still be reached on one of
// the monitors and is at least the key's minimum size (screen_place.h);
// otherwise the caller puts the window at its default place.
//
// The normal rectangle of a window that is not a tool window is in
// workspace coordinates (relative to the work area), while moving takes
// screen coordinates: restoring adds the work area's offset for such a
// window, so it does not drift by the taskbar's size when the taskbar is at
// the left or top. The record keeps the workspace form it always had. The window itself is reached
// through WindowPlacementApi (adapter: window_placement_win32.h). UI thread
// only (the thread that owns the window).
#pragma once

#include <cstdint>

#include <vector>

#include "common/window_handle.h"
#include "settings/screen_place.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "settings/stored_values.h"

namespace morv::settings {

class WindowPlacementApi {
 public:
  virtual ~WindowPlacementApi() = default;
  // GetWindowPlacement: rcNormalPosition as left, top, right, bottom
  // (pixels). False when the window does not exist.
  virtual bool NormalRect(WindowHandle window, int* left, int* top, int* right, int* bottom) = 0;
  // MoveWindow(window, left, top, width, height, repaint TRUE): screen
  // coordinates for a top-level window.
  virtual bool MoveWindowTo(WindowHandle window, int left, int top, int width, int height) = 0;
  // WS_EX_TOOLWINDOW is set on the window (GetWindowLongA GWL_EXSTYLE).
  virtual bool IsToolWindow(WindowHandle window) = 0;
  // Where the work area of the window's monitor starts, relative to the
  // monitor (MonitorFromWindow, GetMonitorInfoA: rcWork - rcMonitor): what
  // workspace coordinates are offset by from screen coordinates. 0, 0 when
  // the taskbar is at the bottom or right.
  virtual void WorkAreaOffset(WindowHandle window, int* dx, int* dy) = 0;
  // The work area of every monitor, in screen pixels (EnumDisplayMonitors,
  // GetMonitorInfoA rcWork).
  virtual std::vector<ScreenRect> WorkAreas() = 0;
};

// Writes left, top, width, height of the normal rectangle. Writes nothing
// when the placement cannot be read (the window is gone), so a stored
// position is never replaced by zeros.
void SaveWindowPos(SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                   const PositionKey& key);

// Moves and sizes the window to the stored record and returns true; returns
// false and leaves the window alone when no record is stored, the record is
// malformed (fewer than four numeric fields), smaller than the key's
// minimum, or off every monitor's work area (UsablePlace).
bool RestoreWindowPos(const SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                      const PositionKey& key);

}  // namespace morv::settings
