// Window position records: stored from the normal rectangle, restored by
// moving the window, and absent when missing or malformed.
#include "settings/save_position.h"

#include <gtest/gtest.h>

#include "settings/memory_user_registry.h"

namespace morv::settings {
namespace {

class FakePlacement final : public WindowPlacementApi {
 public:
  bool exists = true;
  int normal[4] = {120, 80, 1003, 525};  // left, top, right, bottom
  int moves = 0;
  PositionRecord moved_to;
  bool NormalRect(WindowHandle, int* l, int* t, int* r, int* b) override {
    if (!exists) return false;
    *l = normal[0], *t = normal[1], *r = normal[2], *b = normal[3];
    return true;
  }
  bool MoveWindowTo(WindowHandle, int l, int t, int w, int h) override {
    ++moves;
    moved_to = {l, t, w, h};
    return true;
  }
  bool tool = false;
  int work_dx = 0, work_dy = 0;
  bool IsToolWindow(WindowHandle) override { return tool; }
  void WorkAreaOffset(WindowHandle, int* dx, int* dy) override { *dx = work_dx, *dy = work_dy; }
};

class SavePositionTest : public ::testing::Test {
 protected:
  MemoryUserRegistry reg_;
  SettingsStore store_{reg_, "Software\\MorvaneTests"};
  FakePlacement win_;
};

TEST_F(SavePositionTest, SavesTheNormalRectangleAndRestoresIt) {
  SaveWindowPos(store_, win_, 1, key::Form1Pos);
  EXPECT_EQ(store_.ReadSetting(key::Form1Pos, ""), "120,80,883,445");
  EXPECT_TRUE(RestoreWindowPos(store_, win_, 1, key::Form1Pos));
  EXPECT_EQ(win_.moves, 1);
  EXPECT_EQ(win_.moved_to, (PositionRecord{120, 80, 883, 445}));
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
    EXPECT_EQ(store_.ReadSetting(key::Form1Pos, ""), "120,80,883,445") << "stored as before";
    ASSERT_TRUE(RestoreWindowPos(store_, win_, 1, key::Form1Pos));
    EXPECT_EQ(win_.moved_to, c.moved) << c.dx << "," << c.dy << (c.tool ? " tool" : "");
  }
}

TEST_F(SavePositionTest, AGoneWindowOverwritesNoStoredPosition) {
  SaveWindowPos(store_, win_, 1, key::FrmColorMeterPos);
  win_.exists = false;
  SaveWindowPos(store_, win_, 1, key::FrmColorMeterPos);
  EXPECT_EQ(store_.ReadSetting(key::FrmColorMeterPos, ""), "120,80,883,445");
}

TEST_F(SavePositionTest, MissingOrMalformedRecordsLeaveTheWindowAlone) {
  for (const char* stored : {"", "120,80,883", "a,b,c,d", "120,80,883,"}) {
    store_.WriteSetting(key::Form1Pos, stored);
    EXPECT_FALSE(RestoreWindowPos(store_, win_, 1, key::Form1Pos)) << '"' << stored << '"';
  }
  store_.RemoveSetting(key::Form1Pos);
  EXPECT_FALSE(RestoreWindowPos(store_, win_, 1, key::Form1Pos));
  EXPECT_EQ(win_.moves, 0);
}

}  // namespace
}  // namespace morv::settings
