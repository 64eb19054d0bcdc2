// CpuMeter: the decisions of the total CPU meter window (FrmColorMeter):
// its sample history, the two displays (the bar graph of the last 100
// samples, the average since a moment the user resets), the colour scale of
// the bars, the menu and its marks, "Reset average usage" with the two
// timers around the zeroing, and the see-through step under the pointer.
// It measures nothing itself: it reads the figures the tray timer keeps.
//
// The window (cpu_meter_window_win32.h) implements MeterView and calls
// GraphTimer from numbered timer 4. Owned by the window; it borrows the
// figures, the clock record, the local clock, the timers and the view. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "graphs/cpu_figures.h"
#include "graphs/graph_host.h"
#include "graphs/transparency.h"
#include "process/metrics.h"
#include "services/api_timers.h"

namespace morv::graphs {

using process::OleDate;

// Menu MnuTTL: MnuType(0..5), then MnuExit. nullptr is a separator.
inline constexpr const char* kMeterMenuItems[] = {"Total CPU usage",     "Average CPU usage",
                                                  "Reset average usage", nullptr,
                                                  "Edge Detection",      nullptr};
inline constexpr int kMeterMenuCount = 6;
inline constexpr char kMeterCloseText[] = "Close";
enum MeterMenuIndex { kMeterTotal = 0, kMeterAverage = 1, kMeterReset = 2, kMeterEdge = 4 };

// The numbered timers the meter uses: the tray sampler and its own refresh.
inline constexpr int kTrayTimerNumber = 1;
inline constexpr int kMeterTimerNumber = 4;
inline constexpr uint32_t kMeterTimerMs = 500;

// Layout in pixels (the window is 1725 x 1620 twips, the picture at 30, 30
// twips, 1635 x 1530).
inline constexpr int kMeterWidth = 115;
inline constexpr int kMeterHeight = 108;
inline constexpr int kViewLeft = 2;
inline constexpr int kViewTop = 2;
inline constexpr int kViewWidth = 109;
inline constexpr int kViewHeight = 102;
inline constexpr Colour kMeterBackground = 0x00E0E0E0;  // RGB(224, 224, 224)
inline constexpr Colour kMeterFrame = 0x00808000;       // RGB(0, 128, 128)
// The average display's text starts this far from the picture's top.
inline constexpr int kAverageTextTop = 24;
// A gap in the refreshes longer than this is left out of the elapsed time.
inline constexpr int kMaxTickGapSeconds = 4;

inline constexpr int kMeterSamples = 100;
inline constexpr int kColourBarRows = 100;

// Row 0..99 of the colour scale PicColorBar (0x00BBGGRR): red at the top,
// through orange and yellow to green at the bottom.
Colour ColourBarRow(int row);

// The program-wide clock of the average: from when it is counted, and when
// the meter last refreshed. Both are set when the program starts and by
// "Reset average usage"; they outlive the meter window.
struct MeterClock {
  OleDate average_since = 0;
  OleDate last_meter_tick = 0;
};

// The average display's lines, from the top: the elapsed time, an empty
// line, then the percentage when any sample was taken, with two decimals
// after the user's decimal separator.
std::vector<std::string> AverageLines(OleDate average_since, OleDate now, double cpu_sum,
                                      double cpu_samples,
                                      const NumberSeparators& seps = UserNumberSeparators());

class MeterView {
 public:
  virtual ~MeterView() = default;
  // The bar graph: PicGraph's image and one bar per height (0..100).
  virtual void ShowBars(const std::array<int, kMeterSamples>& heights) = 0;
  // The plain background with the lines of text.
  virtual void ShowText(const std::vector<std::string>& lines) = 0;
  // The plain background (the picture removed).
  virtual void ClearPicture() = 0;
  virtual void SetMenuChecks(bool total, bool average, bool edge) = 0;
  virtual void KeepOnScreen() = 0;
  virtual bool PointerInside() = 0;
  virtual void SetColorKey(Colour key) = 0;
  virtual void PumpMessages() = 0;
};

class CpuMeter {
 public:
  CpuMeter(MeterView& view, CpuFigures& figures, MeterClock& clock, services::ApiTimers& timers,
           Clock& now);

  // Load step 5: the mark of "Edge Detection" from the option.
  void SetEdgeDetection(bool on);
  bool edge_detection() const { return edge_; }
  // Load step 7, with the see-through option: true when the window starts
  // see-through (colour key) rather than translucent.
  bool StartSeeThrough(bool see_through_option);

  // Numbered timer 4 (also once at load and from the menu).
  void GraphTimer(bool see_through_option);
  // MnuType(index).
  void ChooseMenu(int index, bool see_through_option);

  int meter_type() const { return type_; }
  const std::array<int16_t, kMeterSamples + 1>& history() const { return history_; }

 private:
  void ShowChecks();

  MeterView& view_;
  CpuFigures& figures_;
  MeterClock& clock_;
  services::ApiTimers& timers_;
  Clock& now_;
  int type_ = kMeterTotal;
  bool edge_ = false;
  bool see_through_now_ = false;
  std::array<int16_t, kMeterSamples + 1> history_{};
};

}  // namespace morv::graphs
