// Numbers as the user writes them: one pair of separators (thousands and
// decimal) for every number the programs format with grouping ("#,###":
// the memory columns and tips) and for the lists' numeric sort, so that a
// formatted column sorts by value in every locale. Portable; any thread
// (UserNumberSeparators reads the system once, on first use).
#pragma once

#include <cstdint>
#include <string>

namespace morv {

struct NumberSeparators {
  std::string thousands = ",";
  std::string decimal = ".";
};

// The user's separators: in the Windows build read once from the user's
// locale (GetLocaleInfoA, LOCALE_STHOUSAND / LOCALE_SDECIMAL; an empty
// decimal separator reads as "."), in the host build "," and ".".
const NumberSeparators& UserNumberSeparators();

// value in the "#,###" form: digits grouped by three with the thousands
// separator, a leading "-" when negative; 0 gives "" (an empty cell).
std::string FormatGrouped(int64_t value, const NumberSeparators& seps = UserNumberSeparators());

}  // namespace morv
