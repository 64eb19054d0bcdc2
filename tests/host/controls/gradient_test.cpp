// GradientFillRect's band arithmetic and the shared colour helpers.
#include "controls/gradient.h"

#include <gtest/gtest.h>

#include "controls/colors.h"

namespace morv::controls {
namespace {

constexpr Color kA = 0x00FF0000, kB = 0x000000FF;

TEST(GradientBands, CutsIntoBandsPlusOneAndSwapsColoursAfterEachBand) {
  struct Case {
    int width, height;
    GradientDirection dir;
    int flag, bands;
    std::vector<GradientBand> want;
  };
  const Case cases[] = {
      // one plain vertical gradient, first colour at the top
      {10, 20, GradientDirection::kTopToBottom, 1, 0, {{5, 7, 15, 27, kA, kB}}},
      // flag 0 puts the colours the other way round
      {10, 20, GradientDirection::kTopToBottom, 0, 0, {{5, 7, 15, 27, kB, kA}}},
      // two mirrored bands: first colour at both edges, second along the middle
      {10,
       20,
       GradientDirection::kTopToBottom,
       1,
       1,
       {{5, 7, 15, 17, kA, kB}, {5, 17, 15, 27, kB, kA}}},
      // horizontal, three bands over 10 pixels: 3.33 rounds to 3, 6.67 to 7
      {10,
       4,
       GradientDirection::kLeftToRight,
       1,
       2,
       {{5, 7, 8, 11, kA, kB}, {8, 7, 12, 11, kB, kA}, {12, 7, 15, 11, kA, kB}}},
      // 5 pixels in two bands: 2.5 rounds to even, 2
      {5,
       4,
       GradientDirection::kLeftToRight,
       1,
       1,
       {{5, 7, 7, 11, kA, kB}, {7, 7, 10, 11, kB, kA}}},
      // negative band counts are one band; empty rectangles draw nothing
      {4, 4, GradientDirection::kLeftToRight, 1, -3, {{5, 7, 9, 11, kA, kB}}},
      {0, 4, GradientDirection::kLeftToRight, 1, 0, {}},
      {4, -1, GradientDirection::kTopToBottom, 1, 0, {}},
  };
  for (const Case& c : cases) {
    const auto got = GradientBands(kA, kB, 5, 7, c.width, c.height, c.dir, c.flag, c.bands);
    ASSERT_EQ(got.size(), c.want.size()) << c.width << "x" << c.height << " bands " << c.bands;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].left, c.want[i].left) << i;
      EXPECT_EQ(got[i].top, c.want[i].top) << i;
      EXPECT_EQ(got[i].right, c.want[i].right) << i;
      EXPECT_EQ(got[i].bottom, c.want[i].bottom) << i;
      EXPECT_EQ(got[i].start_color, c.want[i].start_color) << i;
      EXPECT_EQ(got[i].end_color, c.want[i].end_color) << i;
    }
  }
}

TEST(GradientBands, VertexChannelIsTheByteTimes256) {
  EXPECT_EQ(VertexChannel(0), 0);
  EXPECT_EQ(VertexChannel(0x80), 0x8000);
  EXPECT_EQ(VertexChannel(255), 0xFF00);
}

TEST(Colors, ShadeClampsEachByteAndSystemReferencesAreRecognised) {
  EXPECT_EQ(ShadeResolvedColor(0x00D0A030, 48), 0x00FFD060u);
  EXPECT_EQ(ShadeResolvedColor(0x00102030, -32), 0x00000010u);
  EXPECT_EQ(ShadeResolvedColor(0xFF123456, 0), 0x00123456u);  // top byte dropped
  EXPECT_TRUE(IsSystemColorRef(0x8000000F));
  EXPECT_EQ(SystemColorIndex(0x8000000F), 15);
  EXPECT_FALSE(IsSystemColorRef(0x0000000F));
  EXPECT_FALSE(IsSystemColorRef(0x8001000F));
  EXPECT_EQ(SystemColorRef(syscolor::kButtonFace), 0x8000000Fu);
  EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 1, 2), 0x808080u);
}

}  // namespace
}  // namespace morv::controls
