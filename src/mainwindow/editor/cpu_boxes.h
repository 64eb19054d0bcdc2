// Where the CPU boxes of the affinity editor (header strip) and of the
// favorite options panel sit for a machine of n CPUs. Up to eight CPUs the
// boxes stand as they always did: one captioned row in the editor, one
// column of "CPU n" boxes in the panel. Beyond that the boxes share the
// same room (the windows keep their sizes): the editor puts them in two
// rows, the panel in columns of eight, and a box keeps its number as a
// caption beside it while every caption of the layout fits; otherwise the
// boxes are badges, 13-pixel boxes with their number inside.
// Pure geometry; no OS access.
#pragma once

#include <string>
#include <vector>

#include "process/process_types.h"

namespace morv::mainwindow {

// The layouts are made for up to this many boxes (a 64-bit program's
// CPUs): the editor in four rows of small badges beyond 32, the panel
// wider by a column of badges per eight CPUs beyond 32.
inline constexpr int kLayoutMaxBoxes = 64;
// One box per CPU the program can address: 0..31 in the 32-bit build,
// 0..63 in the 64-bit one.
inline constexpr int kMaxCpuBoxes = process::kMaxMaskCpu + 1;
static_assert(kMaxCpuBoxes <= kLayoutMaxBoxes);
// Up to this many CPUs the boxes are laid out as they always were.
inline constexpr int kClassicCpuBoxes = 8;

// The number of boxes shown for a machine whose highest CPU is
// max_cpu_index: at least the classic eight (those beyond the machine's
// CPUs stay disabled), otherwise one per CPU, at most kMaxCpuBoxes.
int CpuBoxesShown(int max_cpu_index);

struct BoxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const BoxRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

struct CpuBoxLayout {
  int rows = 0;
  int columns = 0;
  // The numbers stand beside the boxes; false: inside them (badges).
  bool captions = true;
  // The pixels the options panel grows by to the right for its columns.
  int extra_width = 0;
  std::vector<BoxRect> boxes;  // box i is CPU i
};

// --- the editor: a row 21 pixels high whose top-left is 0,0; the boxes
// are 13 high and take at most `budget` pixels from the left (the room of
// the classic row, the combo and "Invert" follow it). caption_widths[i]
// is the pixel width of box i's caption text (its number).
inline constexpr int kEditorBoxHeight = 13;
inline constexpr int kEditorBoxWidth = 13;  // a badge, where its row has room
inline constexpr int kEditorCaptionX = 16;  // a caption starts here in its box
inline constexpr int kEditorClassicGap = 4;
inline constexpr int kEditorRowHeight = 21;
inline constexpr int kEditorRowPitch = 15;  // two rows: 13 high, 2 apart
// Four rows (more than 32 CPUs): badges 9 high, a pixel apart, filling the
// 40-pixel header strip the row stands in.
inline constexpr int kEditorSmallBadgeHeight = 9;
inline constexpr int kEditorSmallRowPitch = 10;
// The room of the classic row: eight captioned boxes with their gaps.
int EditorBoxBudget(const std::vector<int>& caption_widths);
CpuBoxLayout LayoutEditorBoxes(int boxes, const std::vector<int>& caption_widths, int budget);

// --- the favorite options panel: check boxes 16 high in rows 17 apart from
// (6, 4), in the 60 pixels left of the priority options; the "No Set" box
// stays below the eighth row. Beyond four columns (32 CPUs) each further
// column adds its pitch to the panel's width (CpuBoxLayout::extra_width).
inline constexpr int kPanelBoxLeft = 6;
inline constexpr int kPanelBoxTop = 4;
inline constexpr int kPanelBoxStep = 17;
inline constexpr int kPanelBoxRoom = 60;
inline constexpr int kPanelBoxHeight = 16;
inline constexpr int kPanelBadgeSize = 13;
CpuBoxLayout LayoutPanelBoxes(int boxes);
// The caption of the panel's check box for CPU i among `boxes`: "CPU i" in
// the classic column, "i" in two columns, "" where badges stand instead.
std::string PanelBoxCaption(int cpu, int boxes);

}  // namespace morv::mainwindow
