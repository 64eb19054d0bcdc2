// GraphSlots: the 16 numbered places of the per-process graph windows. A
// graph takes the lowest free slot when it opens and gives it back when it
// closes; the slot number picks its remembered position ("GraphTop" n,
// "GraphLeft" n). One per program (the graph windows' manager), UI thread.
#pragma once

#include <array>

namespace morv::graphs {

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
