// PicStrip as a window: the ten icon tiles of the favorite options panel
// (the artwork's favorite icon strip), 16 x 160 pixels. It reports the
// pointer's y on every move and a left click; the host (the options panel)
// decides what they mean (icon_strip.h, FavoritesPanel), and gives the
// pixels of a tile for the icon bitmap. UI thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "controls/control_window_win32.h"

namespace morv::mainwindow {

class IconStripWindow : public controls::ControlWindow {
 public:
  static constexpr const char* kClassName = "MorvIconStrip";
  bool Create(HWND parent, int x, int y);

  std::function<void(int y)> on_move;
  std::function<void()> on_click;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// The 16 x 16 pixels (0x00RRGGBB, top row first) of tile 0..9 of the
// strip's artwork; empty on failure.
std::vector<uint32_t> StripTilePixels(int tile);

}  // namespace morv::mainwindow
