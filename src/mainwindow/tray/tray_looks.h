// The tray icon's looks: the machine's CPU usage as a bar graph or as a
// two-digit number on the 32 x 32 drawing surface (white background, white
// becomes transparent in the icon). This file holds the arithmetic of both
// looks and TrayCpuIcon, steps 3 and 4 of the tray tick (the main window's
// TrayTimer samples the usage and records it first); tray_looks_win32.h
// draws the looks and makes the icon. UI thread only.
#pragma once

#include <cstdint>

namespace morv::mainwindow {

// "TrayNum": what the icon shows (names as the options window lists them).
enum class TrayType : int16_t { kDisabled = 0, kGraph = 1, kNumberLarge = 2, kNumberSmall = 3 };
inline constexpr const char* kTrayTypeNames[] = {"Disabled", "Graph", "Number Lrg", "Number Sml"};
// A stored value outside 0..3 reads as the graph.
TrayType TrayTypeFromSetting(int value);

inline constexpr int kTraySize = 32;
// The graph: rows and columns 2..30 inside a frame from (1,1) to (31,31).
inline constexpr int kTrayFirstRow = 2;
inline constexpr int kTrayLastRow = 30;
// Digit strips (resource bitmaps 105 large, 106 small), 192 x 32: digit d
// in the 16-pixel cell at x = 16 d, the "100" in the 32-pixel cell at 158.
inline constexpr int kDigitStripWidth = 192;
inline constexpr int kDigitCellWidth = 16;
inline constexpr int kHundredCellX = 158;
inline constexpr int kHundredCellWidth = 32;

// The graph's level for usage (percent): 31 - usage / 3.125 rounded halves
// to even, raised by 2 below 18. Rows from kTrayFirstRow up to level - 1
// stay white, rows level..30 are filled (0 % only the frame, 100 % all).
int TrayGraphLevel(int usage);
inline bool TrayRowFilled(int row, int level) {
  return row >= level;
}

// Which cells of the digit strip the number look copies.
struct DigitCells {
  bool hundred = false;  // the "100" cell at (0,0), 32 wide
  int first = 0;         // else the first digit's cell at x = 0
  int second = 0;        // and the second digit's at x = 16
  bool operator==(const DigitCells& o) const {
    return hundred == o.hundred && first == o.first && second == o.second;
  }
};
DigitCells TrayDigitCells(int usage);
inline int DigitCellX(int digit) {
  return kDigitCellWidth * digit;
}

// The drawing surface and the tray record's icon, as TrayCpuIcon uses them
// (tray_looks_win32.h implements it).
class TrayIconSurface {
 public:
  virtual ~TrayIconSurface() = default;
  // The graph look at level (TrayGraphLevel).
  virtual void DrawGraph(int level) = 0;
  // The number look from the prepared digit strip.
  virtual void DrawNumber(const DigitCells& cells) = 0;
  // Makes the icon from the surface (white transparent) and sets it in the
  // tray; when no icon can be made the tray keeps the previous one. False
  // when the tray did not get the new icon (none made, or the shell refused
  // or did not answer).
  virtual bool ShowSurfaceIcon() = 0;
};

// The tray tick's drawing: usage in the look of "TrayNum", then the icon.
// A tick that would show what the icon shows already (the same look at the
// same level or digits, in the same colours) draws and sends nothing: the
// shell redraws the tray for every icon it is sent. An icon the tray did not
// get is sent again by the next tick, whatever it shows.
class TrayCpuIcon {
 public:
  explicit TrayCpuIcon(TrayIconSurface& surface) : surface_(surface) {}
  void SetTrayType(TrayType type) {
    type_ = type;
    Invalidate();
  }
  TrayType tray_type() const { return type_; }
  // The colours changed, or the icon shows something else now (the
  // program's own picture): the next tick draws whatever it shows.
  void Invalidate() { shown_valid_ = false; }
  // "Disabled" leaves the icon alone (the program's own icon stays).
  void DrawUsage(int usage);

 private:
  // What the icon shows: the graph's level, or the digit cells.
  struct Shown {
    TrayType type = TrayType::kGraph;
    int level = -1;
    DigitCells cells;
    bool operator==(const Shown& o) const {
      return type == o.type && level == o.level && cells == o.cells;
    }
  };

  TrayIconSurface& surface_;
  TrayType type_ = TrayType::kGraph;
  Shown shown_;
  bool shown_valid_ = false;
};

}  // namespace morv::mainwindow
