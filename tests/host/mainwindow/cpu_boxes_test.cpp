#include "mainwindow/editor/cpu_boxes.h"

#include <gtest/gtest.h>

namespace morv::mainwindow {
namespace {

// Captions as Tahoma draws the numbers: 6 pixels a digit.
std::vector<int> Captions() {
  std::vector<int> w;
  for (int i = 0; i < kMaxCpuBoxes; ++i) w.push_back(i < 10 ? 6 : 12);
  return w;
}

TEST(CpuBoxes, ShownAreTheClassicEightOrOnePerCpu) {
  const struct {
    int max_cpu, shown;
  } cases[] = {{0, 8},
               {1, 8},
               {7, 8},
               {8, 9},
               {14, 15},
               {15, 16},
               {31, 32},
               {40, kMaxCpuBoxes > 32 ? 41 : 32},  // a build's CPUs, no more
               {70, kMaxCpuBoxes}};
  for (const auto& c : cases) EXPECT_EQ(CpuBoxesShown(c.max_cpu), c.shown) << c.max_cpu;
}

// The editor's boxes: the classic row up to eight, then two rows in the
// same room, captioned while the widest number fits its cell.
TEST(CpuBoxes, EditorRowsFitTheRoomOfTheClassicRow) {
  const std::vector<int> w = Captions();
  const int budget = EditorBoxBudget(w);
  ASSERT_EQ(budget, 8 * (16 + 6 + 4));
  const struct {
    int boxes, rows, columns;
    bool captions;
    int pitch;
  } cases[] = {{8, 1, 8, true, 26},   {9, 2, 5, true, 41},   {12, 2, 6, true, 34},
               {14, 2, 7, true, 29},  {15, 2, 8, false, 26}, {16, 2, 8, false, 26},
               {17, 2, 9, false, 23}, {32, 2, 16, false, 13}, {33, 4, 9, false, 23},
               {48, 4, 12, false, 17}, {64, 4, 16, false, 13}};
  for (const auto& c : cases) {
    const CpuBoxLayout l = LayoutEditorBoxes(c.boxes, w, budget);
    EXPECT_EQ(l.rows, c.rows) << c.boxes;
    EXPECT_EQ(l.columns, c.columns) << c.boxes;
    EXPECT_EQ(l.captions, c.captions) << c.boxes;
    ASSERT_EQ(l.boxes.size(), static_cast<size_t>(c.boxes));
    EXPECT_EQ(l.boxes[1].x - l.boxes[0].x, c.pitch) << c.boxes;
    for (size_t i = 0; i < l.boxes.size(); ++i) {
      const BoxRect& r = l.boxes[i];
      // Inside the room and the 40-pixel header (the row's top is at 10).
      EXPECT_GE(r.x, 0) << c.boxes << " " << i;
      EXPECT_LE(r.x + r.width, budget) << c.boxes << " " << i;
      EXPECT_GE(r.y, -10) << c.boxes << " " << i;
      EXPECT_LE(r.y + r.height, 30) << c.boxes << " " << i;
      // No two boxes overlap.
      for (size_t j = 0; j < i; ++j) {
        const BoxRect& o = l.boxes[j];
        const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height ||
                           o.y >= r.y + r.height;
        EXPECT_TRUE(apart) << c.boxes << ": " << i << " and " << j;
      }
    }
  }
  // The classic row is as it always was: boxes sized by their captions,
  // 4 pixels apart, centred on the 21-pixel row.
  const CpuBoxLayout classic = LayoutEditorBoxes(8, w, budget);
  EXPECT_EQ(classic.boxes[0], (BoxRect{0, 4, 22, 13}));
  EXPECT_EQ(classic.boxes[7], (BoxRect{7 * 26, 4, 22, 13}));
  // Two rows: CPUs 0..7 above, 8..15 below; badges 13 wide, and a pixel
  // apart when 32 share the room.
  const CpuBoxLayout two = LayoutEditorBoxes(16, w, budget);
  EXPECT_EQ(two.boxes[0], (BoxRect{0, -3, 13, 13}));
  EXPECT_EQ(two.boxes[8], (BoxRect{0, 12, 13, 13}));
  EXPECT_EQ(two.boxes[15], (BoxRect{7 * 26, 12, 13, 13}));
  const CpuBoxLayout all = LayoutEditorBoxes(32, w, budget);
  EXPECT_EQ(all.boxes[31], (BoxRect{15 * 13, 12, 12, 13}));
  // Four rows of 9-pixel badges fill the header strip beyond 32.
  const CpuBoxLayout wide = LayoutEditorBoxes(64, w, budget);
  EXPECT_EQ(wide.boxes[0], (BoxRect{0, -9, 12, 9}));
  EXPECT_EQ(wide.boxes[63], (BoxRect{15 * 13, 21, 12, 9}));
  const CpuBoxLayout nine = LayoutEditorBoxes(9, w, budget);
  EXPECT_EQ(nine.boxes[5], (BoxRect{0, 12, 22, 13}));
}

TEST(CpuBoxes, PanelColumnsOfEightBesideThePriorityOptions) {
  const struct {
    int boxes, columns;
    bool captions;
    int extra_width;
  } cases[] = {{8, 1, true, 0},   {12, 2, true, 0},  {16, 2, true, 0},  {17, 3, false, 0},
               {32, 4, false, 0}, {33, 5, false, 15}, {64, 8, false, 60}};
  for (const auto& c : cases) {
    const CpuBoxLayout l = LayoutPanelBoxes(c.boxes);
    EXPECT_EQ(l.columns, c.columns) << c.boxes;
    EXPECT_EQ(l.captions, c.captions) << c.boxes;
    EXPECT_EQ(l.extra_width, c.extra_width) << c.boxes;
    for (const BoxRect& r : l.boxes) {
      EXPECT_GE(r.x, kPanelBoxLeft);
      EXPECT_LE(r.x + r.width, kPanelBoxLeft + kPanelBoxRoom + l.extra_width) << c.boxes;
      // Above the "No Set" box, which stays below the eighth row.
      EXPECT_LE(r.y + r.height, kPanelBoxTop + 8 * kPanelBoxStep) << c.boxes;
    }
  }
  EXPECT_EQ(LayoutPanelBoxes(8).boxes[7], (BoxRect{6, 4 + 7 * 17, 60, 16}));
  EXPECT_EQ(LayoutPanelBoxes(16).boxes[9], (BoxRect{36, 4 + 17, 30, 16}));
  // Badges: 13-pixel boxes centred on their rows.
  EXPECT_EQ(LayoutPanelBoxes(32).boxes[31], (BoxRect{51, 4 + 7 * 17 + 1, 13, 13}));
  EXPECT_EQ(LayoutPanelBoxes(17).boxes[16], (BoxRect{46, 5, 13, 13}));
  EXPECT_EQ(LayoutPanelBoxes(64).boxes[63], (BoxRect{6 + 7 * 15, 4 + 7 * 17 + 1, 13, 13}));
  EXPECT_EQ(PanelBoxCaption(3, 8), "CPU 3");
  EXPECT_EQ(PanelBoxCaption(12, 15), "12");
  EXPECT_EQ(PanelBoxCaption(20, 32), "");
}

}  // namespace
}  // namespace morv::mainwindow
