/*
 * Tests how an icon becomes a 16 by 16 bitmap file in the cache folder, and who keeps its handle.
 * The fake shell counts its calls and holds the handles not yet destroyed, so a second rendering
 * or a leaked handle shows up as a wrong number.
 */
#include "mainwindow/process_list/icon_cache.h"

#include <gtest/gtest.h>

#include "process_panel_fixture.h"

namespace morv::mainwindow::testing {
namespace {

class IconCacheTest : public ::testing::Test, public PanelFixture {};

TEST_F(IconCacheTest, BitmapFileIsSixteenBySixteenTwentyFourBit) {
  std::vector<uint32_t> px(256, 0x102030);
  px[0] = 0xAABBCC;  // top-left: last row of the file
  const std::string bmp = EncodeIconBitmap(px);
  ASSERT_EQ(bmp.size(), 54u + 16 * 16 * 3);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24);
  // Rows are stored bottom up, 16 * 3 = 48 bytes each without padding, so the top row is the
  // sixteenth and starts at 54 + 720 = 774. Blue comes first in each pixel.
  const size_t top_left = 54 + 15 * 48;
  EXPECT_EQ(static_cast<unsigned char>(bmp[top_left]), 0xCC);
  EXPECT_EQ(static_cast<unsigned char>(bmp[top_left + 2]), 0xAA);
  EXPECT_EQ(EncodeIconBitmap(std::vector<uint32_t>(10)), "");
}

TEST_F(IconCacheTest, FavoriteIconFileWrittenOnceAndTheIconKept) {
  const IconHandle a = icons.CacheFavoriteIcon("C:\\Tools\\App.exe");
  EXPECT_NE(a, 0u);
  EXPECT_TRUE(fs.Has("C:\\Morv\\Cache\\App.exe.bmp"));
  // The cache goes by file name without regard to case, so another folder still gives the same
  // handle.
  EXPECT_EQ(icons.CacheFavoriteIcon("D:\\x\\app.exe"), a);
  EXPECT_EQ(shell.renders, 1);
  // Only the table's icon is still alive: the one drawn into the file is gone.
  EXPECT_EQ(shell.live.size(), 1u);

  shell.small_icons["none.exe"] = 0;
  shell.generic = false;
  EXPECT_EQ(icons.CacheFavoriteIcon("C:\\none.exe"), 0u);
  EXPECT_FALSE(fs.Has("C:\\Morv\\Cache\\none.exe.bmp"));
}

TEST_F(IconCacheTest, FilterIconFromTheFixedUpPath) {
  pa.SetSystemFacts("C:\\WINDOWS\\", 3);
  icons.CacheFilterIcon("\\??\\\\SystemRoot\\System32\\csrss.exe");
  EXPECT_TRUE(fs.Has("C:\\Morv\\Cache\\Filters\\csrss.exe.bmp"));
  EXPECT_EQ(shell.extracts, 0);  // the generic icon of the type
  EXPECT_TRUE(shell.live.empty());
  icons.CacheFilterIcon("C:\\..");  // a name that is no plain file name
  // Still 1 from csrss.exe: the bad name is turned away before the shell is asked.
  EXPECT_EQ(shell.generics, 1);
  EXPECT_EQ(fs.written.size(), 1u);

  Add(100, "C:\\Apps\\hidden.exe");
  pa.EnumProcessIds();
  icons.CacheFilterIconForPid(100);
  EXPECT_TRUE(fs.Has("C:\\Morv\\Cache\\Filters\\hidden.exe.bmp"));
}

TEST_F(IconCacheTest, ExtractFileIconFallsBackToTheGenericIconAndIsNotKept) {
  shell.small_icons["data.exe"] = 0;
  const IconHandle h = icons.ExtractFileIcon("C:\\data.exe");
  EXPECT_NE(h, 0u);
  EXPECT_EQ(shell.generics, 1);
  EXPECT_EQ(table.Count(), 0);
  // The handle is not in the table, so the caller must destroy it.
  shell.DestroyIcon(h);
}

}  // namespace
}  // namespace morv::mainwindow::testing
