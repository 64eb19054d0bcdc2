/*
 * Checks the colour for each index from 0 to 7, the black given outside that range, and two names
 * whose positions must match the colours.
 */
#include "settings/colour_index.h"

#include <gtest/gtest.h>

namespace morv::settings {
namespace {

// Red is the low byte, as in a COLORREF: Rgb(0, 0, 255) gives 0xFF0000.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

TEST(ColourIndexTest, IndexesNameTheirColoursAndAnythingElseIsBlack) {
  struct Case {
    int index;
    uint32_t want;
  } cases[] = {
      {0, Rgb(0, 0, 0)},
      {1, Rgb(0, 0, 255)},
      {2, Rgb(0, 255, 255)},
      {3, Rgb(0, 255, 0)},
      {4, Rgb(254, 0, 254)},
      {5, Rgb(255, 0, 0)},
      {6, Rgb(254, 254, 254)},
      {7, Rgb(255, 255, 0)},
      {-1, 0},
      {8, 0},
      {32767, 0},
      {-32768, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorFromIndex(c.index), c.want) << c.index;
  EXPECT_EQ(kColourNames[4], "Purple");
  EXPECT_EQ(kColourNames[7], "Yellow");
}

}  // namespace
}  // namespace morv::settings
