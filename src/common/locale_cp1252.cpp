// The host build's answers of text.h and number_format.h: the separators
// "," and ".", and the letter case of code page 1252, with the same pairs
// the system maps on a Western European Windows: ASCII, Š Œ Ž
// (0x8A 0x8C 0x8E with 0x9A 0x9C 0x9E), Ÿ (0x9F with ÿ 0xFF) and the
// Latin-1 letters 0xC0..0xDE (but ×) with 0xE0..0xFE (but ÷). ß, µ and ƒ
// have no capital in the code page and stay as they are.
#include <array>

#include "common/number_format.h"
#include "common/text.h"

namespace morv {
namespace {

struct CaseTables {
  std::array<unsigned char, 256> lower{}, upper{};
  CaseTables() {
    for (int c = 0; c < 256; ++c) lower[c] = upper[c] = static_cast<unsigned char>(c);
    auto pair = [&](int cap, int small) {
      lower[cap] = static_cast<unsigned char>(small);
      upper[small] = static_cast<unsigned char>(cap);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
    for (int c = 0xC0; c <= 0xDE; ++c)
      if (c != 0xD7) pair(c, c + 0x20);
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
  }
};

const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

std::string Map(std::string_view s, const std::array<unsigned char, 256>& table) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
  return out;
}

}  // namespace

std::string LowerAnsi(std::string_view s) {
  return Map(s, Tables().lower);
}

std::string UpperAnsi(std::string_view s) {
  return Map(s, Tables().upper);
}

const NumberSeparators& UserNumberSeparators() {
  static const NumberSeparators seps;
  return seps;
}

}  // namespace morv
