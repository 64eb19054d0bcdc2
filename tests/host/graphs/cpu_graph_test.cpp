// The per-process graph's decisions: slots, samples and countdown, caption
// and plot, menu marks, the balloon's text, liveness and the close held
// back during a drag; the translucency and see-through rules.
#include "graphs/cpu_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "fake_process_api.h"
#include "graphs/graph_slots.h"
#include "graphs/group_move.h"
#include "graphs/transparency.h"

namespace morv::graphs {
namespace {

// Plays back the readings in order and then returns 0. Calls are counted even after the script has
// run out, which lets the divisor test count samples without supplying any.
struct ScriptedSampler : ProcessCpuSampler {
  std::deque<double> readings;
  int calls = 0;
  double GetCpuUsage() override {
    ++calls;
    // front() on an empty deque is undefined, so the end of the script is caught first.
    if (readings.empty()) return 0;
    const double v = readings.front();
    readings.pop_front();
    return v;
  }
};

// Places are remembered in twips, 15 to the pixel: 300 * 15 comes back as 300. When the place lies
// on none of the areas, the slot decides with 24 * slot + 16 for both coordinates, so slot 2 gives
// 64 and slot 16 gives 400. The values beyond int and the NaN must take the same way out, because
// converting them to int would be undefined.
TEST(GraphSlots, ARememberedPlaceNoMonitorShowsCascadesByTheSlot) {
  const std::vector<settings::ScreenRect> one = {{0, 0, 1024, 738}};
  // The second area begins at x = 1024, so a place at 1500 is visible with this pair and lost with
  // the single screen.
  const std::vector<settings::ScreenRect> two = {{0, 0, 1024, 738}, {1024, 0, 2048, 738}};
  struct Case {
    const char* what;
    int slot;
    double left_twips, top_twips;
    const std::vector<settings::ScreenRect>& areas;
    int left, top;
  } cases[] = {
      {"on screen", 1, 300 * 15, 200 * 15, one, 300, 200},
      {"the cascade", 3, 88 * 15, 88 * 15, one, 88, 88},
      {"on a second monitor", 2, 1500 * 15, 100 * 15, two, 1500, 100},
      {"second monitor gone", 2, 1500 * 15, 100 * 15, one, 64, 64},
      {"far off", 16, -1500000, -1500000, one, 400, 400},
      {"beyond int", 1, 1e30, 1e30, one, 40, 40},
      {"not a number", 1, std::nan(""), 0, one, 40, 40},
  };
  for (const Case& c : cases) {
    const GraphPlace p = RememberedGraphPlace(c.slot, c.left_twips, c.top_twips, c.areas);
    EXPECT_EQ(p.left, c.left) << c.what;
    EXPECT_EQ(p.top, c.top) << c.what;
  }
}

// A press has 500 ticks to become a drag: 499 after Begin is still in time, 500 is missed. The
// elapsed time has to be an unsigned difference so that it survives the wrap of the tick count:
// 0x200 - 0xFFFFFF00 is 0x300, or 768, and counts as missed, while 0xFFFFFFF0 gives only 240.
TEST(GroupMoveTest, TheMoveEndsWhenItsPressNeverBecomesADrag) {
  struct Case {
    const char* what;
    uint32_t begin;
    bool drag_started;
    uint32_t tick;
    bool missed;
  } cases[] = {
      {"within the grace", 1000, false, 1499, false},
      {"grace over, no drag", 1000, false, 1500, true},
      {"the drag runs", 1000, true, 9000, false},
      {"tick count wrapped", 0xFFFFFF00u, false, 0x200u, true},
      {"just before the wrap", 0xFFFFFF00u, false, 0xFFFFFFF0u, false},
  };
  for (const Case& c : cases) {
    GroupMove m;
    EXPECT_FALSE(m.PressMissed(c.tick)) << c.what << ": nothing begun";
    m.Begin(c.begin);
    EXPECT_TRUE(m.ShowsMoveCursor()) << c.what;
    if (c.drag_started) m.DragStarted();
    EXPECT_EQ(m.PressMissed(c.tick), c.missed) << c.what;
    m.End();
    EXPECT_FALSE(m.PressMissed(c.tick)) << c.what << ": ended";
    EXPECT_FALSE(m.ShowsMoveCursor()) << c.what;
  }
  GroupMove m;
  m.DragStarted();  // a drag without a group move is not one
  m.Begin(0);
  // 600 ticks have passed since Begin without a drag. The DragStarted that came before Begin must
  // not be carried over, or this press would never be given up.
  EXPECT_TRUE(m.PressMissed(600));
}

// Slots are numbered from 1, which leaves 0 free to mean that none is left. Take looks for the
// lowest free number, so after 2 and 9 are released they come back in that order.
TEST(GraphSlots, LowestFreeFirstAndSixteenAtMost) {
  GraphSlots slots;
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(slots.Take(), n);
  EXPECT_TRUE(slots.Full());
  EXPECT_EQ(slots.Take(), 0);
  slots.Free(2);
  slots.Free(9);
  EXPECT_EQ(slots.Take(), 2);  // closing slot 2 and opening a graph takes slot 2
  EXPECT_EQ(slots.Take(), 9);
  // Numbers outside 1 to 16 are ignored; the count of 16 below shows that no slot was released by
  // them.
  slots.Free(0);
  slots.Free(17);
  EXPECT_EQ(slots.UsedCount(), 16);
}

// The newest sample sits at index 99 and older ones move down. 7.9 is cut to 7, -1 leaves the
// history unshifted and asks for no redraw, and 250 is stored as 100.
TEST(CpuGraph, NegativeSamplesAreNotStoredNorDrawn) {
  CpuGraph g(42, "notepad.exe", 0);
  ScriptedSampler s;
  s.readings = {7.9, -1, 100, 250};
  EXPECT_TRUE(g.Tick(s, false, true, false, false).redraw);
  EXPECT_EQ(g.latest(), 7);  // the integer part
  EXPECT_FALSE(g.Tick(s, false, true, false, false).redraw);
  EXPECT_EQ(g.latest(), 7);
  // Had the negative reading been stored, the 7 would have moved here.
  EXPECT_EQ(g.history()[98], 0);
  EXPECT_TRUE(g.Tick(s, false, true, false, false).redraw);
  EXPECT_EQ(g.history()[98], 7);  // shifted towards the oldest end
  EXPECT_EQ(g.latest(), 100);
  g.Tick(s, false, true, false, false);
  EXPECT_EQ(g.latest(), 100) << "a reading above 100 is kept at 100";
}

// A divisor of n takes one sample in n ticks: 10 ticks give 10, 5 and 2 samples for 1, 2 and 5. An
// item past the last one changes nothing and asks for no timer restart.
TEST(CpuGraph, GraphTimeDivisorsSampleEveryNthTick) {
  struct Case {
    int item;
    int divisor;
    int samples_in_10_ticks;
  };
  const Case cases[] = {{0, 1, 10}, {1, 2, 5}, {2, 5, 2}};
  for (const Case& c : cases) {
    // A new graph for each case, so that no tick count from the case before shifts the sampling.
    CpuGraph g(1, "a.exe", 0);
    ScriptedSampler s;
    EXPECT_EQ(g.ChooseGraphTime(c.item), GraphAction::kRestartSampleTimer);
    EXPECT_EQ(g.sample_divisor(), c.divisor);
    for (int i = 0; i < 10; ++i) g.Tick(s, false, false, false, false);
    EXPECT_EQ(s.calls, c.samples_in_10_ticks) << c.item;
  }
  CpuGraph fresh(1, "a.exe", 0);
  EXPECT_EQ(fresh.sample_divisor(), 0);  // samples on every tick
  EXPECT_EQ(fresh.ChooseGraphTime(3), GraphAction::kNone);
}

// The caption pads the figure to two digits, and the short name is cut at the last dot, so
// "my.tool.exe" keeps its first one. In the plot y is 120 less 1.2 per percent, which puts 10 % at
// 108, and the 100 samples spread over x from 0 to 120.
TEST(CpuGraph, CaptionShortNameAndPlot) {
  EXPECT_EQ(CaptionText(7, "notepad"), "07%  notepad");
  EXPECT_EQ(CaptionText(100, "x"), "100%  x");
  EXPECT_EQ(ShortNameOf("notepad.exe"), "notepad");
  EXPECT_EQ(ShortNameOf("my.tool.exe"), "my.tool");
  EXPECT_EQ(ShortNameOf("README"), "README");

  // 0 % on the bottom grid line, 100 % on the top one, 10 % per 12 rows;
  // x from the left edge to the right edge.
  EXPECT_EQ(PlotPointOf(0, 0).y, 120);
  EXPECT_EQ(PlotPointOf(0, 100).y, 0);
  EXPECT_EQ(PlotPointOf(0, 50).y, 60);
  EXPECT_EQ(PlotPointOf(0, 10).y, 108);
  EXPECT_EQ(PlotPointOf(0, 0).x, 0);
  EXPECT_EQ(PlotPointOf(99, 0).x, 120);

  CpuGraph g(1, "idle.exe", 0);
  for (const PlotPoint& p : g.PlotNow()) EXPECT_EQ(p.y, 120);  // flat along the bottom
  EXPECT_EQ(g.Caption(), "00%  idle");
  // The caption is shown at first, so this choice turns it off. Caption() then returns an empty
  // string instead of the text.
  EXPECT_EQ(g.ChooseMenu(kMenuShowCaption), GraphAction::kNone);
  EXPECT_FALSE(g.show_caption());
  EXPECT_EQ(g.Caption(), "");
}

// Stay On Top returns the same action both ways, and the caller learns the direction from
// stay_on_top(). Edge detection asks for a move only when it is turned on, because turning it off
// gives the window no reason to move.
TEST(CpuGraph, MenuMarksAndActions) {
  CpuGraph g(1, "a.exe", 0);
  EXPECT_EQ(g.ChooseMenu(kMenuStayOnTop), GraphAction::kSetTopMost);
  EXPECT_TRUE(g.stay_on_top());
  EXPECT_EQ(g.ChooseMenu(kMenuStayOnTop), GraphAction::kSetTopMost);
  EXPECT_FALSE(g.stay_on_top());
  EXPECT_EQ(g.ChooseMenu(kMenuEdgeDetection), GraphAction::kKeepOnScreen);
  EXPECT_EQ(g.ChooseMenu(kMenuEdgeDetection), GraphAction::kNone);  // turned off
  const std::pair<int, GraphAction> rest[] = {
      {kMenuRememberPositions, GraphAction::kRememberPositions},
      {kMenuForgetPositions, GraphAction::kForgetPositions},
      {kMenuHideAll, GraphAction::kHideAll},
      {kMenuCloseAll, GraphAction::kCloseAll},
      {kMenuHide, GraphAction::kHide},
      {kMenuClose, GraphAction::kClose},
      {0, GraphAction::kNone},
      {13, GraphAction::kNone},
  };
  for (const auto& [index, action] : rest) EXPECT_EQ(g.ChooseMenu(index), action) << index;
  EXPECT_STREQ(kGraphMenuItems[kMenuClose], "Close");
  EXPECT_STREQ(kGraphTimeItems[2], "5 minutes");
}

// The title is the caption's first line, cut after 64 characters with "..." added; exactly 64 stay
// as they are. An empty first line gives "n/a" even if text follows it. The Explorer replacement
// needs both the exact program name and the exact caption.
TEST(CpuGraph, BalloonLines) {
  const std::string long_title(70, 'x');
  struct Case {
    std::string exe;
    std::string caption;
    std::string title;
  };
  const Case cases[] = {
      {"Explorer.exe", "Program Manager", "Windows Explorer"},
      {"explorer.exe", "Program Manager", "Program Manager"},  // case-sensitive
      {"a.exe", "", "n/a"},
      {"a.exe", "First\r\nSecond", "First"},
      {"a.exe", "\r\nSecond", "n/a"},
      {"a.exe", long_title, std::string(64, 'x') + "..."},
      {"a.exe", std::string(64, 'y'), std::string(64, 'y')},
  };
  for (const Case& c : cases) EXPECT_EQ(BalloonTitle(c.exe, c.caption), c.title) << c.caption;

  // Thousands are grouped by commas. Text that is empty or holds anything but digits becomes "n/a"
  // instead of a wrong number.
  const std::pair<std::string, std::string> memory[] = {
      {"0", "0K"},        {"999", "999K"},          {"1000", "1,000K"},
      {"123456", "123,456K"}, {"1234567", "1,234,567K"}, {"", "n/a"}, {"12a", "n/a"}};
  for (const auto& [kb, text] : memory) EXPECT_EQ(MemoryText(kb), text) << kb;

  EXPECT_EQ(BalloonText("n/a", "1,024K", "00:00:01:02", 42),
            "Title: n/a\r\nMemory: 1,024K\r\nUptime: 00:00:01:02\r\nPID: 42");
}

// A balloon is wanted only if the option is on and this graph has none yet. Tick drops it only if
// it belongs to this graph and the pointer has left, so another graph's balloon is not taken down.
TEST(CpuGraph, BalloonComesAndGoesWithThePointer) {
  CpuGraph g(1, "a.exe", 0);
  ScriptedSampler s;
  EXPECT_TRUE(g.WantsBalloon(true, false));
  EXPECT_FALSE(g.WantsBalloon(true, true));   // already this graph's
  EXPECT_FALSE(g.WantsBalloon(false, false));  // "CpuToolTips" off
  EXPECT_TRUE(g.Tick(s, false, true, false, true).drop_balloon);
  EXPECT_FALSE(g.Tick(s, false, true, true, true).drop_balloon);  // still inside
  EXPECT_FALSE(g.Tick(s, false, true, false, false).drop_balloon);  // not ours
}

// The key is reported only when it changes: a second tick with the pointer in the same place gives
// kNone. With the option off nothing is reported even with the pointer inside.
TEST(CpuGraph, SeeThroughTurnsSolidUnderThePointerWithinOneTick) {
  CpuGraph g(1, "a.exe", 0);
  ScriptedSampler s;
  EXPECT_EQ(g.StartLook(true), KeyChange::kSeeThrough);
  EXPECT_EQ(g.Tick(s, true, false, true, false).key, KeyChange::kOpaque);
  EXPECT_EQ(g.Tick(s, true, false, true, false).key, KeyChange::kNone);
  EXPECT_EQ(g.Tick(s, true, false, false, false).key, KeyChange::kSeeThrough);
  EXPECT_EQ(g.Tick(s, true, false, false, false).key, KeyChange::kNone);
  EXPECT_EQ(g.Tick(s, false, false, true, false).key, KeyChange::kNone);  // option off
}

// Gets the table by the real enumeration over a fake system, in the order given, since position
// matters to AliveCheck. It is returned by value, because the ProcessAccess that made it ends with
// this function.
process::ProcessIdTable TableOf(std::initializer_list<process::Pid> pids) {
  morv::testing::FakeProcessApi api;
  for (process::Pid p : pids) api.Add(p, "C:\\x.exe");
  process::ProcessAccess pa(api, process::Variant::kMain);
  pa.EnumProcessIds();
  return pa.Table();
}

TEST(CpuGraph, ClosesWhenItsProcessLeavesTheTableButNotDuringItsDrag) {
  // 0 and 4 take the first two places, which AliveCheck skips, so 42 stands where it is looked at.
  const auto with = TableOf({0, 4, 42, 77});
  const auto without = TableOf({0, 4, 77});
  const auto only_first_two = TableOf({42, 4});
  CpuGraph g(42, "a.exe", 0);
  EXPECT_FALSE(g.AliveCheck(with));
  EXPECT_TRUE(g.AliveCheck(only_first_two)) << "the first two entries are not looked at";

  g.BeginDrag();
  EXPECT_FALSE(g.AliveCheck(without)) << "held back while the drag handler runs";
  EXPECT_FALSE(g.RequestClose());
  // Two closes were held back during the drag, one from AliveCheck and one from RequestClose, yet
  // EndDrag reports a single one and then forgets it: the next call returns false.
  EXPECT_TRUE(g.EndDrag()) << "the held close comes after the drag";
  EXPECT_FALSE(g.EndDrag());
  EXPECT_TRUE(g.AliveCheck(without));

  CpuGraph h(42, "a.exe", 0);
  h.BeginDrag();
  EXPECT_FALSE(h.EndDrag()) << "a plain drag closes nothing";
}

// Alpha is 255 less the level but never under 10: level 245 gives 10 exactly, and 250 would give 5
// and is raised to 10. Without the floor, level 255 would make the window vanish altogether.
TEST(Transparency, AlphaOfTheLevel) {
  const std::pair<int, int> cases[] = {{0, 255}, {85, 170}, {245, 10}, {250, 10}, {255, 10},
                                       {100, 155}};
  for (const auto& [level, alpha] : cases) EXPECT_EQ(TranslucentAlpha(level), alpha) << level;
  EXPECT_EQ(kSeeThroughKey, 0x00010000u);
  EXPECT_EQ(kOpaqueKey, 0x00400040u);
}

}  // namespace
}  // namespace morv::graphs
