// ModSavePosition: a window's position record in the settings (keys
// `Form1` + "_Pos", `FrmColorMeter` + "_Pos").
//
// The record is taken from the window's normal (restored) rectangle, so a
// window closed while maximized or minimized records the place it returns
// to, never the off-screen minimized position. Restoring moves and sizes the
// window to the record without checking it against the screen; callers that
// want it kept on screen do that themselves. The window itself is reached
// through WindowPlacementApi (adapter: window_placement_win32.h). UI thread
// only (the thread that owns the window).
#pragma once

#include <cstdint>

#include "common/window_handle.h"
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
  // MoveWindow(window, left, top, width, height, repaint TRUE).
  virtual bool MoveWindowTo(WindowHandle window, int left, int top, int width, int height) = 0;
};

// Writes left, top, width, height of the normal rectangle. Writes nothing
// when the placement cannot be read (the window is gone), so a stored
// position is never replaced by zeros.
void SaveWindowPos(SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                   const PositionKey& key);

// Moves and sizes the window to the stored record and returns true; returns
// false and leaves the window alone when no record is stored or the record
// is malformed (fewer than four numeric fields).
bool RestoreWindowPos(const SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                      const PositionKey& key);

}  // namespace morv::settings
