#include "common/number_format.h"

namespace morv {

std::string FormatGrouped(int64_t value, const NumberSeparators& seps) {
  if (value == 0) return {};
  // In unsigned arithmetic, so that the most negative value has a magnitude.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += seps.thousands;
    out += digits[i];
  }
  return out;
}

}  // namespace morv
