// The see-through and translucency rules of the graph windows and the total
// CPU meter. Every graph picture has the background colour SeeThroughKey;
// setting it as the window's colour key makes the background transparent,
// setting OpaqueKey (a colour the graphs never draw) makes the window solid
// again and drops any alpha. The Win32 routines that apply these are in
// transparency_win32.h. Constants and pure functions; any thread.
#pragma once

#include <cstdint>

namespace morv::graphs {

using Colour = uint32_t;  // 0x00BBGGRR

inline constexpr Colour kSeeThroughKey = 0x00010000;  // RGB(0, 0, 1)
inline constexpr Colour kOpaqueKey = 0x00400040;      // RGB(64, 0, 64)

// Window class names of the graph windows and the meter; the routines that
// act on "every graph window" find them by these.
inline constexpr char kGraphClassName[] = "iCPU";
inline constexpr char kMeterClassName[] = "FrmColorMeter";

// Alpha of a translucency level ("TransLevel", 0 opaque .. 255): |level -
// 255|, at least 10, so that a window never disappears entirely.
int TranslucentAlpha(int level);

enum class KeyChange { kNone, kSeeThrough, kOpaque };

// One tick of the see-through option: a see-through window turns solid while
// the pointer is inside it and see-through again once it has left.
// see_through_now is the key in effect and is updated.
KeyChange SeeThroughStep(bool option_on, bool pointer_inside, bool* see_through_now);

}  // namespace morv::graphs
