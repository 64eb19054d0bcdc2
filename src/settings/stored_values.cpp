#include "settings/stored_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/text.h"

namespace morv::settings {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits [. digits] [e [sign] digits], at least one mantissa digit.
bool WellFormedDecimal(std::string_view s) {
  size_t i = 0, digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

// A number rounded to an int when it fits.
std::optional<int> ParseWhole(std::string_view text) {
  const auto v = ParseNumber(text);
  if (!v) return std::nullopt;
  const double r = std::nearbyint(*v);
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(r);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // from_chars alone would also take "inf", "nan" and hex forms.
  if (!WellFormedDecimal(s)) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

std::optional<int16_t> ParseInteger(std::string_view text) {
  const auto v = ParseNumber(text);
  if (!v) return std::nullopt;
  // Default rounding mode: to nearest, halves to even.
  const double r = std::nearbyint(*v);
  if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<bool> ParseBoolean(std::string_view text) {
  const std::string_view s = Trim(text);
  if (EqualsNoCase(s, "True")) return true;
  if (EqualsNoCase(s, "False")) return false;
  const auto v = ParseNumber(s);
  if (!v) return std::nullopt;
  return *v != 0;
}

std::string FormatInteger(int value) {
  return std::to_string(value);
}

std::string FormatBoolean(bool value) {
  return value ? "True" : "False";
}

std::string FormatSingle(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

std::vector<std::optional<int>> ParseWidthList(std::string_view text) {
  std::vector<std::optional<int>> out;
  // Every field that a comma ends is a width; what follows the last comma is
  // not.
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',', start)) {
    std::optional<int> width = ParseWhole(text.substr(start, comma - start));
    // A width outside any screen (a hand-edited or damaged value) is held
    // to what a column can use, so that it is written back sane.
    if (width) width = std::clamp(*width, 0, kMaxColumnWidth);
    out.push_back(width);
    start = comma + 1;
  }
  return out;
}

std::optional<PositionRecord> ParsePositionRecord(std::string_view text) {
  int fields[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    if (start > text.size()) return std::nullopt;
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const auto v = ParseWhole(text.substr(start, comma - start));
    if (!v) return std::nullopt;
    fields[i] = *v;
    start = comma + 1;
  }
  return PositionRecord{fields[0], fields[1], fields[2], fields[3]};
}

std::string FormatPositionRecord(const PositionRecord& r) {
  return FormatInteger(r.left) + "," + FormatInteger(r.top) + "," + FormatInteger(r.width) + "," +
         FormatInteger(r.height);
}

}  // namespace morv::settings
