// GradColorChk, ProgressBar and HorizSlider models.
#include "controls/small_controls.h"

#include <gtest/gtest.h>

namespace morv::controls {
namespace {

TEST(GradColorChkModel, LooksByValueAndEnabledState) {
  struct Case {
    int value;
    bool enabled;
    Color top, bottom;
    bool mark;
    Color caption;
  };
  const Case cases[] = {
      {0, true, 0x8080FF, 0x000080, false, 0x000000},  // unchecked: red
      {1, true, 0x80FF80, 0x008000, true, 0x000000},   // checked: green with the X
      {2, true, 0x80FF80, 0x008000, false, 0x000000},  // any non-zero paints green, only 1 marks
      {-1, true, 0x80FF80, 0x008000, false, 0x000000},
  };
  for (const Case& c : cases) {
    GradColorChkModel m;
    m.SetEnabled(c.enabled);
    m.SetValue(c.value);
    const CheckLook l = m.Look(false);
    EXPECT_EQ(l.box_top, c.top) << c.value;
    EXPECT_EQ(l.box_bottom, c.bottom) << c.value;
    EXPECT_EQ(l.mark, c.mark) << c.value;
    EXPECT_EQ(l.caption_color, c.caption) << c.value;
  }
  // disabling a checked box clears it: grey box, grey caption, no mark
  GradColorChkModel m;
  m.SetValue(1);
  m.SetEnabled(false);
  EXPECT_EQ(m.value(), 0);
  const CheckLook l = m.Look(false);
  EXPECT_EQ(l.box_top, 0xE0E0E0u);
  EXPECT_EQ(l.box_bottom, 0x404040u);
  EXPECT_FALSE(l.mark);
  EXPECT_EQ(l.caption_color, 0x808080u);
  EXPECT_EQ(GradColorChkModel::WidthForCaption(30), 46);

  // A badge: the number instead of the "X", dark on green, white on red
  // and grey.
  GradColorChkModel badge;
  badge.SetBadge(true);
  badge.SetValue(1);
  EXPECT_FALSE(badge.Look(false).mark);
  EXPECT_EQ(badge.Look(false).digit_color, 0x000000u);
  badge.SetValue(0);
  EXPECT_EQ(badge.Look(false).digit_color, 0xFFFFFFu);
  badge.SetEnabled(false);
  EXPECT_EQ(badge.Look(false).digit_color, 0xFFFFFFu);
}

TEST(GradColorChkModel, HoverCaptureAndClickToggle) {
  GradColorChkModel m;
  auto e = m.Move(3, 3, 40, 13, false);
  EXPECT_EQ(e.capture, CaptureOp::kTake);
  EXPECT_EQ(e.draw, CheckDraw::kHover);
  EXPECT_TRUE(e.mouse_over);
  e = m.Move(5, 5, 40, 13, true);
  EXPECT_EQ(e.draw, CheckDraw::kNone);
  EXPECT_TRUE(e.mouse_over);
  e = m.Move(41, 5, 40, 13, true);
  EXPECT_EQ(e.capture, CaptureOp::kRelease);
  EXPECT_EQ(e.draw, CheckDraw::kPlain);
  EXPECT_TRUE(e.mouse_over);

  m.SetValue(2);
  e = m.LeftUp(5, 5, 40, 13);
  EXPECT_TRUE(e.click);
  EXPECT_EQ(m.value(), 1);  // 2 -> 1, not 0
  m.LeftUp(5, 5, 40, 13);
  EXPECT_EQ(m.value(), 0);
  // a release outside (x == w is outside here) changes nothing
  e = m.LeftUp(40, 5, 40, 13);
  EXPECT_FALSE(e.click);
  EXPECT_EQ(m.value(), 0);
}

TEST(ComputeMeter, BarsEndsAndText) {
  const MeterBand bg{0, 100, 0x808080, 0xFFFFFF};
  const MeterBand green95{0, 95, 0x008000, 0x80FF80};
  struct Case {
    int v, w;
    bool tri;
    std::string text;
    std::vector<MeterBand> bands;
  };
  const Case cases[] = {
      {95,
       100,
       true,
       "CPU: 95 %",
       {bg, green95, {80, 95, 0x0080FF, 0x00FFFF}, {90, 95, 0x000080, 0x0000FF}}},
      {95, 100, false, "CPU: 95 %", {bg, green95}},
      {0, 100, true, "CPU: 00 %", {bg}},
      {5, 100, true, "CPU: 05 %", {bg, {0, 5, 0x008000, 0x80FF80}}},
      {85, 100, true, "CPU: 85 %", {bg, {0, 85, 0x008000, 0x80FF80}, {80, 85, 0x0080FF, 0x00FFFF}}},
      // 150 wide: 1.5 pixels per percent, 45 * 1.5 = 67.5 rounds to even 68
      {45, 150, true, "CPU: 45 %", {{0, 150, 0x808080, 0xFFFFFF}, {0, 68, 0x008000, 0x80FF80}}},
      // above 100 the bar is longer than the control (the view cuts it)
      {120, 100, false, "CPU: 120 %", {bg, {0, 120, 0x008000, 0x80FF80}}},
  };
  for (const Case& c : cases) {
    const MeterPicture p = ComputeMeter(c.v, c.w, c.tri, "CPU: ");
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(p.bands, c.bands) << c.v;
  }
  EXPECT_EQ(FormatTwoDigits(7), "07");
  EXPECT_EQ(FormatTwoDigits(100), "100");
  EXPECT_EQ(FormatTwoDigits(-3), "-03");
}

TEST(HorizSliderModel, SetValueRaisesNothingAndTheLastReportedRuleHolds) {
  HorizSliderModel s;
  s.Resize(131);
  s.SetValue(0);
  EXPECT_DOUBLE_EQ(s.travel(), 115);
  s.SetValue(255);
  EXPECT_DOUBLE_EQ(s.thumb_left(), 115);
  EXPECT_EQ(s.last_reported(), 0);
  // one move to the far left: value 0 equals the last reported 0, no event
  s.ThumbPress(8);
  EXPECT_FALSE(s.ThumbMove(8 - 200));
  EXPECT_DOUBLE_EQ(s.thumb_left(), 0);
  EXPECT_EQ(s.value(), 0);
  // moving right in steps raises at every change of the computed value
  EXPECT_TRUE(s.ThumbMove(8 + 1));  // left 1 -> 2.2 -> 2
  EXPECT_EQ(s.value(), 2);
  EXPECT_FALSE(s.ThumbMove(8));       // same place, same value
  EXPECT_TRUE(s.ThumbMove(8 + 200));  // past the right end: travel
  EXPECT_DOUBLE_EQ(s.thumb_left(), 115);
  EXPECT_EQ(s.value(), 255);
  s.ThumbRelease();
  EXPECT_FALSE(s.ThumbMove(0));  // not dragging: nothing
  s.SetValue(999);
  EXPECT_EQ(s.value(), 255);
  s.SetValue(-4);
  EXPECT_EQ(s.value(), 0);
}

TEST(HorizSliderModel, GlideGoesPixelByPixelAndStopsOnRelease) {
  HorizSliderModel s;
  s.Resize(131);
  s.SetValue(0);
  // press at the right end: target 130 - 8 = 122, clamped to travel 115
  ASSERT_TRUE(s.BeginGlide(130));
  int steps = 0, events = 0;
  double prev = -1;
  for (;;) {
    const auto r = s.GlideStep();
    ++steps;
    EXPECT_LE(s.thumb_left() - prev, 1.0);
    prev = s.thumb_left();
    if (r.value_changed) ++events;
    if (r.done) break;
  }
  EXPECT_EQ(steps, 116);   // 0..115, both included
  EXPECT_EQ(events, 115);  // every pixel changes the value (255 / 115 > 1)
  EXPECT_EQ(s.value(), 255);
  EXPECT_FALSE(s.gliding());
  // a press where the thumb already is does nothing
  EXPECT_FALSE(s.BeginGlide(115 + 8));
  // back to the left, released halfway
  ASSERT_TRUE(s.BeginGlide(0));
  for (int i = 0; i < 50; ++i) s.GlideStep();
  s.TrackRelease();
  EXPECT_TRUE(s.stop());
  s.EndGlide();
  EXPECT_DOUBLE_EQ(s.thumb_left(), 115 - 49);
  // a new press clears stop
  EXPECT_TRUE(s.BeginGlide(8));
  EXPECT_FALSE(s.stop());
}

}  // namespace
}  // namespace morv::controls
