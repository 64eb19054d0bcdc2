// PicStrip as a window: the ten icon tiles of the favorite options panel
// (the artwork's favorite icon strip), 16 x 160 pixels. It reports the
// pointer's y on every move and a left click; the host (the options panel)
// decides what they mean (icon_strip.h, FavoritesPanel), and gives the
// pixels of a tile for the icon bitmap. UI thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "controls/control_window_win32.h"

namespace morv::mainwindow {

// What the strip reports: the pointer moving over it (y in its pixels) and
// a click on it.
class IconStripEvents {
 public:
  virtual ~IconStripEvents() = default;
  virtual void StripMoved(int y) = 0;
  virtual void StripClicked() = 0;
};

class IconStripWindow : public controls::ControlWindow {
 public:
  static constexpr const char* kClassName = "MorvIconStrip";
  explicit IconStripWindow(IconStripEvents& events) : events_(events) {}
  bool Create(HWND parent, int x, int y);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  IconStripEvents& events_;
};

// The 16 x 16 pixels (0x00RRGGBB, top row first) of tile 0..9 of the
// strip's artwork; empty on failure.
std::vector<uint32_t> StripTilePixels(int tile);

}  // namespace morv::mainwindow
