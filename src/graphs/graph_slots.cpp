/*
 * Hands out numbered window slots, lowest free first, and turns a slot's stored twips position
 * into a pixel place, with a diagonal cascade for positions that cannot be used.
 */
#include "graphs/graph_slots.h"

#include "common/twips.h"
#include "graphs/cpu_graph.h"

namespace morv::graphs {

GraphPlace DefaultGraphPlace(int slot) {
  // Slot 1 opens at 40, 40 and slot 16 at 40 + 24 * 15 = 400 on both axes.
  return {40 + 24 * (slot - 1), 40 + 24 * (slot - 1)};
}

GraphPlace RememberedGraphPlace(int slot, double left_twips, double top_twips,
                                const std::vector<settings::ScreenRect>& work_areas) {
  // Any number can be stored: only a place within the int range of pixels
  // is converted at all.
  constexpr double kFar = 1e8;
  const double left = left_twips / kTwipsPerPixel, top = top_twips / kTwipsPerPixel;
  // The test is negated so that a NaN, which fails every comparison, takes the cascade and never
  // reaches the int casts.
  if (!(left > -kFar && left < kFar && top > -kFar && top < kFar)) return DefaultGraphPlace(slot);
  const GraphPlace place{static_cast<int>(left), static_cast<int>(top)};
  if (!settings::UsablePlace(place.left, place.top, kWindowWidth, kWindowHeight, 0, 0, work_areas))
    return DefaultGraphPlace(slot);
  return place;
}

int GraphSlots::Take() {
  for (int n = 1; n <= kCount; ++n) {
    if (!used_[n - 1]) {
      used_[n - 1] = true;
      return n;
    }
  }
  return 0;
}

void GraphSlots::Free(int n) {
  if (n >= 1 && n <= kCount) used_[n - 1] = false;
}

int GraphSlots::UsedCount() const {
  int count = 0;
  for (bool u : used_) count += u ? 1 : 0;
  return count;
}

}  // namespace morv::graphs
