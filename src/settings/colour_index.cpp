/*
 * Turns a colour index into a packed colour by a range-checked table look-up.
 */
#include "settings/colour_index.h"

namespace morv::settings {
namespace {

// Red takes the low byte: Rgb(0, 0, 255) is 0x00FF0000.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

// The order must match kColourNames, since both are indexed alike.
constexpr std::array<uint32_t, 8> kColours = {
    Rgb(0, 0, 0),     Rgb(0, 0, 255), Rgb(0, 255, 255),   Rgb(0, 255, 0),
    Rgb(254, 0, 254), Rgb(255, 0, 0), Rgb(254, 254, 254), Rgb(255, 255, 0)};

}  // namespace

uint32_t ColorFromIndex(int index) {
  if (index < 0 || index >= static_cast<int>(kColours.size())) return kColours[0];
  return kColours[static_cast<size_t>(index)];
}

}  // namespace morv::settings
