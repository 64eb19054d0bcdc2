/*
 * Clamps a strip y to a tile: -3 gives 0, 37 gives 2, 400 gives 9.
 */
#include "mainwindow/favorites/icon_strip.h"

namespace morv::mainwindow {

int TileAt(int y) {
  if (y < 0) return 0;
  const int tile = y / kTileSize;
  return tile >= kStripTiles ? kStripTiles - 1 : tile;
}

}  // namespace morv::mainwindow
