/*
 * Turns a height in the icon strip into a tile number, and builds bitmap paths only from names
 * that stay in their folder.
 */
#include "mainwindow/icon_strip.h"

#include "favorites/icon_table.h"

namespace morv::mainwindow {

int TileAt(int y) {
  if (y < 0) return 0;
  const int tile = y / kTileSize;
  return tile >= kStripTiles ? kStripTiles - 1 : tile;
}

std::optional<std::string> IconBitmapPath(const std::string& folder, const std::string& name) {
  if (!favorites::IsPlainFileName(name)) return std::nullopt;
  return folder + name + ".bmp";
}

}  // namespace morv::mainwindow
