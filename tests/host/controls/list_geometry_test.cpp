// Drawing arithmetic of the list control: shading factors, box styles,
// arrow glyph placement, leading numbers and extension cutting.
#include "controls/list/list_geometry.h"

#include <gtest/gtest.h>

namespace morv::controls::list {
namespace {

TEST(ListGeometry, ShadeByFactorRoundsHalfToEvenAndClamps) {
  struct Case {
    Color c;
    double f;
    Color want;
  };
  const Case cases[] = {
      {Rgb(100, 200, 250), 1.25, Rgb(125, 250, 255)},
      {Rgb(10, 30, 50), 0.35, Rgb(4, 10, 18)},  // 3.5 -> 4, 10.5 -> 10, 17.5 -> 18
      {kGridColor, 0.7, Rgb(157, 157, 157)},
      {0, 2.0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShadeByFactor(c.c, c.f), c.want) << c.f;
}

TEST(ListGeometry, BoxStylesEdgesAndOrder) {
  const Rect r{10, 20, 30, 40};
  const Color c = Rgb(100, 100, 100);
  auto edges = BoxEdges(r, 1, c);
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_EQ(edges[0].y1, 20);  // top, left, right, bottom
  EXPECT_EQ(edges[0].color, Rgb(125, 125, 125));
  EXPECT_EQ(edges[1].x1, 10);
  EXPECT_EQ(edges[2].x1, 30);
  EXPECT_EQ(edges[2].color, Rgb(35, 35, 35));
  EXPECT_EQ(edges[3].y1, 40);
  edges = BoxEdges(r, 5, c);
  ASSERT_EQ(edges.size(), 7u);
  EXPECT_EQ(edges[2].y1, 22);
  EXPECT_EQ(edges[2].color, Rgb(105, 105, 105));
  EXPECT_EQ(edges[5].y1, 22);  // column l from t+2 to b-1
  EXPECT_EQ(edges[5].y2, 39);
  edges = BoxEdges(r, 6, c);
  EXPECT_EQ(edges[3].color, 0u);  // row b-1 black
  EXPECT_EQ(edges[6].color, 0u);  // column r black
  EXPECT_EQ(BoxEdges(r, 7, c)[4].color, Rgb(110, 110, 110));
  for (int style : {0, 2, 4, 9}) EXPECT_TRUE(BoxEdges(r, style, c).empty()) << style;
}

TEST(ListGeometry, GlyphPlacement) {
  // Down glyph in a 16-pixel arrow (rows 20..35 of a bar at x 484..499).
  const auto down = GlyphPixels(Glyph::kDown, Rect{484, 20, 499, 35}, false);
  ASSERT_EQ(down.size(), 7u + 5u + 3u + 1u);
  // x0 = (15 - 7) / 2 + 484 = 488, y0 = (15 - 3) / 2 + 20 = 26; k from 1.
  EXPECT_EQ(down.front(), std::make_pair(489, 26));
  EXPECT_EQ(down.back(), std::make_pair(492, 29));
  const auto pressed = GlyphPixels(Glyph::kDown, Rect{484, 20, 499, 35}, true);
  EXPECT_EQ(pressed.front(), std::make_pair(490, 27));
  const auto left = GlyphPixels(Glyph::kLeft, Rect{0, 284, 15, 299}, false);
  EXPECT_EQ(left.front(), std::make_pair(5 + 4, 284 + 4));  // x0 = 5, y0 = 288; "0001"
}

TEST(ListGeometry, LeadingIntAndExtensions) {
  EXPECT_EQ(LeadingInt("50"), 50);
  EXPECT_EQ(LeadingInt(" 12.7 %"), 12);
  EXPECT_EQ(LeadingInt("-3x"), -3);
  EXPECT_EQ(LeadingInt("x5"), 0);
  EXPECT_EQ(LeadingInt(""), 0);
  EXPECT_EQ(LeadingInt("99999999999"), 2147483647);
  EXPECT_EQ(WithoutExtension("setup.tar.exe"), "setup.tar");
  EXPECT_EQ(WithoutExtension(".profile"), ".profile");
  EXPECT_EQ(WithoutExtension("README"), "README");
}

}  // namespace
}  // namespace morv::controls::list
