#include "companion/command_line.h"

#include <algorithm>
#include <limits>

#include "common/text.h"

namespace morv::companion {
namespace {

// The enforce part is "enforce" plus a separator; the number starts at its
// ninth character.
constexpr size_t kEnforceWordLength = 8;

}  // namespace

int32_t LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(value >= kLimit ? kLimit - 1 : value);
}

CompanionOptions ParseCommandLine(std::string_view line) {
  CompanionOptions o;
  if (TrimSpaces(line).empty()) return o;
  size_t start = 0;
  for (;;) {
    const size_t slash = line.find('/', start);
    // A shell or a shortcut puts quotes around an argument holding spaces
    // ("/My Favs 2"); no part of this grammar holds a quote of its own.
    std::string piece(
        line.substr(start, slash == std::string_view::npos ? line.npos : slash - start));
    piece.erase(std::remove(piece.begin(), piece.end(), '"'), piece.end());
    const std::string part = TrimSpaces(piece);
    if (!part.empty()) {
      const std::string lower = LowerAnsi(part);
      if (lower.find("my fav") != std::string::npos) o.profile = part;
      if (lower.find("exit") != std::string::npos) o.one_shot = true;
      if (lower.find("enforce") != std::string::npos && part.size() > kEnforceWordLength) {
        o.enforce_on = true;
        const int32_t seconds = LeadingNumber(std::string_view(part).substr(kEnforceWordLength));
        o.enforce_interval_seconds = seconds < kMinEnforceSeconds ? kMinEnforceSeconds : seconds;
      }
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return o;
}

}  // namespace morv::companion
