// The pixel digits inside the CPU badges.
#include "controls/pixel_digits.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morv::controls {
namespace {

// Draws the text row by row, one line per pixel row, so that a failed comparison shows the shape
// itself.
std::string Picture(const std::string& text) {
  std::string out;
  for (int y = 0; y < kPixelDigitHeight; ++y) {
    for (int x = 0; x < PixelDigitsWidth(text); ++x) out += PixelDigitsPixel(text, x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(PixelDigits, EveryDigitIsItsOwnShapeAndTwoFitABadge) {
  std::set<std::string> shapes;
  for (char d = '0'; d <= '9'; ++d) {
    const std::string p = Picture(std::string(1, d));
    EXPECT_NE(p.find('#'), std::string::npos) << d;
    shapes.insert(p);
  }
  // Equal pictures would merge in the set, so ten entries prove that no two digits look alike.
  EXPECT_EQ(shapes.size(), 10u);
  // Two digits with a clear column between them, inside a 13-pixel box
  // with its one-pixel edge, even 12 wide.
  EXPECT_EQ(Picture("31"),
            ".##....#.\n"
            "#..#..##.\n"
            "...#...#.\n"
            ".##....#.\n"
            "...#...#.\n"
            "#..#...#.\n"
            ".##...###\n");
  // A 12-pixel box loses one column to its edge on each side, which leaves 10 for the digits.
  EXPECT_LE(PixelDigitsWidth("88"), 12 - 2);
  EXPECT_EQ(PixelDigitsWidth(""), 0);
  EXPECT_EQ(PixelDigitsWidth("CPU 7"), kPixelDigitWidth);  // letters take no room
  // Positions left of, below and right of the digit must answer false, so callers may probe
  // outside it.
  EXPECT_FALSE(PixelDigitsPixel("8", -1, 0));
  EXPECT_FALSE(PixelDigitsPixel("8", 0, kPixelDigitHeight));
  EXPECT_FALSE(PixelDigitsPixel("8", kPixelDigitWidth, 3));
}

TEST(PixelDigits, CentredInTheBoxClearOfItsEdge) {
  const struct {
    const char* text;
    int w, h, x, y;
  } cases[] = {{"7", 13, 13, 5, 3}, {"31", 13, 13, 2, 3}, {"31", 12, 13, 2, 3}, {"12", 16, 16, 4, 5}};
  // An odd remainder rounds up: 31 is 9 wide, so in a 12-pixel box 3 columns are left and x is 2.
  // It then ends before column 11, which is the edge.
  for (const auto& c : cases) {
    const PixelOrigin o = CentredPixelDigits(c.text, c.w, c.h);
    EXPECT_EQ(o.x, c.x) << c.text << " " << c.w;
    EXPECT_EQ(o.y, c.y) << c.text << " " << c.h;
    EXPECT_GE(o.x, 1);
    EXPECT_LE(o.x + PixelDigitsWidth(c.text), c.w - 1);
  }
}

}  // namespace
}  // namespace morv::controls
