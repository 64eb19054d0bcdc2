#include "mainwindow/status/status_strip.h"

#include <gtest/gtest.h>

#include "fake_process_api.h"

namespace morv::mainwindow {
namespace {

int SixPerChar(const std::string& s) {
  return static_cast<int>(s.size()) * 6;
}

TEST(StatusStripTest, CountsAndWhereTheFavoritesGo) {
  // 40 rows listed of 45 enumerated ids (the first two are the system's).
  StatusStripTexts t = StatusStrip::Layout(40, 45, 5, 480, SixPerChar);
  EXPECT_EQ(t.processes, "Processes: 40 of 43");
  EXPECT_EQ(t.separator, "");
  EXPECT_EQ(t.favorites, "  Favorites: 5");
  EXPECT_EQ(t.favorites_x, 480);
  // The favorites list starts left of the text's end: a separator instead.
  t = StatusStrip::Layout(40, 45, 5, 300, SixPerChar);
  EXPECT_EQ(t.separator, "  |  ");
  EXPECT_EQ(t.separator_x, 19 * 6 + 255);
  EXPECT_EQ(t.favorites_x, 19 * 6 + 255 + 5 * 6);
  // A screen reader reads the texts without their spacing.
  EXPECT_EQ(StatusStripName(t), "Processes: 40 of 43, Favorites: 5");
  EXPECT_EQ(StatusStripName(StatusStripTexts{}), "");
}

TEST(StatusStripTest, MemoryMeterAndBalloons) {
  EXPECT_EQ(MemoryPercent(50, 200), 50);
  EXPECT_EQ(MemoryPercent(1000, 1000), 100);
  EXPECT_EQ(MemoryPercent(0, 100), 0);  // no usable total
  EXPECT_EQ(MemoryPercent(10, 0), 0);

  morv::testing::FakeSystemApi sys;
  sys.total_phys = 2048000ull * 1024;
  sys.avail_phys = 1024050ull * 1024;
  StatusStrip strip(sys);
  EXPECT_EQ(strip.MemoryMeterValue(), 50);
  EXPECT_EQ(strip.MemoryTipText(), "1,024,050 of 2,048,000");
  sys.memory_fails = true;
  EXPECT_EQ(strip.MemoryMeterValue(), 0);
  EXPECT_EQ(strip.MemoryTipText(), " of ");
}

}  // namespace
}  // namespace morv::mainwindow
