/*
 * Does the arithmetic on separate colour bytes and packs the results again.
 */
#include "controls/colors.h"

#include <algorithm>

namespace morv::controls {

Color ShadeResolvedColor(Color resolved, int amount) {
  auto shade = [amount](int byte) { return std::clamp(byte + amount, 0, 255); };
  return Rgb(shade(RedOf(resolved)), shade(GreenOf(resolved)), shade(BlueOf(resolved)));
}

Color BlendColor(Color a, Color b, int num, int den) {
  // Adding den / 2 rounds: halfway from 0 to 255 is (255 + 1) / 2 = 128.
  auto mix = [num, den](int x, int y) { return (x * (den - num) + y * num + den / 2) / den; };
  return Rgb(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

}  // namespace morv::controls
