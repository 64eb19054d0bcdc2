// Twips, the unit the windows were designed in: 15 twips make one pixel on
// a standard display (the programs lay themselves out at that ratio).
// Conversion truncates, as the layouts were measured. Portable; constants.
#pragma once

namespace morv {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
  return twips / kTwipsPerPixel;
}

}  // namespace morv
