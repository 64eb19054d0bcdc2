/*
 * Turns the stored CPU figures into what the total meter shows, a bar graph or an average as text,
 * and carries out its menu. Each GraphTimer call shifts one sample into the history, hands the
 * chosen display to the view, stamps the shared MeterClock and then steps the colour key.
 * ChooseMenu switches the display and, for the two average items, redraws at once through the same
 * GraphTimer.
 */
#include "graphs/cpu_meter.h"

#include <cmath>
#include <cstdio>

namespace morv::graphs {
namespace {

// Red goes in the lowest byte: Rgb(255, 100, 0) is 0x000064FF.
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// Green rises fast from red to orange, then slower towards yellow: the
// scale's measured knots, linear between them.
struct Knot {
  int row;
  int value;
};
// The last knot must sit on kLastRedRow, so that the search in ColourBarRow returns for every row
// from 0 to 68. Row 10 gives 0 + 10 * 100 / 25 = 40.
constexpr Knot kGreenKnots[] = {{0, 0}, {25, 100}, {50, 201}, {68, 251}};
constexpr int kLastRedRow = 68;
constexpr int kRedFrom = 239;  // row 69
constexpr int kRedTo = 7;      // row 99

int Interpolate(int row, const Knot& a, const Knot& b) {
  const double v = a.value + (row - a.row) * static_cast<double>(b.value - a.value) / (b.row - a.row);
  return static_cast<int>(std::nearbyint(v));
}

int Clamp100(int v) {
  return v < 0 ? 0 : (v > 100 ? 100 : v);
}

}  // namespace

Colour ColourBarRow(int row) {
  if (row < 0) row = 0;
  if (row > kColourBarRows - 1) row = kColourBarRows - 1;
  if (row <= kLastRedRow) {
    for (size_t k = 1; k < std::size(kGreenKnots); ++k) {
      if (row <= kGreenKnots[k].row) {
        return Rgb(255, Interpolate(row, kGreenKnots[k - 1], kGreenKnots[k]), 0);
      }
    }
  }
  // Below the knots green stays at 255 and red falls: row 84 gives 239 - 15 * 232 / 30 = 123.
  const Knot from{kLastRedRow + 1, kRedFrom};
  const Knot to{kColourBarRows - 1, kRedTo};
  return Rgb(Interpolate(row, from, to), 255, 0);
}

std::vector<std::string> AverageLines(OleDate average_since, OleDate now, double cpu_sum,
                                      double cpu_samples, const NumberSeparators& seps) {
  std::vector<std::string> lines;
  lines.push_back("    " + process::FormatUpTime(average_since, now));
  lines.emplace_back();
  // Without samples the division is skipped and only the first two lines are returned.
  if (cpu_samples > 0) {
    char text[64];
    // The C runtime's own decimal point, swapped for the user's.
    std::snprintf(text, sizeof(text), "%.2f", cpu_sum / cpu_samples);
    std::string figure = text;
    const size_t point = figure.find_first_not_of("-0123456789");
    if (point != std::string::npos) figure.replace(point, 1, seps.decimal);
    lines.push_back("        " + figure + "%");
  }
  return lines;
}

// Only stores the references: MeterWindow passes itself as the view while it is still being built,
// so the view must not be called here.
CpuMeter::CpuMeter(MeterView& view, CpuFigures& figures, MeterClock& clock,
                   services::ApiTimers& timers, Clock& now)
    : view_(view), figures_(figures), clock_(clock), timers_(timers), now_(now) {}

void CpuMeter::SetEdgeDetection(bool on) {
  edge_ = on;
  ShowChecks();
  if (edge_) view_.KeepOnScreen();
}

bool CpuMeter::StartSeeThrough(bool see_through_option) {
  see_through_now_ = see_through_option;
  if (see_through_option) view_.SetColorKey(kSeeThroughKey);
  return see_through_option;
}

void CpuMeter::GraphTimer(bool see_through_option) {
  // A sample outside 0..100 (the tray expects none) is drawn at the edge.
  history_[kMeterSamples] = static_cast<int16_t>(Clamp100(figures_.CpuNow()));
  // The spare slot at index 100 took the new sample; after the shift index 0 is the oldest and 99
  // the newest.
  for (int i = 0; i < kMeterSamples; ++i) history_[i] = history_[i + 1];

  const OleDate now = now_.Now();
  if (type_ != 0) {
    const double gap = (now - clock_.last_meter_tick) * 86400.0;
    // Whole seconds; dates are days in a double, so round, not truncate.
    const int secs = static_cast<int>(std::nearbyint(gap));
    // A longer gap moves the start by its own length: after a 60 s pause the start is 60 s later,
    // and a clock set back moves it earlier. 4.4 s rounds to 4 and still counts as elapsed.
    if (secs < -kMaxTickGapSeconds || secs > kMaxTickGapSeconds) {
      clock_.average_since += secs / 86400.0;
    }
    view_.ShowText(
        AverageLines(clock_.average_since, now, figures_.CpuSum(), figures_.CpuSamples()));
  } else {
    std::array<int, kMeterSamples> heights{};
    for (int i = 0; i < kMeterSamples; ++i) heights[i] = history_[i];
    view_.ShowBars(heights);
  }
  clock_.last_meter_tick = now;

  switch (SeeThroughStep(see_through_option, view_.PointerInside(), &see_through_now_)) {
    case KeyChange::kSeeThrough:
      view_.SetColorKey(kSeeThroughKey);
      break;
    case KeyChange::kOpaque:
      view_.SetColorKey(kOpaqueKey);
      break;
    case KeyChange::kNone:
      break;
  }
}

void CpuMeter::ChooseMenu(int index, bool see_through_option) {
  if (index == kMeterEdge) {
    SetEdgeDetection(!edge_);
    return;
  }
  if (index != kMeterTotal && index != kMeterAverage && index != kMeterReset) return;
  // A reset stays stored as type 2, which GraphTimer shows as the average because it tests only
  // for nonzero. Choosing the total draws nothing here; the bars come with the next tick.
  type_ = index;
  ShowChecks();
  if (index == kMeterAverage) {
    view_.ClearPicture();
    GraphTimer(see_through_option);
  } else if (index == kMeterReset) {
    // No sample may be counted between the zeroing and the new start.
    timers_.Stop(kMeterTimerNumber);
    timers_.Stop(kTrayTimerNumber);
    view_.ClearPicture();
    figures_.Zero();
    // Other handlers run in here, so the caller must keep the meter alive meanwhile. The clock is
    // read afterwards, so this time is not counted.
    view_.PumpMessages();
    clock_.average_since = now_.Now();
    clock_.last_meter_tick = clock_.average_since;
    timers_.Start(kTrayTimerNumber, kMeterTimerMs);
    GraphTimer(see_through_option);
    timers_.Start(kMeterTimerNumber, kMeterTimerMs);
  }
}

void CpuMeter::ShowChecks() {
  // "Reset average usage" shows the average, so it marks "Average CPU usage".
  view_.SetMenuChecks(type_ == kMeterTotal, type_ != kMeterTotal, edge_);
}

}  // namespace morv::graphs
