/*
 * Computes gradient strips as plain data, so the arithmetic needs no device context.
 */
#include "controls/gradient.h"

#include <cmath>
#include <utility>

namespace morv::controls {

namespace {
int RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, by default nearest with halves to even: 2.5 gives
  // 2, 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}
}  // namespace

std::vector<GradientBand> GradientBands(Color first, Color second, int left, int top, int width,
                                        int height, GradientDirection direction, int flag,
                                        int bands) {
  std::vector<GradientBand> out;
  if (width <= 0 || height <= 0) return out;
  if (bands < 0) bands = 0;
  const int count = bands + 1;
  const bool along_x = direction == GradientDirection::kLeftToRight;
  const double length = along_x ? width : height;
  const double step = length / count;
  Color a = flag != 0 ? first : second;
  Color b = flag != 0 ? second : first;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Both edges come from the index, not a running sum, so neighbouring bands meet exactly.
    // Length 5 in two bands gives 0 to 2 and 2 to 5.
    const int from = RoundHalfEven(i * step);
    const int to = RoundHalfEven((i + 1) * step);
    GradientBand band;
    if (along_x) {
      band = {left + from, top, left + to, top + height, a, b};
    } else {
      band = {left, top + from, left + width, top + to, a, b};
    }
    out.push_back(band);
    std::swap(a, b);
  }
  return out;
}

}  // namespace morv::controls
