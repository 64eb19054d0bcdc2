// The favorite icon strip PicStrip inside the options panel: ten 16 x 16
// tiles from the top (tile 9 stands for the program's own icon). A click
// gives the selected favorites the tile under the pointer, saved as their
// icon bitmap in the cache folder (favorites::IconBitmapPath names the
// file). The tile arithmetic is decided here; icon_strip_win32.h paints the
// strip and reads its tiles. Pure; any thread.
#pragma once

namespace morv::mainwindow {

inline constexpr int kStripTiles = 10;
inline constexpr int kTileSize = 16;
inline constexpr int kOwnIconTile = 9;

// The tile under y (the strip's own pixels): y / 16, kept within 0..9.
int TileAt(int y);

}  // namespace morv::mainwindow
