// GraphSlots: the 16 numbered places of the per-process graph windows. A
// graph takes the lowest free slot when it opens and gives it back when it
// closes; the slot number picks its remembered position ("GraphTop" n,
// "GraphLeft" n). One per program (the graph windows' manager), UI thread.
#pragma once

#include <array>
#include <vector>

#include "settings/screen_place.h"

namespace morv::graphs {

// Where graph window `slot` (1..16) opens, in screen pixels: its remembered
// place ("GraphLeft" n, "GraphTop" n, in twips) when that is still
// reachable on one of work_areas, otherwise the cascade by slot it has
// without a remembered place.
struct GraphPlace {
  int left = 0;
  int top = 0;
};
GraphPlace DefaultGraphPlace(int slot);
GraphPlace RememberedGraphPlace(int slot, double left_twips, double top_twips,
                                const std::vector<settings::ScreenRect>& work_areas);

class GraphSlots {
 public:
  static constexpr int kCount = 16;

  // Marks the lowest free slot used and returns its number 1..16; 0 when
  // all are taken.
  int Take();
  // Frees slot n; numbers outside 1..16 and free slots are ignored.
  void Free(int n);
  bool Used(int n) const { return n >= 1 && n <= kCount && used_[n - 1]; }
  int UsedCount() const;
  bool Full() const { return UsedCount() == kCount; }

 private:
  std::array<bool, kCount> used_{};
};

}  // namespace morv::graphs
