// The favorite icon strip PicStrip inside the options panel: ten 16 x 16
// tiles from the top (tile 9 stands for the program's own icon). A click
// gives the selected favorites the tile under the pointer, saved as their
// icon bitmap in the cache folder. The tile arithmetic and where a bitmap
// may be written are decided here; icon_strip_win32.h paints the strip and
// reads its tiles. Pure; any thread.
#pragma once

#include <optional>
#include <string>

namespace morv::mainwindow {

inline constexpr int kStripTiles = 10;
inline constexpr int kTileSize = 16;
inline constexpr int kOwnIconTile = 9;

// The tile under y (the strip's own pixels): y / 16, kept within 0..9.
int TileAt(int y);

// The icon bitmap file of a name in a folder of icon bitmaps: folder
// (CacheDir for a favorite's display name, FilterDir for a filtered file)
// + name + ".bmp"; nothing when the name could leave the folder (a path
// separator, a drive colon, "." or "..", a NUL), so no bitmap is ever
// written outside it.
std::optional<std::string> IconBitmapPath(const std::string& folder, const std::string& name);

}  // namespace morv::mainwindow
