/*
 * Computes the strip's texts, their positions and the memory figures without drawing anything.
 * Layout gets the width function from its caller, so the positions fit the font that caller
 * measures with. The meter value and the balloon text each ask for the memory figures anew.
 */
#include "mainwindow/status/status_strip.h"

#include <cmath>

#include "common/number_format.h"
#include "process/metrics.h"

namespace morv::mainwindow {

StatusStripTexts StatusStrip::Layout(int listed, int id_count, int favorites, int favorites_left,
                                     const std::function<int(const std::string&)>& width) {
  StatusStripTexts t;
  t.processes = kProcessesLabel + std::to_string(listed) + kOfWord + std::to_string(id_count - 2);
  const int text_width = width(t.processes);
  int x = kTextLeft + text_width;
  // The counts end at 250 + text_width, and 5 pixels of gap follow. With a width of 120 and
  // favorites_left 300, 375 is past 300, so the separator goes to 375; with favorites_left 400
  // none is needed.
  if (text_width + 255 > favorites_left) {
    t.separator = kSeparator;
    t.separator_x = text_width + 255;
    x = t.separator_x + width(t.separator);
  } else {
    x = favorites_left;
  }
  t.favorites = kFavoritesLabel + std::to_string(favorites);
  t.favorites_x = x;
  return t;
}

int MemoryPercent(double available_kb, double total_kb) {
  const double base = total_kb - 100;
  // The negated comparisons also catch NaN, which fails every ordering test.
  if (!(base > 0) || !(available_kb >= 0)) return 0;
  const double v = std::round(100.0 * available_kb / base);
  if (!std::isfinite(v)) return 0;
  // The reduced base can push the result past 100: 1000 of 1050 gives 105.
  return v > 100 ? 100 : static_cast<int>(v);
}

int StatusStrip::MemoryMeterValue() {
  const process::PhysMemoryKB memory = process::GetPhysMemoryKB(sys_);
  return MemoryPercent(memory.available, memory.total);
}

std::string StatusStrip::MemoryTipText() {
  const process::PhysMemoryKB memory = process::GetPhysMemoryKB(sys_);
  const auto kb = [](double v) { return FormatGrouped(v > 0 ? std::llround(v) : 0); };
  return kb(memory.available) + kOfWord + kb(memory.total);
}

std::string StatusStrip::CpuTipText() {
  return process::ProcessorDescription(sys_);
}

std::string StatusStripName(const StatusStripTexts& texts) {
  std::string name;
  for (const std::string* part : {&texts.processes, &texts.favorites}) {
    const size_t first = part->find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const size_t last = part->find_last_not_of(' ');
    if (!name.empty()) name += ", ";
    name += part->substr(first, last - first + 1);
  }
  return name;
}

}  // namespace morv::mainwindow
