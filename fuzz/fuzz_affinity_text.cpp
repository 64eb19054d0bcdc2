// The affinity text is outside input (profile files, written by any copy
// of the program or by hand): any bytes must read without a crash or a
// hang; what the writer makes of the result must read back to the same
// CPUs; digits-only text and any text that is no well-formed list must
// read as older copies read it, character by character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "process/process_types.h"

namespace {

using morv::process::CpuSet;

CpuSet ReadAsOlderCopies(const std::string& text) {
  CpuSet set = 0;
  for (char c : text) set |= CpuSet{1} << (c >= '0' && c <= '9' ? c - '0' : 0);
  return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CpuSet cpus = morv::process::AffinityTextToCpus(text);

  // A text that is neither digits nor a list (it has a character of
  // neither form) reads as before; so does plain digits.
  const bool list_chars = text.find_first_not_of("0123456789,-") == std::string::npos;
  const bool digits = text.find_first_not_of("0123456789") == std::string::npos;
  if ((digits || !list_chars) && cpus != ReadAsOlderCopies(text)) std::abort();

  const std::string written = morv::process::CpusToAffinityText(cpus);
  if (morv::process::AffinityTextToCpus(written) != cpus) std::abort();
  // The writer keeps to digits while it can, so that older copies agree.
  if ((cpus >> 10) == 0 && ReadAsOlderCopies(written) != cpus) std::abort();
  if ((cpus >> 10) != 0 && written.find_first_of(",-") == std::string::npos) std::abort();

  // On a machine of any size the rule splits into CPUs applied and missing.
  const auto machine = static_cast<morv::process::AffinityMask>(size * 2654435761u);
  const morv::process::AffinityRule rule = morv::process::ResolveAffinity(cpus, machine);
  if ((CpuSet{rule.apply} | rule.missing) != cpus || (CpuSet{rule.apply} & rule.missing) != 0)
    std::abort();
  return 0;
}
