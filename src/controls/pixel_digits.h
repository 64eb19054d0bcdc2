// A 4 x 7 pixel digit font for numbers drawn inside a 13-pixel box, where
// no system font stays legible at two digits (the CPU boxes of a machine
// with more CPUs than captions have room for). Digits only: any other
// character takes no room and draws nothing. Pure; no OS access.
#pragma once

#include <string_view>

namespace morv::controls {

inline constexpr int kPixelDigitWidth = 4;
inline constexpr int kPixelDigitHeight = 7;
inline constexpr int kPixelDigitGap = 1;

// The width of the digits of `text` with one column between them.
int PixelDigitsWidth(std::string_view text);

// Whether pixel (x, y) of `text`, drawn from (0, 0), is set.
bool PixelDigitsPixel(std::string_view text, int x, int y);

// Where text of that width sits centred in a w x h box.
struct PixelOrigin {
  int x = 0;
  int y = 0;
};
PixelOrigin CentredPixelDigits(std::string_view text, int w, int h);

}  // namespace morv::controls
