// The icon bitmap file: a bottom-up 24-bit BMP with rows padded to four
// bytes, written in one atomic replace; refused for a bad size.
#include "favorites/bitmap_file.h"

#include <gtest/gtest.h>

#include "fake_file_system.h"

namespace morv::favorites {
namespace {

uint32_t U32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
         static_cast<uint8_t>(s[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

TEST(BitmapFileTest, BottomUpRowsOfBlueGreenRedPaddedToFourBytes) {
  // 2 x 2, top row red then green, bottom row blue then white.
  const std::string b = EncodeBmp24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  ASSERT_EQ(b.size(), 54u + 2 * 8);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(U32(b, 18), 2u);
  EXPECT_EQ(U32(b, 22), 2u);  // positive height: bottom-up
  EXPECT_EQ(static_cast<uint8_t>(b[28]), 24);
  const std::string rows = b.substr(54);
  const std::string want("\xFF\x00\x00" "\xFF\xFF\xFF" "\x00\x00"   // bottom: blue, white, pad
                         "\x00\x00\xFF" "\x00\xFF\x00" "\x00\x00",  // top: red, green, pad
                         16);
  EXPECT_EQ(rows, want);
}

TEST(BitmapFileTest, BadSizesAreRefusedAndNothingIsWritten) {
  testing::FakeFileSystem fs;
  EXPECT_TRUE(EncodeBmp24(0, 16, {}).empty());
  EXPECT_TRUE(EncodeBmp24(16, 16, std::vector<uint32_t>(255)).empty());
  EXPECT_FALSE(SaveBitmapFile(fs, "C:\\x.bmp", 16, 16, std::vector<uint32_t>(10)));
  EXPECT_EQ(fs.replaces, 0);
  EXPECT_TRUE(SaveBitmapFile(fs, "C:\\x.bmp", 16, 16, std::vector<uint32_t>(256)));
  EXPECT_EQ(fs.replaces, 1);
  EXPECT_EQ(fs.Get("C:\\x.bmp").size(), 54u + 16 * 48);
}

}  // namespace
}  // namespace morv::favorites
