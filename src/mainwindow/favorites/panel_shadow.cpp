#include "mainwindow/favorites/panel_shadow.h"

#include "controls/colors.h"

namespace morv::mainwindow {

int ShadowAmount(int i, int p, int length, bool corner_fade) {
  if (p < 4) return 0;
  if (p < 8) return i + p <= length ? -3 * (p - 3) * i : 0;
  if (p <= length - 5) return -15 * i;
  if (corner_fade && p < length && i + p <= length + 3) return 3 * i * (p - length);
  return 0;
}

void ShadePanelShadow(ShadowStrips& s) {
  const int w = s.width, h = s.height;
  if (w <= 0 || h <= 0) return;
  if (s.right.size() != static_cast<size_t>(kShadowDepth) * h ||
      s.bottom.size() != static_cast<size_t>(w) * kShadowDepth)
    return;
  for (int i = 1; i <= kShadowDepth; ++i) {
    // Right edge: the column at W - i, strip column 5 - i.
    for (int y = 0; y < h; ++y) {
      uint32_t& px = s.right[static_cast<size_t>(y) * kShadowDepth + (kShadowDepth - i)];
      if (const int a = ShadowAmount(i, y, h, true)) px = controls::ShadeResolvedColor(px, a);
    }
    // Bottom edge: the row at H - i, strip row 5 - i, up to W - 5 (the
    // right edge draws the corner).
    for (int x = 0; x <= w - kShadowDepth; ++x) {
      uint32_t& px = s.bottom[static_cast<size_t>(kShadowDepth - i) * w + x];
      if (const int a = ShadowAmount(i, x, w, false)) px = controls::ShadeResolvedColor(px, a);
    }
  }
}

}  // namespace morv::mainwindow
