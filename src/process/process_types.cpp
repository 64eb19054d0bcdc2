#include "process/process_types.h"

namespace morv::process {

const PriorityName kPriorityNames[6] = {
    {"Real", priority::kReal},     {"High", priority::kHigh},   {"Above", priority::kAbove},
    {"Normal", priority::kNormal}, {"Below", priority::kBelow}, {"Low", priority::kLow},
};

std::string PriorityToName(PriorityClass value) {
  for (const auto& p : kPriorityNames)
    if (p.value == value) return std::string(p.name);
  return {};
}

PriorityClass NameToPriority(std::string_view name) {
  for (const auto& p : kPriorityNames)
    if (p.name == name) return p.value;
  return 0;
}

int MaxCpuIndexFor(uint32_t number_of_processors) {
  if (number_of_processors == 0) return 0;
  return number_of_processors > 8 ? 7 : static_cast<int>(number_of_processors) - 1;
}

std::string AffinityToString(AffinityMask mask, int max_cpu_index) {
  std::string out;
  for (int n = 0; n <= max_cpu_index && n < 32; ++n) {
    const AffinityMask bit = AffinityMask{1} << n;
    if (mask < bit) break;
    if (mask & bit) out.push_back(static_cast<char>('0' + n));
  }
  return out;
}

AffinityMask AffinityFromString(std::string_view text) {
  AffinityMask mask = 0;
  for (char c : text) {
    const int n = (c >= '0' && c <= '9') ? c - '0' : 0;
    mask |= AffinityMask{1} << n;
  }
  return mask;
}

}  // namespace morv::process
