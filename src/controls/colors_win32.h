// System-colour resolution for the controls and every window: the OS half of
// controls/colors.h. UI thread; no handles kept.
#pragma once

#include "controls/colors.h"

namespace morv::controls {

// A system-colour reference (0x800000nn) becomes GetSysColor(nn); any other
// value is returned unchanged.
Color ResolveColor(Color c);

// ResolveColor, then each byte + amount clamped to 0..255.
Color ShadeColor(Color c, int amount);

}  // namespace morv::controls
