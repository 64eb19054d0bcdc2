// Whether a remembered window place can still be reached: the monitors a
// place was stored on can be gone (a second screen unplugged, a smaller
// resolution), and a hand-edited or damaged record can hold any number.
// A place is usable when its size is at least the window's minimum and its
// title strip, the part a user drags a window by, meets a monitor's work
// area by a piece large enough to grab. Pure decisions; the work areas come
// from window_placement_win32.h (MonitorWorkAreas). Any thread.
#pragma once

#include <vector>

namespace morv::settings {

// Screen rectangle in pixels; right and bottom are exclusive.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

// The top strip of a window taken as its title strip, and how much of it
// must lie within one work area: as wide as kGripWidth (or the whole
// window, when narrower) and kGripHeight high.
inline constexpr int kTitleStripHeight = 20;
inline constexpr int kGripWidth = 40;
inline constexpr int kGripHeight = 8;

// A window at left, top of width x height pixels (any int values; the sums
// are taken wide) is reachable on work_areas and at least
// min_width x min_height.
bool UsablePlace(int left, int top, int width, int height, int min_width, int min_height,
                 const std::vector<ScreenRect>& work_areas);

}  // namespace morv::settings
