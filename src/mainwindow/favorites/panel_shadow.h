// The drop shadow under the favorite options panel, five pixels deep along
// its right and bottom edges: which shade each pixel of the two strips gets.
//
// The panel is enlarged by the depth; the strips cover the enlarged part:
// the right strip is kShadowDepth pixels wide and the enlarged height H
// high, the bottom strip the enlarged width W wide and kShadowDepth high.
// Both start as the background the panel then covers (copied from its
// container) and are darkened here; pixels the shadow leaves alone keep the
// background. The panel draws them over itself (panel_shadow_win32.h).
// Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morv::mainwindow {

inline constexpr int kShadowDepth = 5;

struct ShadowStrips {
  int width = 0;                 // W, the enlarged panel's width
  int height = 0;                // H, the enlarged panel's height
  std::vector<uint32_t> right;   // kShadowDepth x H, row by row (COLORREF)
  std::vector<uint32_t> bottom;  // W x kShadowDepth, row by row
};

// The darkening (a negative ShadeColor amount, 0 = unchanged) of the pixel
// offset i (1..5) in from the edge at position p along it, on an edge of
// the given length: unchanged for p = 0..3, fading in for p = 4..7, full
// (-15 * i) up to length - 5, and for the right edge (corner_fade) fading
// out over the last four positions at the lower corner.
int ShadowAmount(int i, int p, int length, bool corner_fade);

// Darkens the strips in place.
void ShadePanelShadow(ShadowStrips& strips);

}  // namespace morv::mainwindow
