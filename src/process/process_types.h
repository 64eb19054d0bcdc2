// Shared value types of the process control layer: priority classes with
// their short names, affinity masks and affinity strings. Pure functions,
// no OS access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morv::process {

using PriorityClass = uint32_t;
using AffinityMask = uint32_t;

namespace priority {
constexpr PriorityClass kReal = 256;
constexpr PriorityClass kHigh = 128;
constexpr PriorityClass kAbove = 32768;
constexpr PriorityClass kNormal = 32;
constexpr PriorityClass kBelow = 16384;
constexpr PriorityClass kLow = 64;
}  // namespace priority

// Words that stand beside the six names in lists and favorites.
inline constexpr std::string_view kDefaultPriorityWord = "Default";
inline constexpr std::string_view kNoSetWord = "No Set";

struct PriorityName {
  std::string_view name;
  PriorityClass value;
};
// The six classes in display order: Real, High, Above, Normal, Below, Low.
extern const PriorityName kPriorityNames[6];

// Short name of a class; "" for 0 or any value that is not one of the six.
std::string PriorityToName(PriorityClass value);
// Class of one of the six short names, compared exactly (case matters);
// 0 for anything else, "Default" included.
PriorityClass NameToPriority(std::string_view name);

// The highest CPU index offered: processors - 1, limited to 0..7.
int MaxCpuIndexFor(uint32_t number_of_processors);

// Ascending digits of the CPUs in mask, from CPU 0 up to max_cpu_index,
// stopping once the mask is smaller than the next bit. "" for mask 0.
std::string AffinityToString(AffinityMask mask, int max_cpu_index);

// Mask of the CPUs named in text: every character's digit value n sets bit
// n; a character that is not a digit counts as CPU 0.
AffinityMask AffinityFromString(std::string_view text);

}  // namespace morv::process
