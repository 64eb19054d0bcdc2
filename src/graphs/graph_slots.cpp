#include "graphs/graph_slots.h"

namespace morv::graphs {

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
