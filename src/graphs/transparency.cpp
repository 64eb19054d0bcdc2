/*
 * Computes a window's alpha from a level and decides when its colour key has to switch.
 */
#include "graphs/transparency.h"

#include <cstdlib>

namespace morv::graphs {

int TranslucentAlpha(int level) {
  // Level 0 gives 255, level 200 gives 55; level 250 gives 5, raised to 10.
  const int alpha = std::abs(level - 255);
  return alpha < 10 ? 10 : alpha;
}

KeyChange SeeThroughStep(bool option_on, bool pointer_inside, bool* see_through_now) {
  if (!option_on) return KeyChange::kNone;
  if (!pointer_inside && !*see_through_now) {
    *see_through_now = true;
    return KeyChange::kSeeThrough;
  }
  if (pointer_inside && *see_through_now) {
    *see_through_now = false;
    return KeyChange::kOpaque;
  }
  return KeyChange::kNone;
}

}  // namespace morv::graphs
