// Shared value types of the process control layer: priority classes with
// their short names, affinity masks, the affinity text stored in profiles
// and shown in lists, and the CPUs a machine has. Pure functions, no OS
// access.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace morv::process {

using PriorityClass = uint32_t;
// The mask SetProcessAffinityMask takes (a DWORD_PTR), bit n = CPU n, held
// in 64 bits in both builds: a 32-bit build uses its low 32 bits only.
using AffinityMask = uint64_t;
// A set of CPUs as an affinity text names them, bit n = CPU n, 0..63. Wider
// than AffinityMask: a profile brought from a larger machine may name CPUs
// this build cannot address, which are then reported rather than lost.
using CpuSet = uint64_t;

// The highest CPU an affinity text can name.
inline constexpr int kMaxTextCpu = 63;
// The highest CPU a DWORD_PTR of this build holds: 31 in the 32-bit build
// (a 32-bit process on 64-bit Windows sees and sets at most 32 CPUs,
// whatever the machine has), 63 in the 64-bit one (one processor group).
inline constexpr int kMaxMaskCpu = std::numeric_limits<uintptr_t>::digits - 1;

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

// ---------------------------------------------------------------- CPUs

// CPUs 0..max_cpu_index (none for a negative index, all 64 from 63 up).
CpuSet CpusUpTo(int max_cpu_index);
// Number of CPUs in the set.
int CpuCount(CpuSet cpus);

// What this build can address of the machine it runs on.
struct CpuFacts {
  // MaxCpuIndex: the highest CPU the program offers and handles.
  int max_cpu_index = 0;
  // The CPUs that exist within 0..max_cpu_index (a machine may lack some
  // below its highest one).
  AffinityMask cpus = 1;
};
// From the system affinity mask of GetProcessAffinityMask (0 when it could
// not be read), falling back on dwNumberOfProcessors; limited to CPUs
// 0..max_mask_cpu, the highest a mask of the build holds (kMaxMaskCpu, or
// the width a test picks). A machine with 48 or 64 CPUs gives CPUs 0..31
// to a 32-bit build and all of them to a 64-bit one.
CpuFacts CpuFactsFor(uint64_t system_mask, uint32_t number_of_processors, int max_mask_cpu);

// Whether the 32-bit build should tell its user that the 64-bit download
// handles every CPU: it runs on 64-bit Windows (WOW64) on a machine with
// more logical processors than its masks hold. Never for a build of 64
// bits, on 32-bit Windows, or on a machine of 32 CPUs or fewer.
bool WiderBuildHandlesMoreCpus(int mask_bits, bool under_wow64, uint32_t machine_processors);

// ------------------------------------------------------- affinity text
//
// Two forms, and every string a profile may hold reads as one of them or
// as before:
//  - digits: one CPU per decimal digit, in any order ("013", "3210",
//    "89" = CPUs 8 and 9). The only form older copies of the program
//    write; they read every text this way.
//  - list: CPUs and ranges separated by commas ("0-3,12-15", "0-14",
//    "2,11", "12-12"), each number 0..63, a range never backwards, no
//    empty item, nothing else (no spaces).
// Any other string (letters, "3-1", "64", "1,,2", "0-3 ") reads
// character by character as older copies read it: each digit its CPU, any
// other character CPU 0.

// The CPUs an affinity text names.
CpuSet AffinityTextToCpus(std::string_view text);
// The text for a set: digits whenever every CPU is 9 or less, so that
// older copies read it alike; otherwise the ascending list with runs of two
// or more CPUs as ranges, and a lone CPU of 10 or more written "12-12" so
// that it never reads as the digits 1 and 2. "" for no CPU.
std::string CpusToAffinityText(CpuSet cpus);
// The ascending list form for people to read ("8-9", "12", "0-3,20-23"),
// whatever the CPUs; "" for no CPU. Not for files: "12" there means
// CPUs 1 and 2.
std::string CpuListText(CpuSet cpus);

// The text of the CPUs in mask, from CPU 0 up to max_cpu_index. "" for
// mask 0.
std::string AffinityToString(AffinityMask mask, int max_cpu_index);
// The CPUs of text that an AffinityMask of this build holds
// (0..kMaxMaskCpu).
AffinityMask AffinityFromString(std::string_view text);

// ------------------------------------------- CPUs the machine lacks

// A rule (a favorite's affinity) on this machine: the CPUs of the rule that
// exist are applied; when none exists the process is left alone and the
// attempt counts as a failure.
struct AffinityRule {
  AffinityMask apply = 0;  // the rule's CPUs the machine has; 0 = none
  CpuSet missing = 0;      // the rule's CPUs it lacks (or cannot address)
};
AffinityRule ResolveAffinity(CpuSet wanted, AffinityMask machine_cpus);

// The note a tooltip or balloon shows for CPUs a rule names but the
// machine lacks, "CPUs not available here: 20-23"; "" when none is missing.
inline constexpr char kMissingCpusPrefix[] = "CPUs not available here: ";
std::string MissingCpusText(CpuSet missing);

}  // namespace morv::process
