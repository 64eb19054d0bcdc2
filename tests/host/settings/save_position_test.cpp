// Window position records: stored from the normal rectangle, restored by
// moving the window, and absent when missing or malformed.
#include "settings/save_position.h"

#include <gtest/gtest.h>

#include "settings/memory_user_registry.h"

namespace morv::settings {
namespace {

// Stands for a single window: the handle is ignored, and a test changes the fields to describe the
// window and its screen.
class FakePlacement final : public WindowPlacementApi {
 public:
  bool exists = true;
  int normal[4] = {120, 80, 1003, 525};  // left, top, right, bottom
  int moves = 0;
  PositionRecord moved_to;
  bool NormalRect(WindowHandle, int* l, int* t, int* r, int* b) override {
    // The four outputs stay untouched on failure, so a caller must look at the result before using
    // them.
    if (!exists) return false;
    *l = normal[0], *t = normal[1], *r = normal[2], *b = normal[3];
    return true;
  }
  bool MoveWindowTo(WindowHandle, int l, int t, int w, int h) override {
    ++moves;
    // These are a width and a height, while NormalRect reports right and bottom edges. As moved_to
    // keeps its last value, tests look at moves too.
    moved_to = {l, t, w, h};
    return true;
  }
  bool tool = false;
  int work_dx = 0, work_dy = 0;
  bool IsToolWindow(WindowHandle) override { return tool; }
  void WorkAreaOffset(WindowHandle, int* dx, int* dy) override { *dx = work_dx, *dy = work_dy; }
  // One 1024 x 768 screen with the taskbar at the bottom.
  std::vector<ScreenRect> work_areas = {{0, 0, 1024, 738}};
  std::vector<ScreenRect> WorkAreas() override { return work_areas; }
};

class SavePositionTest : public ::testing::Test {
 protected:
  MemoryUserRegistry reg_;
  // Built from reg_, which therefore has to be declared first: members are constructed in the
  // order of declaration.
  SettingsStore store_{reg_, "Software\\MorvaneTests"};
  FakePlacement win_;
};

TEST_F(SavePositionTest, SavesTheNormalRectangleAndRestoresIt) {
  SaveWindowPos(store_, win_, 1, key::Form1Pos);
  // Edges become a size in the record: 1003 - 120 = 883 and 525 - 80 = 445.
  EXPECT_EQ(store_.ReadSetting(key::Form1Pos, ""), "120,80,883,445");
  EXPECT_TRUE(RestoreWindowPos(store_, win_, 1, key::Form1Pos));
  EXPECT_EQ(win_.moves, 1);
  EXPECT_EQ(win_.moved_to, (PositionRecord{120, 80, 883, 445}));
  // Nothing was saved under this key, so the call reports false and the move count stays at 1.
  EXPECT_FALSE(RestoreWindowPos(store_, win_, 1, key::FrmColorMeterPos)) << "other window's key";
  EXPECT_EQ(win_.moves, 1);
}

// The taskbar at the left (60 pixels) or at the top (30): the normal
// rectangle is relative to the work area, the move is in screen pixels.
TEST_F(SavePositionTest, RestoringAddsTheWorkAreaOffsetExceptForToolWindows) {
  struct Case {
    bool tool;
    int dx, dy;
    PositionRecord moved;
  } cases[] = {
      {false, 60, 0, {180, 80, 883, 445}},
      {false, 0, 30, {120, 110, 883, 445}},
      {false, 0, 0, {120, 80, 883, 445}},
      {true, 60, 0, {120, 80, 883, 445}},  // a tool window's rectangle is in screen pixels
  };
  for (const Case& c : cases) {
    win_.tool = c.tool;
    win_.work_dx = c.dx;
    win_.work_dy = c.dy;
    SaveWindowPos(store_, win_, 1, key::Form1Pos);
    // Saving must not add the offset. Only the restore does: with 60 at the left, 120 is stored
    // and 120 + 60 = 180 is the move. Adding it in both places would shift the window at each
    // round trip.
    EXPECT_EQ(store_.ReadSetting(key::Form1Pos, ""), "120,80,883,445") << "stored as before";
    ASSERT_TRUE(RestoreWindowPos(store_, win_, 1, key::Form1Pos));
    EXPECT_EQ(win_.moved_to, c.moved) << c.dx << "," << c.dy << (c.tool ? " tool" : "");
  }
}

TEST_F(SavePositionTest, AGoneWindowOverwritesNoStoredPosition) {
  SaveWindowPos(store_, win_, 1, key::FrmColorMeterPos);
  win_.exists = false;
  // NormalRect now fails and leaves its outputs alone, so a save that went on would store numbers
  // that did not come from the window.
  SaveWindowPos(store_, win_, 1, key::FrmColorMeterPos);
  EXPECT_EQ(store_.ReadSetting(key::FrmColorMeterPos, ""), "120,80,883,445");
}

TEST_F(SavePositionTest, MissingOrMalformedRecordsLeaveTheWindowAlone) {
  // In turn: no text, three numbers, four fields that are not numbers, and a trailing comma with
  // an empty fourth field.
  for (const char* stored : {"", "120,80,883", "a,b,c,d", "120,80,883,"}) {
    store_.WriteSetting(key::Form1Pos, stored);
    EXPECT_FALSE(RestoreWindowPos(store_, win_, 1, key::Form1Pos)) << '"' << stored << '"';
  }
  // A removed record is a different case from the empty text tried above.
  store_.RemoveSetting(key::Form1Pos);
  EXPECT_FALSE(RestoreWindowPos(store_, win_, 1, key::Form1Pos));
  // One count at the end covers all five refused restores.
  EXPECT_EQ(win_.moves, 0);
}

}  // namespace
}  // namespace morv::settings

namespace morv::settings {
namespace {

// UsablePlace takes the screens as an argument, so monitor layouts can be tried without a window
// or a store.
TEST(ScreenPlaceTest, APlaceIsUsableWhenItsTitleStripCanBeGrabbed) {
  // Two monitors: the primary 1024 x 738 work area, a second one right of it.
  const std::vector<ScreenRect> two = {{0, 0, 1024, 738}, {1024, -200, 2304, 824}};
  const std::vector<ScreenRect> one = {two[0]};
  struct Case {
    const char* what;
    int left, top, width, height;
    // The rows refer to the vectors above. The {} in the last row makes a temporary, which lives
    // as long as the array because the braces initialise an aggregate.
    const std::vector<ScreenRect>& areas;
    bool usable;
  } cases[] = {
      {"inside", 120, 80, 883, 445, one, true},
      {"the stored default", 70, 146, 883, 445, one, true},
      {"far off every screen", -100000, -100000, 883, 445, one, false},
      {"on the second monitor", 1500, 100, 883, 445, two, true},
      {"second monitor gone", 1500, 100, 883, 445, one, false},
      {"40 pixels of the strip on screen", -843, 10, 883, 445, one, true},
      {"39 pixels of the strip on screen", -844, 10, 883, 445, one, false},
      {"title strip above the screen", 100, -15, 883, 445, one, false},
      {"title strip 8 pixels into the screen", 100, -12, 883, 445, one, true},
      {"title strip below the work area", 100, 735, 883, 445, one, false},
      {"zero size", 120, 80, 0, 0, one, false},
      {"negative size", 120, 80, -883, -445, one, false},
      {"below the minimum width", 120, 80, 219, 445, one, false},
      {"below the minimum height", 120, 80, 883, 149, one, false},
      {"the minimum", 120, 80, 220, 150, one, true},
      {"sums beyond int", 2147483647, 2147483647, 2147483647, 2147483647, one, false},
      {"no monitor listed", 120, 80, 883, 445, {}, false},
  };
  for (const Case& c : cases) {
    // The smallest size is 220 by 150, so 219 or 149 fails. Across, -843 + 883 leaves 40 pixels on
    // screen and passes, while -844 leaves 39 and fails. Down, a top of 735 leaves only 3 rows
    // above the work area's end at 738. The row with the largest int values needs sums in a wider
    // type or a check made before adding.
    EXPECT_EQ(UsablePlace(c.left, c.top, c.width, c.height, 220, 150, c.areas), c.usable) << c.what;
  }
  // A window narrower than the grip is grabbed by its whole strip.
  EXPECT_TRUE(UsablePlace(0, 0, 30, 30, 0, 0, one));
  // All 30 pixels are needed here, and a left of -1 leaves 29.
  EXPECT_FALSE(UsablePlace(-1, 0, 30, 30, 0, 0, one));
}

// Runs the same rules through the stored record and the restore. The meter's 115 by 108 at 900,620
// ends at 1015 and 728, inside the 1024 by 738 work area.
TEST_F(SavePositionTest, ARecordOffEveryScreenOrTooSmallIsNotRestored) {
  struct Case {
    const char* record;
    const PositionKey& key;
    bool restored;
  } cases[] = {
      {"-100000,-100000,883,445", key::Form1Pos, false},
      {"120,80,0,0", key::Form1Pos, false},
      {"120,80,-5,445", key::Form1Pos, false},
      {"120,80,100,100", key::Form1Pos, false},
      {"2147483647,2147483647,2147483647,2147483647", key::Form1Pos, false},
      {"120,80,883,445", key::Form1Pos, true},
      {"900,620,0,0", key::FrmColorMeterPos, false},
      {"900,620,115,108", key::FrmColorMeterPos, true},
  };
  for (const Case& c : cases) {
    store_.WriteSetting(c.key, c.record);
    // The rows share one fixture, so the count starts again for each of them.
    win_.moves = 0;
    EXPECT_EQ(RestoreWindowPos(store_, win_, 1, c.key), c.restored) << c.record;
    // A refused record must not move the window at all, not even to a corrected place.
    EXPECT_EQ(win_.moves, c.restored ? 1 : 0) << c.record;
  }
  // The offset of a taskbar at the top cannot overflow a record at the edge.
  win_.work_dy = 30;
  store_.WriteSetting(key::Form1Pos, "0,2147483647,883,445");
  EXPECT_FALSE(RestoreWindowPos(store_, win_, 1, key::Form1Pos));
}

}  // namespace
}  // namespace morv::settings
