#include "mainwindow/editor/cpu_boxes.h"

#include <algorithm>

namespace morv::mainwindow {

int CpuBoxesShown(int max_cpu_index) {
  return std::clamp(max_cpu_index + 1, kClassicCpuBoxes, kMaxCpuBoxes);
}

namespace {
constexpr int kPanelWideColumns = 4;  // the columns the panel's room holds
constexpr int kPanelWidePitch = kPanelBoxRoom / kPanelWideColumns;
}  // namespace

namespace {

int CaptionWidth(const std::vector<int>& widths, int i) {
  return i >= 0 && static_cast<size_t>(i) < widths.size() ? widths[static_cast<size_t>(i)] : 0;
}

}  // namespace

int EditorBoxBudget(const std::vector<int>& caption_widths) {
  int w = 0;
  for (int i = 0; i < kClassicCpuBoxes; ++i)
    w += kEditorCaptionX + CaptionWidth(caption_widths, i) + kEditorClassicGap;
  return w;
}

CpuBoxLayout LayoutEditorBoxes(int boxes, const std::vector<int>& caption_widths, int budget) {
  CpuBoxLayout l;
  boxes = std::clamp(boxes, 0, kLayoutMaxBoxes);
  if (boxes <= kClassicCpuBoxes) {
    // The classic row, centred on the 21-pixel row of combo and button.
    l.rows = 1;
    l.columns = boxes;
    int x = 0;
    for (int i = 0; i < boxes; ++i) {
      const int w = kEditorCaptionX + CaptionWidth(caption_widths, i);
      l.boxes.push_back({x, (kEditorRowHeight - kEditorBoxHeight) / 2, w, kEditorBoxHeight});
      x += w + kEditorClassicGap;
    }
    return l;
  }
  // Rows of equal cells across the room, CPUs 0..columns-1 in the top row:
  // two rows of 13-pixel boxes up to 32 CPUs, four of 9-pixel badges
  // beyond; the rows centred on the 21-pixel row.
  l.rows = boxes <= 32 ? 2 : 4;
  l.columns = (boxes + l.rows - 1) / l.rows;
  const int pitch = budget / l.columns;
  int widest = 0;
  for (int i = 0; i < boxes; ++i) widest = std::max(widest, CaptionWidth(caption_widths, i));
  // A caption needs its text and one pixel before the next box.
  l.captions = l.rows == 2 && kEditorCaptionX + widest + 1 <= pitch;
  const int height = l.rows == 2 ? kEditorBoxHeight : kEditorSmallBadgeHeight;
  const int row_pitch = l.rows == 2 ? kEditorRowPitch : kEditorSmallRowPitch;
  const int top = (kEditorRowHeight - ((l.rows - 1) * row_pitch + height)) / 2;
  for (int i = 0; i < boxes; ++i) {
    const int row = i / l.columns, column = i % l.columns;
    // Badges keep a pixel between them however many share the row.
    const int w = l.captions ? kEditorCaptionX + CaptionWidth(caption_widths, i)
                             : std::min(kEditorBoxWidth, pitch - 1);
    l.boxes.push_back({column * pitch, top + row * row_pitch, w, height});
  }
  return l;
}

CpuBoxLayout LayoutPanelBoxes(int boxes) {
  CpuBoxLayout l;
  boxes = std::clamp(boxes, 0, kLayoutMaxBoxes);
  // Columns of eight, top to bottom, as the classic column runs.
  l.columns = std::max(1, (boxes + kClassicCpuBoxes - 1) / kClassicCpuBoxes);
  l.rows = std::min(boxes, kClassicCpuBoxes);
  l.captions = l.columns <= 2;
  const int pitch = l.columns <= kPanelWideColumns ? kPanelBoxRoom / l.columns : kPanelWidePitch;
  l.extra_width = std::max(0, l.columns - kPanelWideColumns) * kPanelWidePitch;
  for (int i = 0; i < boxes; ++i) {
    const int column = i / kClassicCpuBoxes, row = i % kClassicCpuBoxes;
    const int x = kPanelBoxLeft + column * pitch, y = kPanelBoxTop + row * kPanelBoxStep;
    if (l.captions)
      l.boxes.push_back({x, y, pitch, kPanelBoxHeight});
    else  // a badge, centred on its row
      l.boxes.push_back({x, y + (kPanelBoxHeight - kPanelBadgeSize) / 2, kPanelBadgeSize,
                         kPanelBadgeSize});
  }
  return l;
}

std::string PanelBoxCaption(int cpu, int boxes) {
  if (boxes <= kClassicCpuBoxes) return "CPU " + std::to_string(cpu);
  return LayoutPanelBoxes(boxes).captions ? std::to_string(cpu) : std::string();
}

}  // namespace morv::mainwindow
