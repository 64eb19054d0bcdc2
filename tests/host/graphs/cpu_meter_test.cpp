// The total CPU meter's decisions: the colour scale, the history and its
// bars, the average display and its 4-second rule on a fake clock, the
// reset with the two timers around the zeroing, see-through and the menu.
#include "graphs/cpu_meter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_timers.h"

namespace morv::graphs {
namespace {

// An OleDate counts in days, so a second is 1/86400 of one.
constexpr double kSecond = 1.0 / 86400;

// Writes down the calls in order and keeps the latest bars and text. on_pump runs inside
// PumpMessages, which gives a test a look at the meter's state halfway through a reset.
struct FakeView : MeterView {
  std::vector<std::string> calls;
  std::array<int, kMeterSamples> bars{};
  std::vector<std::string> text;
  bool inside = false;
  std::function<void()> on_pump;
  void ShowBars(const std::array<int, kMeterSamples>& heights) override {
    bars = heights;
    calls.push_back("bars");
  }
  void ShowText(const std::vector<std::string>& lines) override {
    text = lines;
    calls.push_back("text");
  }
  void ClearPicture() override { calls.push_back("clear"); }
  void SetMenuChecks(bool total, bool average, bool edge) override {
    calls.push_back(std::string("checks ") + (total ? "T" : "-") + (average ? "A" : "-") +
                    (edge ? "E" : "-"));
  }
  void KeepOnScreen() override { calls.push_back("keep"); }
  bool PointerInside() override { return inside; }
  void SetColorKey(Colour key) override {
    calls.push_back(key == kSeeThroughKey ? "key see-through" : "key opaque");
  }
  void PumpMessages() override {
    calls.push_back("pump");
    if (on_pump) on_pump();
  }
};

// The rig is itself the clock it hands to the meter, so a test moves time by changing now. Member
// order matters: clock is initialised from now, and the meter takes the view, figures, clock and
// timers declared above it.
struct Rig : Clock {
  services::testing::FakeTimerApi api;
  services::ApiTimers timers{api};
  FakeView view;
  CpuFigureValues figures;
  OleDate now = 45000.5;
  MeterClock clock{now, now};
  CpuMeter meter{view, figures, clock, timers, *this};
  OleDate Now() override { return now; }
  Rig() {
    // Timers 1 and 4 are the two that a reset stops and starts. They are bound to empty functions
    // because only their running state is tested.
    timers.Bind(1, [] {});
    timers.Bind(4, [] {});
  }
};

// Red goes in the lowest byte, so pure red is 0x000000FF; the channel masks in the scale test rely
// on this.
uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
         (static_cast<uint32_t>(b) << 16);
}

// From row 0 to 68 red stays at 255 while green climbs to 251. From row 69 on green is full and
// red falls, so the scale runs from red through yellow to green.
TEST(CpuMeter, ColourScaleRows) {
  const std::pair<int, uint32_t> rows[] = {
      {0, Rgb(255, 0, 0)},    {25, Rgb(255, 100, 0)}, {50, Rgb(255, 201, 0)},
      {68, Rgb(255, 251, 0)}, {69, Rgb(239, 255, 0)}, {70, Rgb(231, 255, 0)},
      {85, Rgb(115, 255, 0)}, {99, Rgb(7, 255, 0)},
  };
  for (const auto& [row, colour] : rows) EXPECT_EQ(ColourBarRow(row), colour) << row;
  // Green never falls going down, red never rises.
  for (int row = 1; row < kColourBarRows; ++row) {
    const uint32_t a = ColourBarRow(row - 1), b = ColourBarRow(row);
    EXPECT_LE((a >> 8) & 0xFF, (b >> 8) & 0xFF) << row;
    EXPECT_GE(a & 0xFF, b & 0xFF) << row;
  }
}

// Each timer tick takes one sample, which enters at bar 99 and pushes the others left. After five
// ticks the first one, 30, has reached bar 95, and bar 94 is still untouched.
TEST(CpuMeter, HistoryShiftsInFromTheRightAndOutOfRangeIsClamped) {
  Rig r;
  const int samples[] = {30, 100, 0, 140, -5};
  for (int s : samples) {
    r.figures.Record(s);
    r.meter.GraphTimer(false);
  }
  const auto& b = r.view.bars;
  EXPECT_EQ(b[99], 0);    // -5 drawn as 0
  EXPECT_EQ(b[98], 100);  // 140 drawn as 100
  EXPECT_EQ(b[97], 0);
  EXPECT_EQ(b[96], 100);
  EXPECT_EQ(b[95], 30);
  EXPECT_EQ(b[94], 0);
  EXPECT_EQ(r.meter.history()[100], 0) << "the newest stays at index 100 as well";
}

// The third argument is the sum of the samples and the fourth their number: 24.68 / 2 gives 12.34.
// With no samples the percentage line is left out, so nothing is divided by zero.
TEST(CpuMeter, AverageLines) {
  const OleDate start = 45000.0;
  const OleDate later = start + 1.0 / 24 + 2.0 / 1440 + 3 * kSecond;
  EXPECT_EQ(AverageLines(start, later, 24.68, 2),
            (std::vector<std::string>{"    00:01:02:03", "", "        12.34%"}));
  EXPECT_EQ(AverageLines(start, start, 0, 0), (std::vector<std::string>{"    00:00:00:00", ""}));
  // The user's decimal separator, as every other figure of the program.
  const NumberSeparators german{".", ","};
  EXPECT_EQ(AverageLines(start, later, 24.68, 2, german)[2], "        12,34%");
  EXPECT_EQ(AverageLines(start, later, 200, 2, german)[2], "        100,00%");
  // The literal is split after \xb7 because a hex escape takes in as many hex digits as follow it;
  // "33" would otherwise be read as part of the character.
  EXPECT_EQ(AverageLines(start, later, 1, 3, NumberSeparators{" ", "\xb7"})[2],
            "        0\xb7"
            "33%");
}

TEST(CpuMeter, ResetStopsBothTimersAroundTheZeroingThenShowsOnlyTheElapsedLine) {
  Rig r;
  r.timers.Start(1, 500);
  r.timers.Start(4, 500);
  r.figures.Record(40);
  r.now += 10 * kSecond;
  // Starts as false, so a reset that never pumps messages fails the test too.
  bool timers_stopped_at_pump = false;
  r.view.on_pump = [&] {
    timers_stopped_at_pump = !r.timers.Running(1) && !r.timers.Running(4) &&
                             r.figures.CpuSamples() == 0 && r.figures.CpuNow() == 0;
  };
  r.meter.ChooseMenu(kMeterReset, false);
  EXPECT_TRUE(timers_stopped_at_pump);
  EXPECT_TRUE(r.timers.Running(1));
  EXPECT_TRUE(r.timers.Running(4));
  EXPECT_EQ(r.clock.average_since, r.now);
  EXPECT_EQ(r.view.text, (std::vector<std::string>{"    00:00:00:00", ""}));
  EXPECT_EQ(r.meter.meter_type(), 2);
  // Choosing Reset also switches to the average display, and the menu mark is set before anything
  // else.
  EXPECT_EQ(r.view.calls.front(), "checks -A-");

  r.figures.Record(25);  // the tray's next sample
  r.now += 0.5 * kSecond;
  r.meter.GraphTimer(false);
  EXPECT_EQ(r.view.text.back(), "        25.00%");
}

// Gaps are judged in whole seconds. 4.4 counts as 4 and is added, so 2 + 4.4 shows as 6 seconds; 5
// is too long, and the display stays at the 2 seconds reached before it. A negative gap is dropped
// in the same way.
TEST(CpuMeter, PauseLongerThanFourSecondsIsLeftOutOfTheElapsedTime) {
  struct Case {
    double gap_seconds;
    std::string elapsed;
  };
  // Each case: one refresh at +2 s, then the gap.
  const Case cases[] = {
      {4.4, "    00:00:00:06"},   // 4 whole seconds: counted
      {5.0, "    00:00:00:02"},   // left out
      {-30.0, "    00:00:00:02"},  // the clock set back
      {3600.0, "    00:00:00:02"},  // the machine slept
  };
  for (const Case& c : cases) {
    Rig r;
    r.meter.ChooseMenu(kMeterAverage, false);
    r.now += 2 * kSecond;
    r.meter.GraphTimer(false);
    r.now += c.gap_seconds * kSecond;
    r.meter.GraphTimer(false);
    EXPECT_EQ(r.view.text.front(), c.elapsed) << c.gap_seconds;
  }
}

// The history goes on being filled while the average is shown. The figure stays at 60, so bar 98
// comes from the tick in average mode and bar 99 from the one after the switch back.
TEST(CpuMeter, BackToTotalShowsTheHistoryKeptMeanwhile) {
  Rig r;
  r.meter.ChooseMenu(kMeterAverage, false);
  r.figures.Record(60);
  r.meter.GraphTimer(false);
  r.meter.ChooseMenu(kMeterTotal, false);
  EXPECT_EQ(r.view.calls.back(), "checks T--");
  r.meter.GraphTimer(false);
  EXPECT_EQ(r.view.bars[98], 60);
  EXPECT_EQ(r.view.bars[99], 60);
}

TEST(CpuMeter, EdgeDetectionAndSeeThrough) {
  Rig r;
  r.meter.SetEdgeDetection(true);
  EXPECT_EQ(r.view.calls, (std::vector<std::string>{"checks T-E", "keep"}));
  r.view.calls.clear();
  r.meter.ChooseMenu(kMeterEdge, false);
  EXPECT_EQ(r.view.calls, (std::vector<std::string>{"checks T--"}));
  r.view.calls.clear();
  r.meter.ChooseMenu(kMeterEdge, false);
  EXPECT_EQ(r.view.calls, (std::vector<std::string>{"checks T-E", "keep"}));

  EXPECT_TRUE(r.meter.StartSeeThrough(true));
  r.view.calls.clear();
  r.view.inside = true;
  // Two ticks with the pointer inside give one change to opaque, and the first tick outside gives
  // the change back. In each tick the bars are drawn before the key is touched.
  r.meter.GraphTimer(true);
  r.meter.GraphTimer(true);
  r.view.inside = false;
  r.meter.GraphTimer(true);
  EXPECT_EQ(r.view.calls,
            (std::vector<std::string>{"bars", "key opaque", "bars", "bars", "key see-through"}));
}

}  // namespace
}  // namespace morv::graphs
