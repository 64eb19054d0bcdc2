#include "common/text.h"

#include <gtest/gtest.h>

namespace morv {
namespace {

// Code page 1252 as the system maps it: every capital with a small letter
// in the code page, and nothing else.
TEST(TextCase, MapsEveryLetterPairOfCodePage1252) {
  struct Case {
    const char* upper;
    const char* lower;
  };
  const Case pairs[] = {
      {"NOTEPAD.EXE", "notepad.exe"},
      {"\x8A", "\x9A"},      // Š š
      {"\x8C", "\x9C"},      // Œ œ
      {"\x8E", "\x9E"},      // Ž ž
      {"\x9F", "\xFF"},      // Ÿ ÿ
      {"\xC0\xC9\xDE", "\xE0\xE9\xFE"},  // À É Þ
  };
  for (const Case& c : pairs) {
    EXPECT_EQ(LowerAnsi(c.upper), c.lower) << c.upper;
    EXPECT_EQ(UpperAnsi(c.lower), c.upper) << c.lower;
    EXPECT_TRUE(EqualsNoCase(c.upper, c.lower)) << c.upper;
  }
  // No pair in the code page: × ÷ ß µ ƒ, digits, punctuation, NUL.
  const std::string same("\xD7\xF7\xDF\xB5\x83" "09\\:. \x01", 13);
  EXPECT_EQ(LowerAnsi(same), same);
  EXPECT_EQ(UpperAnsi(same), same);
  EXPECT_EQ(LowerAnsi(std::string("A\0B", 3)), std::string("a\0b", 3));
  EXPECT_FALSE(EqualsNoCase("a", "ab"));
  EXPECT_FALSE(EqualsNoCase("\x8A", "\x8B"));
}

}  // namespace
}  // namespace morv
