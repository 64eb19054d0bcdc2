// FlatTinyCombo model: opening, picking, hovering, swatches.
#include "controls/flat_combo.h"

#include <gtest/gtest.h>

namespace morv::controls {
namespace {

constexpr int kH = 13;
constexpr int kW = 80;

// A combo as hosts set it up, closed; SetOpen mimics the view's resize.
struct Combo {
  FlatTinyComboModel m;
  explicit Combo(std::vector<std::string> items) {
    m.SetRowHeight(kH);
    m.SetClientSize(kW, m.closed_height());
    for (const auto& s : items) m.AddItem(s);
    m.SelectItem(0);
  }
  void Resize(int rows) {
    m.SetClientSize(kW, m.HeightForRows(rows));
    m.SelectionRedraw(m.selected(), true);
  }
  // A release on the drop button, carried out as the view does.
  void Open() {
    const ComboEffects e = m.LeftUp(kW - 5, 5);
    if (e.resize_rows > 0) {
      Resize(e.resize_rows);
      m.Opened();
    }
  }
};

TEST(FlatTinyComboModel, OpensToAllRowsAndPicksTheRowUnderTheRelease) {
  Combo c({"Default", "Real", "High"});
  c.Open();
  EXPECT_EQ(c.m.height(), 4 * kH + 2);
  EXPECT_TRUE(c.m.IsOpen());
  EXPECT_EQ(c.m.hot_row(), -1);
  const ComboEffects e = c.m.LeftUp(20, 2 * kH + 1);
  EXPECT_TRUE(e.redraw);
  EXPECT_TRUE(e.redraw_sets_selected);
  EXPECT_EQ(e.redraw_row, 2);
  EXPECT_TRUE(e.click);
  EXPECT_EQ(e.click_index, 1);
  EXPECT_TRUE(e.show_selected);
  c.m.SelectionRedraw(e.redraw_row, true);
  EXPECT_EQ(c.m.GetIndex(), 1);
  EXPECT_EQ(c.m.SelectedText(), "Real");
}

TEST(FlatTinyComboModel, ReleasesThatPickNothing) {
  struct Case {
    int x, y;
    const char* why;
  };
  const int open_h = 4 * kH + 2;
  const Case cases[] = {
      {20, open_h - 2, "bottom 2 pixels"},
      {20, open_h - 1, "bottom pixel"},
      {20, kH, "box row"},
      {20, 3, "box row top"},
      {0, 2 * kH, "x = 0"},
      {kW + 1, 2 * kH, "right of the control"},
  };
  for (const Case& k : cases) {
    Combo c({"Default", "Real", "High"});
    c.Open();
    const ComboEffects e = c.m.LeftUp(k.x, k.y);
    EXPECT_FALSE(e.click) << k.why;
    EXPECT_TRUE(e.show_selected) << k.why;
    EXPECT_EQ(c.m.GetIndex(), 0) << k.why;
  }
  // the last pixel row that still picks: y = H - 3 picks "High"
  Combo c({"Default", "Real", "High"});
  c.Open();
  EXPECT_EQ(c.m.LeftUp(20, open_h - 3).click_index, 2);
}

TEST(FlatTinyComboModel, EmptyComboCannotOpenAndClosedReleasesElsewhereOnlyRedraw) {
  Combo empty({});
  const ComboEffects e = empty.m.LeftUp(kW - 5, 5);
  EXPECT_EQ(e.resize_rows, 1);  // N + 1 rows is the closed height
  empty.Resize(e.resize_rows);
  EXPECT_FALSE(empty.m.IsOpen());
  EXPECT_FALSE(empty.m.SelectedText().has_value());

  Combo c({"a", "b"});
  EXPECT_TRUE(c.m.LeftDown(kW - 5, 5).draw_pressed_button);
  EXPECT_FALSE(c.m.LeftDown(kW - 14, 5).draw_pressed_button);  // edge excluded
  EXPECT_FALSE(c.m.LeftDown(kW - 5, 0).draw_pressed_button);
  const ComboEffects away = c.m.LeftUp(10, 5);  // released off the button
  EXPECT_EQ(away.resize_rows, 0);
  EXPECT_TRUE(away.show_selected);
}

TEST(FlatTinyComboModel, HoverHighlightsWithoutSelectingAndOnlyOnRowChange) {
  Combo c({"Default", "Real", "High"});
  c.Open();
  ComboEffects e = c.m.Move(20, 3 * kH + 1, false);
  EXPECT_TRUE(e.redraw);
  EXPECT_FALSE(e.redraw_sets_selected);
  EXPECT_EQ(e.redraw_row, 3);
  const ComboSelectionPlan p = c.m.SelectionRedraw(e.redraw_row, false);
  EXPECT_EQ(c.m.GetIndex(), 0);  // still "Default"
  ASSERT_EQ(p.texts.size(), 4u);
  EXPECT_EQ(p.texts[0].text, "Default");  // the box row shows the selection
  EXPECT_EQ(p.texts[0].y, 1);
  EXPECT_TRUE(p.texts[3].highlighted);
  EXPECT_EQ(p.texts[3].y, 3 * kH);
  EXPECT_FALSE(p.texts[1].highlighted);
  EXPECT_FALSE(c.m.Move(25, 3 * kH + 5, false).redraw);  // same row
  EXPECT_FALSE(c.m.Move(20, kH + 1, false).redraw);      // the box row's last pixel
  EXPECT_FALSE(c.m.Move(20, 2 * kH, true).redraw);       // a button held
  // closed: MouseOver
  Combo closed({"x"});
  EXPECT_TRUE(closed.m.Move(3, 3, false).mouse_over);
  EXPECT_FALSE(closed.m.Move(3, 3, true).mouse_over);
}

TEST(FlatTinyComboModel, SwatchesAndSelectionPastTheEntries) {
  EXPECT_EQ(ComboSwatchColor("Purple"), 0xFF00FFu);
  EXPECT_EQ(ComboSwatchColor("White"), 0xFFFFFFu);
  EXPECT_EQ(ComboSwatchColor("Red"), 0x0000FFu);
  EXPECT_FALSE(ComboSwatchColor("purple").has_value());
  EXPECT_FALSE(ComboSwatchColor("Purple ").has_value());

  Combo c({"Black", "purple", "Purple"});
  c.Open();
  const ComboSelectionPlan p = c.m.SelectionRedraw(1, false);
  EXPECT_EQ(p.texts[1].swatch, 0x000000u);
  EXPECT_FALSE(p.texts[2].swatch.has_value());
  EXPECT_EQ(p.texts[3].swatch, 0xFF00FFu);

  // SelectItem beyond the entries: no text, GetIndex returns it; Clear keeps it
  Combo d({"a", "b"});
  d.m.SelectItem(5);
  EXPECT_EQ(d.m.GetIndex(), 5);
  EXPECT_FALSE(d.m.SelectedText().has_value());
  d.m.SelectItem(1);
  d.m.Clear();
  d.m.AddItem("x");
  d.m.AddItem("y");
  EXPECT_EQ(d.m.SelectedText(), "y");
}

}  // namespace
}  // namespace morv::controls
