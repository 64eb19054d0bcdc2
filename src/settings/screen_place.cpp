/*
 * Decides reachability by intersecting a window's title strip with one work area at a time, so
 * pieces on two monitors are not added together.
 */
#include "settings/screen_place.h"

#include <algorithm>
#include <cstdint>

namespace morv::settings {

bool UsablePlace(int left, int top, int width, int height, int min_width, int min_height,
                 const std::vector<ScreenRect>& work_areas) {
  if (width <= 0 || height <= 0 || width < min_width || height < min_height) return false;
  const int64_t l = left, t = top, r = l + width;
  const int64_t strip_bottom = t + std::min(height, kTitleStripHeight);
  const int64_t need_w = std::min(width, kGripWidth);
  const int64_t need_h = std::min<int64_t>(strip_bottom - t, kGripHeight);
  for (const ScreenRect& work : work_areas) {
    // Zero or negative means no overlap. A window 800 wide at left 1890 shows 30 pixels before a
    // right edge of 1920, under the 40 needed.
    const int64_t w = std::min<int64_t>(r, work.right) - std::max<int64_t>(l, work.left);
    const int64_t h = std::min<int64_t>(strip_bottom, work.bottom) - std::max<int64_t>(t, work.top);
    if (w >= need_w && h >= need_h) return true;
  }
  return false;
}

}  // namespace morv::settings
