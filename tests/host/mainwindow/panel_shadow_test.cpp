// The favorite options panel's drop shadow: the darkening along each edge
// and what the strips end as.
#include "mainwindow/favorites/panel_shadow.h"

#include <gtest/gtest.h>

namespace morv::mainwindow {
namespace {

TEST(PanelShadowTest, AmountsFadeInRunFullAndFadeOutAtTheLowerCorner) {
  struct Case {
    int i, p, length;
    bool corner;
    int want;
  } cases[] = {
      {1, 0, 187, true, 0},      {5, 3, 187, true, 0},          // unchanged start
      {1, 4, 187, true, -3},     {5, 7, 187, true, -60},        // fading in
      {2, 8, 187, true, -30},    {5, 182, 187, true, -75},      // full
      {1, 183, 187, true, -12},  {1, 186, 187, true, -3},       // corner fade
      {5, 185, 187, true, -30},  {4, 186, 187, true, -12},      // i + y = H + 3: drawn
      {5, 186, 187, true, 0},                                   // i + y > H + 3: left alone
      {1, 183, 166, false, 0},   {2, 4, 5, true, 0},            // bottom: no corner; tiny
      {3, 6, 8, false, 0},                                       // i + p > length
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShadowAmount(c.i, c.p, c.length, c.corner), c.want)
        << c.i << " " << c.p << " " << c.length;
}

TEST(PanelShadowTest, StripsAreDarkenedWhereTheShadowFalls) {
  ShadowStrips s;
  s.width = 166;
  s.height = 187;
  s.right.assign(static_cast<size_t>(kShadowDepth) * s.height, 0xC8C8C8);
  s.bottom.assign(static_cast<size_t>(s.width) * kShadowDepth, 0xC8C8C8);
  ShadePanelShadow(s);
  auto right = [&](int col, int y) { return s.right[static_cast<size_t>(y) * kShadowDepth + col]; };
  auto bottom = [&](int x, int row) { return s.bottom[static_cast<size_t>(row) * s.width + x]; };
  EXPECT_EQ(right(4, 0), 0xC8C8C8u);   // x = W - 1, top: unchanged
  EXPECT_EQ(right(4, 50), 0xB9B9B9u);  // i = 1: -15
  EXPECT_EQ(right(0, 50), 0x7D7D7Du);  // i = 5: -75
  EXPECT_EQ(bottom(50, 4), 0xB9B9B9u);
  EXPECT_EQ(bottom(2, 0), 0xC8C8C8u);
  EXPECT_EQ(bottom(165, 0), 0xC8C8C8u);  // beyond W - 5: the right strip's part
  // A broken strip size changes nothing.
  ShadowStrips bad = s;
  bad.right.pop_back();
  const auto before = bad.bottom;
  ShadePanelShadow(bad);
  EXPECT_EQ(bad.bottom, before);
}

}  // namespace
}  // namespace morv::mainwindow
