// Parsers and formatters of the settings' stored forms: every value in the
// store is text, and these turn it into numbers, booleans, column width
// lists and window position records and back.
//
// The parsers read outside input (a user can edit the store by hand), so
// they accept only well-formed text and report anything else as "no value";
// the typed readers of settings_store.h then use the key's default. Pure
// functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv::settings {

// Decimal number: optional blanks, an optional sign, digits with an optional
// fraction, an optional exponent, optional blanks ("5", " -1", "1234.5",
// "1e3"). Hex, thousands separators, trailing text and values that are not
// finite give nullopt.
std::optional<double> ParseNumber(std::string_view text);

// A number rounded to the nearest integer (halves to even), which must lie
// in the 16-bit signed range of the stored integers.
std::optional<int16_t> ParseInteger(std::string_view text);

// "True" or "False" in any case, or a number (non-zero is true, so -1 is
// true and 0 false).
std::optional<bool> ParseBoolean(std::string_view text);

std::string FormatInteger(int value);
std::string FormatBoolean(bool value);  // "True" / "False"
// Shortest decimal text that reads back as the same number ("1500", "1234.5").
std::string FormatSingle(double value);

// A column width list ("134,82,60,40,60,70,"): the fields before the last
// comma-separated field, in column order; the last field (empty when the
// text ends with a comma) is always ignored, so "134,82,60" gives two widths.
// A field that is not a number gives nullopt for its column (that column
// keeps its width); an empty text gives no fields. Widths are held within
// 0..kMaxColumnWidth pixels.
inline constexpr int kMaxColumnWidth = 4000;
std::vector<std::optional<int>> ParseWidthList(std::string_view text);

// Window position record: left, top, width, height in pixels.
struct PositionRecord {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PositionRecord& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};

// "120,80,883,445": fields 0 to 3, each a number rounded to an integer;
// further fields are ignored. Fewer than four fields, or a field among the
// four that is not a number, give nullopt (the record counts as absent).
std::optional<PositionRecord> ParsePositionRecord(std::string_view text);
std::string FormatPositionRecord(const PositionRecord& r);

}  // namespace morv::settings
