/*
 * Turns a CPU percentage into a graph level or digit cells and skips the drawing when the tray
 * already shows that result.
 */
#include "mainwindow/tray/tray_looks.h"

#include <cmath>

namespace morv::mainwindow {

TrayType TrayTypeFromSetting(int value) {
  if (value < 0 || value > 3) return TrayType::kGraph;
  return static_cast<TrayType>(value);
}

int TrayGraphLevel(int usage) {
  // 50 gives 31 - 16 = 15, raised to 17; 100 gives -1, raised to 1.
  int level = static_cast<int>(std::nearbyint(31.0 - usage / 3.125));
  if (level < 18) level += 2;
  return level;
}

DigitCells TrayDigitCells(int usage) {
  DigitCells cells;
  if (usage >= 100) {
    cells.hundred = true;
    return cells;
  }
  if (usage < 0) usage = 0;
  // 7 becomes 0 and 7, so a leading zero is drawn.
  cells.first = usage / 10;
  cells.second = usage % 10;
  return cells;
}

void TrayCpuIcon::DrawUsage(int usage) {
  Shown next;
  // Fields the look does not use keep their defaults, so they cannot make two equal pictures
  // differ.
  next.type = type_;
  switch (type_) {
    case TrayType::kDisabled:
      return;
    case TrayType::kGraph:
      next.level = TrayGraphLevel(usage);
      break;
    case TrayType::kNumberLarge:
    case TrayType::kNumberSmall:
      next.cells = TrayDigitCells(usage);
      break;
  }
  if (shown_valid_ && next == shown_) return;
  if (type_ == TrayType::kGraph)
    surface_.DrawGraph(next.level);
  else
    surface_.DrawNumber(next.cells);
  shown_ = next;
  shown_valid_ = surface_.ShowSurfaceIcon();
}

}  // namespace morv::mainwindow
