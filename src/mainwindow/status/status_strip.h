// StatusStrip: what the status strip at the bottom of the main window
// (PicStatus) shows: the process and favorite counts beside the two meters
// in its left 250 pixels, the free memory meter's value, and the meters'
// balloon texts. The window side (status_strip_win32.h) paints it. UI
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "process/system_api.h"

namespace morv::mainwindow {

// Where the texts of the strip go (x in pixels, all on one line at y = 1).
struct StatusStripTexts {
  std::string processes;  // "Processes: 40 of 43" at x = 250
  std::string separator;  // "  |  " at separator_x, or "" when not drawn
  int separator_x = 0;
  std::string favorites;  // "  Favorites: 5" at favorites_x
  int favorites_x = 0;
};

// What a screen reader reads for the strip: its texts, in their order,
// without the blanks and the separator that only space them on screen
// ("Processes: 40 of 43, Favorites: 5").
std::string StatusStripName(const StatusStripTexts& texts);

class StatusStrip {
 public:
  // Texts of the strip and its meters.
  static constexpr char kProcessesLabel[] = "Processes: ";
  static constexpr char kOfWord[] = " of ";
  static constexpr char kSeparator[] = "  |  ";
  static constexpr char kFavoritesLabel[] = "  Favorites: ";
  static constexpr char kMemoryCaption[] = "Mem Free: ";
  static constexpr char kCpuCaption[] = "CPU: ";
  static constexpr char kMemoryTipTitle[] = "Physical Memory Available (K)";
  static constexpr char kCpuTipTitle[] = "Total CPU Usage";
  static constexpr char kRefreshTipTitle[] = "File List Refresh";
  static constexpr char kRefreshTipText[] = "Manually update the file listing.";
  // The meters' share of the strip, and its gradient.
  static constexpr int kTextLeft = 250;
  static constexpr uint32_t kTopColor = 0xA0A0A0;
  static constexpr uint32_t kBottomColor = 0xE0E0E0;

  explicit StatusStrip(process::SystemApi& sys) : sys_(sys) {}

  // listed: rows of the process list; id_count: the count of the process
  // id table (its first two entries are the system's own); favorites_left:
  // the favorites list's left edge in the strip; width: the width of a
  // text in the strip's font.
  static StatusStripTexts Layout(int listed, int id_count, int favorites, int favorites_left,
                                 const std::function<int(const std::string&)>& width);

  // Free memory in percent of the total for the memory meter.
  int MemoryMeterValue();
  // "available of total" in KB, grouped by thousands.
  std::string MemoryTipText();
  // The processor's name, identifier and clock.
  std::string CpuTipText();

 private:
  process::SystemApi& sys_;
};

// 100 x available / (total - 100), rounded, within 0..100; 0 when the
// figures are unusable.
int MemoryPercent(double available_kb, double total_kb);

}  // namespace morv::mainwindow
