/*
 * Looks digits up in a fixed glyph table, without a device context: a caller takes the origin,
 * then tests each pixel from (0, 0) and offsets the hits itself. The width and the pixel test skip
 * the same characters, so they agree on where a digit sits.
 */
#include "controls/pixel_digits.h"

#include <array>
#include <cstdint>

namespace morv::controls {

namespace {

// One row per byte, the leftmost pixel in bit 3.
using Glyph = std::array<uint8_t, kPixelDigitHeight>;
constexpr std::array<Glyph, 10> kGlyphs = {{
    {0x6, 0x9, 0x9, 0x9, 0x9, 0x9, 0x6},  // 0
    {0x2, 0x6, 0x2, 0x2, 0x2, 0x2, 0x7},  // 1
    {0x6, 0x9, 0x1, 0x2, 0x4, 0x8, 0xF},  // 2
    {0x6, 0x9, 0x1, 0x6, 0x1, 0x9, 0x6},  // 3
    {0x2, 0x6, 0xA, 0xA, 0xF, 0x2, 0x2},  // 4
    {0xF, 0x8, 0xE, 0x1, 0x1, 0x9, 0x6},  // 5
    {0x6, 0x8, 0x8, 0xE, 0x9, 0x9, 0x6},  // 6
    {0xF, 0x1, 0x2, 0x2, 0x4, 0x4, 0x4},  // 7
    {0x6, 0x9, 0x9, 0x6, 0x9, 0x9, 0x6},  // 8
    {0x6, 0x9, 0x9, 0x7, 0x1, 0x1, 0x6},  // 9
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int PixelDigitsWidth(std::string_view text) {
  int digits = 0;
  for (char c : text) digits += IsDigit(c) ? 1 : 0;
  return digits == 0 ? 0 : digits * kPixelDigitWidth + (digits - 1) * kPixelDigitGap;
}

// Digits lie in slots 5 columns apart. For "12", x = 6 is past slot 0 (columns 0 to 3) and lands
// in slot 1 as col 1, read from bit 2 of the row.
bool PixelDigitsPixel(std::string_view text, int x, int y) {
  if (x < 0 || y < 0 || y >= kPixelDigitHeight) return false;
  const int pitch = kPixelDigitWidth + kPixelDigitGap;
  int slot = 0;
  for (char c : text) {
    if (!IsDigit(c)) continue;
    // A gap column: x = 4 is past slot 0 but before slot 1's start at 5.
    if (x < slot * pitch) return false;
    if (x < slot * pitch + kPixelDigitWidth) {
      const int col = x - slot * pitch;
      return ((kGlyphs[static_cast<size_t>(c - '0')][static_cast<size_t>(y)] >>
               (kPixelDigitWidth - 1 - col)) &
              1) != 0;
    }
    ++slot;
  }
  return false;
}

PixelOrigin CentredPixelDigits(std::string_view text, int w, int h) {
  // Rounded up so that an odd spare pixel goes right and down, away from
  // the sunken edge's darker top-left.
  return {(w - PixelDigitsWidth(text) + 1) / 2, (h - kPixelDigitHeight + 1) / 2};
}

}  // namespace morv::controls
