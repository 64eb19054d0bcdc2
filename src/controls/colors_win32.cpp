/*
 * Maps colour values that may name a system colour to concrete ones, looked up afresh on each
 * call.
 */
#include "controls/colors_win32.h"

#include <windows.h>

namespace morv::controls {

Color ResolveColor(Color c) {
  if (!IsSystemColorRef(c)) return c;
  return static_cast<Color>(::GetSysColor(SystemColorIndex(c)));
}

Color ShadeColor(Color c, int amount) {
  return ShadeResolvedColor(ResolveColor(c), amount);
}

}  // namespace morv::controls
