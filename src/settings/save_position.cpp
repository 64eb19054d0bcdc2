/*
 * Carries a window's normal rectangle into the settings as left, top, width and height, and back
 * through the same PositionKey; the coordinate shift and the check of the place happen on the way
 * back.
 */
#include "settings/save_position.h"

#include <cstdint>

namespace morv::settings {

void SaveWindowPos(SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                   const PositionKey& key) {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!api.NormalRect(window, &left, &top, &right, &bottom)) return;
  // Edges become sizes here: 100, 50, 900, 650 is stored as 100, 50, 800, 600.
  store.Set(key, PositionRecord{left, top, right - left, bottom - top});
}

bool RestoreWindowPos(const SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                      const PositionKey& key) {
  const auto record = store.Get(key);
  if (!record) return false;
  int dx = 0, dy = 0;
  if (!api.IsToolWindow(window)) api.WorkAreaOffset(window, &dx, &dy);
  // A record of any numbers must not overflow when moved by the offset.
  const int64_t left = int64_t{record->left} + dx, top = int64_t{record->top} + dy;
  if (left < INT32_MIN || left > INT32_MAX || top < INT32_MIN || top > INT32_MAX) return false;
  // The shifted place is checked, not the stored one, because the work areas are in screen pixels.
  if (!UsablePlace(static_cast<int>(left), static_cast<int>(top), record->width, record->height,
                   key.min_width, key.min_height, api.WorkAreas()))
    return false;
  api.MoveWindowTo(window, static_cast<int>(left), static_cast<int>(top), record->width,
                   record->height);
  return true;
}

}  // namespace morv::settings
