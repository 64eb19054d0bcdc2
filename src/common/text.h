// Small text helpers shared by the portable code. Texts are ANSI (the
// Windows code page 1252 family), byte per character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morv {

// Letter case as the system maps it for the ANSI code page. The Windows
// build asks the system (CharLowerBuffA / CharUpperBuffA, locale_win32.cpp),
// so every ANSI code page is handled; the host build maps code page 1252 in
// full (locale_cp1252.cpp). Every case-blind comparison of the programs
// (paths, file names, the filter list, list sorting) lowers both sides with
// LowerAnsi, so a comparison and a lookup keyed by the lowered text agree.
// Bytes that are not letters stay as they are; the length never changes.
std::string LowerAnsi(std::string_view s);
std::string UpperAnsi(std::string_view s);
// a and b equal without regard to case (their LowerAnsi forms are equal).
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerAnsi(a) == LowerAnsi(b);
}

// Spaces (only spaces) removed from both ends.
inline std::string TrimSpaces(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// text cut at every sep; n separators give n + 1 pieces ("" gives one).
inline std::vector<std::string> SplitOn(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t p = text.find(sep, start);
    if (p == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, p - start));
    start = p + sep.size();
  }
}

}  // namespace morv
