#include "settings/save_position.h"

namespace morv::settings {

void SaveWindowPos(SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                   const PositionKey& key) {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!api.NormalRect(window, &left, &top, &right, &bottom)) return;
  store.Set(key, PositionRecord{left, top, right - left, bottom - top});
}

bool RestoreWindowPos(const SettingsStore& store, WindowPlacementApi& api, WindowHandle window,
                      const PositionKey& key) {
  const auto record = store.Get(key);
  if (!record) return false;
  int dx = 0, dy = 0;
  if (!api.IsToolWindow(window)) api.WorkAreaOffset(window, &dx, &dy);
  api.MoveWindowTo(window, record->left + dx, record->top + dy, record->width, record->height);
  return true;
}

}  // namespace morv::settings
