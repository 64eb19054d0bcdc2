/*
 * Paints a rectangle's gradient by splitting it into bands and passing each to the system's
 * GradientFill as a one-rectangle mesh, all with the same fill mode.
 */
#include "controls/gradient_win32.h"

#include "controls/colors_win32.h"

namespace morv::controls {

namespace {
TRIVERTEX Vertex(int x, int y, Color c) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  v.Red = VertexChannel(RedOf(c));
  v.Green = VertexChannel(GreenOf(c));
  v.Blue = VertexChannel(BlueOf(c));
  v.Alpha = 0;
  return v;
}
}  // namespace

void GradientFillRect(HDC dc, Color first, Color second, int left, int top, int width, int height,
                      int direction, int flag, int bands) {
  const auto dir =
      direction == 0 ? GradientDirection::kLeftToRight : GradientDirection::kTopToBottom;
  const ULONG mode = direction == 0 ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V;
  for (const GradientBand& b : GradientBands(ResolveColor(first), ResolveColor(second), left, top,
                                             width, height, dir, flag, bands)) {
    // A GRADIENT_RECT names its upper-left and lower-right vertices by index, so two vertices
    // describe a whole band and {0, 1} below picks them.
    TRIVERTEX v[2] = {Vertex(b.left, b.top, b.start_color), Vertex(b.right, b.bottom, b.end_color)};
    GRADIENT_RECT r{0, 1};
    ::GradientFill(dc, v, 2, &r, 1, mode);
  }
}

}  // namespace morv::controls
