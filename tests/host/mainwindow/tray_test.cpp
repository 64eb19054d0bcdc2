// The tray icon's looks, its menu and the drawing of its tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/tray/tray_looks.h"
#include "mainwindow/tray/tray_menu.h"

namespace morv::mainwindow {
namespace {

TEST(TrayIcon, GraphLevelAndFilledRows) {
  struct Case {
    int usage;
    int level;
    int first_filled;  // 31: none
  };
  const Case cases[] = {
      {0, 31, 31},   // only the frame
      {3, 30, 30},   // 31 - 0.96 rounds to 30
      {50, 17, 17},  // 15 raised to 17: rows 17 to 30
      {41, 18, 18},  // 31 - 13.12 = 17.88 -> 18, not raised
      {44, 19, 19},  // 31 - 14.08 = 16.92 -> 17, raised to 19
      {100, 1, 2},   // -1 raised to 1: rows 2 to 30
  };
  for (const Case& c : cases) {
    const int level = TrayGraphLevel(c.usage);
    EXPECT_EQ(level, c.level) << c.usage;
    int first = 31;
    for (int row = kTrayLastRow; row >= kTrayFirstRow; --row) {
      if (TrayRowFilled(row, level)) first = row;
    }
    EXPECT_EQ(first, c.first_filled) << c.usage;
  }
}

TEST(TrayIcon, DigitCells) {
  struct Case {
    int usage;
    bool hundred;
    int first;
    int second;
  };
  const Case cases[] = {{0, false, 0, 0},  {7, false, 0, 7},  {42, false, 4, 2},
                        {99, false, 9, 9}, {100, true, 0, 0}, {130, true, 0, 0}};
  for (const Case& c : cases) {
    const DigitCells cells = TrayDigitCells(c.usage);
    EXPECT_EQ(cells.hundred, c.hundred) << c.usage;
    if (!c.hundred) {
      EXPECT_EQ(cells.first, c.first) << c.usage;
      EXPECT_EQ(cells.second, c.second) << c.usage;
    }
  }
  EXPECT_EQ(DigitCellX(9), 144);
}

TEST(TrayIcon, TrayTypeFromSetting) {
  EXPECT_EQ(TrayTypeFromSetting(0), TrayType::kDisabled);
  EXPECT_EQ(TrayTypeFromSetting(3), TrayType::kNumberSmall);
  EXPECT_EQ(TrayTypeFromSetting(9), TrayType::kGraph);
  EXPECT_EQ(TrayTypeFromSetting(-1), TrayType::kGraph);
}

TEST(TrayMenu, EntriesAndStates) {
  const auto on = TrayMenuEntries(true, false);
  ASSERT_EQ(on.size(), 8u);
  const int ids[] = {1, 0, 2, 0, 4, 5, 0, 7};
  const int images[] = {7, -1, 8, -1, 9, 5, -1, 10};
  for (size_t i = 0; i < on.size(); ++i) {
    EXPECT_EQ(on[i].id, ids[i]) << i;
    EXPECT_EQ(on[i].image, images[i]) << i;
  }
  EXPECT_STREQ(on[5].text, "Show CPU Graphs");
  EXPECT_TRUE(on[0].greyed);   // Set Now while Auto Set is on
  EXPECT_TRUE(on[2].checked);  // Auto Set
  EXPECT_TRUE(on[5].greyed);   // no graph open

  const auto off = TrayMenuEntries(false, true);
  EXPECT_FALSE(off[0].greyed);
  EXPECT_FALSE(off[2].checked);
  EXPECT_FALSE(off[5].greyed);
}

struct RecordingCommands : TrayCommands {
  std::vector<std::string> calls;
  void SetFavs() override { calls.push_back("SetFavs"); }
  void ToggleAutoSet() override { calls.push_back("ToggleAutoSet"); }
  void OpenOptions() override { calls.push_back("OpenOptions"); }
  void ShowGraphWindows() override { calls.push_back("ShowGraphWindows"); }
  void Exit() override { calls.push_back("Exit"); }
};

TEST(TrayMenu, MnuTraySelRunsTheChosenCommand) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {1, {"SetFavs"}},
      {2, {"ToggleAutoSet"}},
      {4, {"OpenOptions"}},
      {5, {"ShowGraphWindows"}},
      {7, {"Exit"}},
      {0, {}},  // dismissed
      {3, {}},
  };
  for (const auto& [id, expected] : cases) {
    RecordingCommands c;
    MnuTraySel(id, c);
    EXPECT_EQ(c.calls, expected) << id;
  }
}

struct FakeSurface : TrayIconSurface {
  std::vector<std::string> calls;
  void DrawGraph(int level) override { calls.push_back("graph " + std::to_string(level)); }
  void DrawNumber(const DigitCells& c) override {
    calls.push_back(c.hundred ? "number 100"
                              : "number " + std::to_string(c.first) + std::to_string(c.second));
  }
  bool ShowSurfaceIcon() override {
    calls.push_back("icon");
    return delivered;
  }
  bool delivered = true;  // what the tray answers
};

TEST(TrayCpuIcon, DrawsTheLookThenSetsTheIcon) {
  FakeSurface s;
  TrayCpuIcon icon(s);
  icon.DrawUsage(50);
  icon.SetTrayType(TrayType::kNumberLarge);
  icon.DrawUsage(7);
  icon.SetTrayType(TrayType::kNumberSmall);
  icon.DrawUsage(100);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"graph 17", "icon", "number 07", "icon",
                                               "number 100", "icon"}));
  // Disabled: the icon is not touched.
  s.calls.clear();
  icon.SetTrayType(TrayType::kDisabled);
  icon.DrawUsage(30);
  EXPECT_TRUE(s.calls.empty());
}

// The shell redraws the tray for every icon it is sent: a tick that shows
// what the icon shows already sends nothing; a new level, new digits, a
// new look or new colours do.
TEST(TrayCpuIcon, SendsTheIconOnlyWhenWhatItShowsChanges) {
  FakeSurface s;
  TrayCpuIcon icon(s);
  icon.DrawUsage(50);
  icon.DrawUsage(50);
  icon.DrawUsage(51);  // the same level of the graph
  EXPECT_EQ(s.calls, (std::vector<std::string>{"graph 17", "icon"}));
  s.calls.clear();
  icon.DrawUsage(90);
  icon.Invalidate();  // a colour changed
  icon.DrawUsage(90);
  icon.SetTrayType(TrayType::kNumberLarge);
  icon.DrawUsage(90);
  icon.DrawUsage(90);
  icon.DrawUsage(91);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"graph 4", "icon", "graph 4", "icon", "number 90",
                                               "icon", "number 91", "icon"}));
}

// A tray that did not take the icon (the shell busy past its timeout, no
// icon made, the program's icon not in the tray yet) gets it again at the
// next tick, even when the figure stayed the same.
TEST(TrayCpuIcon, AnIconTheTrayDidNotGetIsSentAgain) {
  FakeSurface s;
  TrayCpuIcon icon(s);
  s.delivered = false;
  icon.DrawUsage(50);
  icon.DrawUsage(50);
  s.delivered = true;
  icon.DrawUsage(50);
  icon.DrawUsage(50);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"graph 17", "icon", "graph 17", "icon", "graph 17",
                                               "icon"}));
}

}  // namespace
}  // namespace morv::mainwindow
