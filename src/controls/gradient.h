// Band arithmetic of GradientFillRect, the gradient routine every owner-drawn
// surface uses (controls/gradient_win32.h draws it). Pure functions.
//
// The rectangle is cut into bands + 1 equal bands along the direction of the
// colour change; each band is one linear gradient between its two edges.
// With the flag set the first colour sits at the band's left (or top) edge,
// with the flag 0 the other way round; after each band the colours swap, so
// one extra band (bands = 1) gives a light-dark-light bevel.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/colors.h"

namespace morv::controls {

enum class GradientDirection : int {
  kLeftToRight = 0,  // colour changes along x (GRADIENT_FILL_RECT_H)
  kTopToBottom = 1,  // colour changes along y (GRADIENT_FILL_RECT_V)
};

// One GradientFill call: a rectangle from (left, top) to (right, bottom),
// exclusive, with start_color at its left/top edge and end_color at its
// right/bottom edge.
struct GradientBand {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  Color start_color = 0;
  Color end_color = 0;
};

// The bands of one GradientFillRect call. Coordinates are rounded to whole
// pixels (halves to even). bands < 0 counts as 0; width or height <= 0 gives
// no bands.
std::vector<GradientBand> GradientBands(Color first, Color second, int left, int top, int width,
                                        int height, GradientDirection direction, int flag,
                                        int bands);

// The 16-bit channel value of a vertex (TRIVERTEX): the byte times 256.
constexpr uint16_t VertexChannel(int byte) {
  return static_cast<uint16_t>((byte & 0xFF) << 8);
}

}  // namespace morv::controls
