// ToolBar model: layout, properties, pointer rules, saved designs.
#include "controls/toolbar.h"

#include <gtest/gtest.h>

namespace morv::controls {
namespace {

ToolBarModel WithButtons(int n) {
  ToolBarModel m;
  for (int k = 1; k < n; ++k) m.AddButton();
  m.SetCurrentImage(0);
  m.SetReady();
  return m;
}

TEST(ToolBarLayout, ButtonPositionsAndSeparators) {
  struct Case {
    bool size24, horizontal;
    std::vector<int> starts;  // x (horizontal) or y (vertical) of buttons 0..2
    int size;
  };
  const Case cases[] = {
      {true, true, {4, 38, 72}, 29},
      {false, true, {4, 33, 62}, 21},
      {false, false, {4, 33, 62}, 21},
  };
  for (const Case& c : cases) {
    ToolBarModel m = WithButtons(3);
    m.SetSize24(c.size24);
    m.SetHorizontal(c.horizontal);
    const ToolBarLayout l = m.Layout(120, 35);
    ASSERT_EQ(l.buttons.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      const ToolRect& r = l.buttons[static_cast<size_t>(k)];
      EXPECT_EQ(c.horizontal ? r.left : r.top, c.starts[static_cast<size_t>(k)]) << k;
      EXPECT_EQ(c.horizontal ? r.top : r.left, 3);
      EXPECT_EQ(r.right - r.left, c.size);
      EXPECT_EQ(r.bottom - r.top, c.size);
    }
    EXPECT_TRUE(l.separators.empty());
  }
  // separators after button 0: horizontal 24 at p + 34, 16 at p + 24, vertical 16 at p + 26
  ToolBarModel m = WithButtons(2);
  m.SetSeperator(true);
  EXPECT_EQ(m.Layout(200, 35).separators, (std::vector<ToolRect>{{35, 2, 37, 33}}));
  m.SetSize24(false);
  EXPECT_EQ(m.Layout(200, 35).separators, (std::vector<ToolRect>{{25, 2, 27, 33}}));
  m.SetHorizontal(false);
  EXPECT_EQ(m.Layout(27, 200).separators, (std::vector<ToolRect>{{3, 27, 25, 29}}));
  // the gap stays clear of both neighbours
  const auto l = m.Layout(27, 200);
  EXPECT_GE(l.separators[0].top, l.buttons[0].bottom);
  EXPECT_LE(l.separators[0].bottom, l.buttons[1].top);
}

TEST(ToolBarModel, PropertiesClampAndIgnoreIndexesOutsideTheButtons) {
  ToolBarModel m;
  EXPECT_EQ(m.image_count(), 1);
  m.SetImage(110);
  m.SetMaskColor(0xFF00FF);
  m.SetImage(111);  // a new image resets the mask to white
  EXPECT_EQ(m.MaskColor(), 0xFFFFFFu);
  m.AddButton();
  m.AddButton();
  m.SetCurrentImage(-5);
  EXPECT_EQ(m.current_image(), 0);
  m.SetCurrentImage(99);
  EXPECT_EQ(m.current_image(), 2);
  EXPECT_FALSE(m.EnableButton(0, false));  // button 0 is never acted on
  EXPECT_TRUE(m.button(0).enabled);
  EXPECT_FALSE(m.EnableButton(3, false));
  EXPECT_TRUE(m.EnableButton(2, false));
  EXPECT_FALSE(m.button(2).enabled);
  EXPECT_FALSE(m.SetChecked(7, true));
  EXPECT_FALSE(m.IsChecked(-1));
  EXPECT_TRUE(m.SetChecked(1, true));
  EXPECT_TRUE(m.IsChecked(1));
}

TEST(ToolBarModel, ClickRules) {
  ToolBarModel m = WithButtons(3);
  m.SetCurrentImage(1);
  m.SetCheckBox(true);
  // hover: capture, hot, MouseOver once; later moves inside raise nothing more
  ToolEffects e = m.Move(1, 5, 5, 29, 29, false, false);
  EXPECT_EQ(e.capture, CaptureOp::kTake);
  EXPECT_EQ(e.paint, ToolPaint::kHot);
  EXPECT_TRUE(e.mouse_over);
  EXPECT_FALSE(m.Move(1, 6, 6, 29, 29, false, true).mouse_over);
  // check button clicked twice goes down and up
  EXPECT_EQ(m.LeftDown(1).paint, ToolPaint::kPressed);
  e = m.LeftUp(1, 5, 5, 29, 29);
  EXPECT_TRUE(e.click);
  EXPECT_TRUE(e.repaint_all);
  EXPECT_TRUE(m.IsChecked(1));
  EXPECT_EQ(m.Look(1, ToolPaint::kHot).background, ToolBackground::kDownGradient);
  m.LeftDown(1);
  EXPECT_TRUE(m.LeftUp(1, 5, 5, 29, 29).click);
  EXPECT_FALSE(m.IsChecked(1));
  // a double-click counts once: its second press is ignored
  m.LeftDown(0);
  EXPECT_TRUE(m.LeftUp(0, 5, 5, 29, 29).click);
  m.DoubleClick(0);
  EXPECT_FALSE(m.LeftUp(0, 5, 5, 29, 29).click);
  // press, move off, release: plain repaint, no click
  m.LeftDown(0);
  e = m.Move(0, 40, 5, 29, 29, true, true);
  EXPECT_EQ(e.capture, CaptureOp::kRelease);
  EXPECT_TRUE(e.leave);
  EXPECT_EQ(e.paint, ToolPaint::kPlain);
  EXPECT_FALSE(m.LeftUp(0, 5, 5, 29, 29).click);
  // release outside without moving off first: no click
  m.LeftDown(2);
  EXPECT_FALSE(m.LeftUp(2, 5, 29, 29, 29).click);
  // a plain button never keeps the down look
  EXPECT_FALSE(m.IsChecked(0));
  EXPECT_EQ(m.Look(0, ToolPaint::kPlain).edge, ToolEdge::kNone);
  // a disabled button gets the grey image and no hover
  m.EnableButton(2, false);
  EXPECT_TRUE(m.Look(2, ToolPaint::kHot).grey_image);
  EXPECT_FALSE(m.Move(2, 5, 5, 29, 29, false, false).mouse_over);
  EXPECT_FALSE(m.LeftDown(2).repaint_button);
  EXPECT_FALSE(m.LeftUp(2, 5, 5, 29, 29).click);
}

TEST(ToolBarModel, PressedLookWithTransparencyShowsTheStripShifted) {
  ToolBarModel m = WithButtons(1);
  EXPECT_EQ(m.Look(0, ToolPaint::kPressed).background, ToolBackground::kBackColor);
  EXPECT_EQ(m.Look(0, ToolPaint::kPressed).image_offset, 3);
  m.SetTransparency(true);
  EXPECT_EQ(m.Look(0, ToolPaint::kPressed).background, ToolBackground::kStripShifted);
  EXPECT_EQ(m.Look(0, ToolPaint::kPlain).background, ToolBackground::kStrip);
  EXPECT_EQ(m.Look(0, ToolPaint::kPlain).down_grey, 0xC0C0C0u);
}

TEST(GreyImage, NearestGreyMaskAndBlackSeeThrough) {
  const std::vector<uint32_t> in = {0xFF00FF, 0x000000, 0x102030, 0xFFFFFF,
                                    0x010000, 0x020000, 0xFF0000};
  const std::vector<uint32_t> want = {kSeeThrough, kSeeThrough, 0x202020, 0xFFFFFF,
                                      kSeeThrough,  // mean 1/3 rounds to black
                                      0x010101,    0x555555};
  EXPECT_EQ(GreyImage(in, 0xFF00FF), want);
  // with a white mask, white is see-through and magenta is a grey
  EXPECT_EQ(GreyImage({0xFFFFFF, 0xFF00FF}, 0xFFFFFF),
            (std::vector<uint32_t>{kSeeThrough, 0xAAAAAA}));
}

TEST(ToolBarDesigns, TheTwoInstancesRoundTripThroughTheirSavedDesigns) {
  std::array<int, 12> p1{};
  for (int k = 0; k < 12; ++k) p1[static_cast<size_t>(k)] = 110 + k;
  ToolBarModel t1;
  t1.Load(ToolBar1Design(p1));
  EXPECT_TRUE(t1.ready());
  EXPECT_TRUE(t1.transparency());
  EXPECT_TRUE(t1.horizontal());
  EXPECT_TRUE(t1.size24());
  ASSERT_EQ(t1.image_count(), 12);
  std::string checks, seps, magenta;
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(t1.button(k).image, 110 + k);
    if (t1.button(k).check) checks += std::to_string(k) + " ";
    if (t1.button(k).separator) seps += std::to_string(k) + " ";
    if (t1.button(k).mask == 0xFF00FF) magenta += std::to_string(k) + " ";
  }
  EXPECT_EQ(checks, "1 6 7 11 ");
  EXPECT_EQ(seps, "1 2 7 8 9 10 ");
  EXPECT_EQ(magenta, "1 2 7 8 10 11 ");

  ToolBarModel t2;
  t2.Load(ToolBar2Design({130, 131, 132, 133, 134, 135, 136}));
  EXPECT_EQ(t2.back_color(), 0xE0E0E0u);
  EXPECT_FALSE(t2.horizontal());
  EXPECT_FALSE(t2.size24());
  ASSERT_EQ(t2.image_count(), 7);
  checks = seps = magenta = "";
  for (int k = 0; k < 7; ++k) {
    if (t2.button(k).check) checks += std::to_string(k) + " ";
    if (t2.button(k).separator) seps += std::to_string(k) + " ";
    if (t2.button(k).mask == 0xFF00FF) magenta += std::to_string(k) + " ";
  }
  EXPECT_EQ(checks, "3 4 ");
  EXPECT_EQ(seps, "0 1 4 5 ");
  EXPECT_EQ(magenta, "1 3 4 ");

  // defaults are not stored; a damaged count is ignored
  PropertyBag bag = ToolBar2Design({1, 2, 3, 4, 5, 6, 7});
  EXPECT_FALSE(bag.Has("LeftIndent"));
  EXPECT_TRUE(bag.Has("BackColor"));
  PropertyBag bad;
  bad.WriteInt("ImageCount", 100000, 0);
  ToolBarModel t3;
  t3.Load(bad);
  EXPECT_EQ(t3.image_count(), 1);
  EXPECT_EQ(t3.back_color(), ToolBarModel::kDefaultBackColor);
}

}  // namespace
}  // namespace morv::controls
