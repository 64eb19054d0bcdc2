#include "process/process_types.h"

namespace morv::process {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The CPUs lo..hi, both within 0..63 and lo <= hi.
CpuSet Range(int lo, int hi) {
  return CpusUpTo(hi) & ~CpusUpTo(lo - 1);
}

// A number of the list form at text[*at], moving *at past it: one or more
// digits worth at most kMaxTextCpu.
bool ReadListNumber(std::string_view text, size_t* at, int* value) {
  size_t i = *at;
  int v = 0;
  while (i < text.size() && IsDigit(text[i])) {
    v = v * 10 + (text[i] - '0');
    if (v > kMaxTextCpu) return false;
    ++i;
  }
  if (i == *at) return false;
  *at = i;
  *value = v;
  return true;
}

// The list form: items "n" or "a-b" (a <= b) joined by single commas.
bool ReadList(std::string_view text, CpuSet* cpus) {
  CpuSet set = 0;
  size_t i = 0;
  for (;;) {
    int lo = 0;
    if (!ReadListNumber(text, &i, &lo)) return false;
    int hi = lo;
    if (i < text.size() && text[i] == '-') {
      ++i;
      if (!ReadListNumber(text, &i, &hi) || hi < lo) return false;
    }
    set |= Range(lo, hi);
    if (i == text.size()) break;
    if (text[i] != ',') return false;
    ++i;
  }
  *cpus = set;
  return true;
}

// How older copies read every text: each character's digit value is a
// CPU, and a character that is not a digit counts as CPU 0.
CpuSet ReadCharacters(std::string_view text) {
  CpuSet set = 0;
  for (char c : text) set |= CpuSet{1} << (IsDigit(c) ? c - '0' : 0);
  return set;
}

}  // namespace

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

CpuSet CpusUpTo(int max_cpu_index) {
  if (max_cpu_index < 0) return 0;
  if (max_cpu_index >= kMaxTextCpu) return ~CpuSet{0};
  return (CpuSet{1} << (max_cpu_index + 1)) - 1;
}

int CpuCount(CpuSet cpus) {
  int n = 0;
  for (; cpus != 0; cpus &= cpus - 1) ++n;
  return n;
}

CpuFacts CpuFactsFor(uint64_t system_mask, uint32_t number_of_processors, int max_mask_cpu) {
  if (max_mask_cpu < 0) max_mask_cpu = 0;
  if (max_mask_cpu > kMaxTextCpu) max_mask_cpu = kMaxTextCpu;
  AffinityMask cpus = system_mask & CpusUpTo(max_mask_cpu);
  if (cpus == 0) {
    // No mask to go by: the processors counted from CPU 0, at least one.
    uint32_t n = number_of_processors;
    if (n < 1) n = 1;
    if (n > static_cast<uint32_t>(max_mask_cpu) + 1) n = static_cast<uint32_t>(max_mask_cpu) + 1;
    cpus = CpusUpTo(static_cast<int>(n) - 1);
  }
  CpuFacts m;
  m.cpus = cpus;
  m.max_cpu_index = 0;
  for (int n = max_mask_cpu; n >= 0; --n) {
    if (cpus >> n & 1) {
      m.max_cpu_index = n;
      break;
    }
  }
  return m;
}

bool WiderBuildHandlesMoreCpus(int mask_bits, bool under_wow64, uint32_t machine_processors) {
  return under_wow64 && mask_bits < 64 && mask_bits > 0 &&
         machine_processors > static_cast<uint32_t>(mask_bits);
}

CpuSet AffinityTextToCpus(std::string_view text) {
  bool digits = true;
  for (char c : text) digits = digits && IsDigit(c);
  if (digits) return ReadCharacters(text);
  CpuSet cpus = 0;
  if (ReadList(text, &cpus)) return cpus;
  return ReadCharacters(text);
}

std::string CpuListText(CpuSet cpus) {
  std::string out;
  int n = 0;
  while (n <= kMaxTextCpu) {
    if ((cpus >> n & 1) == 0) {
      ++n;
      continue;
    }
    int last = n;
    while (last < kMaxTextCpu && (cpus >> (last + 1) & 1) != 0) ++last;
    if (!out.empty()) out.push_back(',');
    out += std::to_string(n);
    if (last > n) out += "-" + std::to_string(last);
    n = last + 1;
  }
  return out;
}

std::string CpusToAffinityText(CpuSet cpus) {
  if ((cpus & ~CpusUpTo(9)) == 0) {
    std::string digits;
    for (int n = 0; n <= 9; ++n)
      if (cpus >> n & 1) digits.push_back(static_cast<char>('0' + n));
    return digits;
  }
  std::string list = CpuListText(cpus);
  // One CPU of 10 or more alone would read as its digits.
  if (list.find_first_of(",-") == std::string::npos) list += "-" + list;
  return list;
}

std::string AffinityToString(AffinityMask mask, int max_cpu_index) {
  return CpusToAffinityText(mask & CpusUpTo(max_cpu_index));
}

AffinityMask AffinityFromString(std::string_view text) {
  return AffinityTextToCpus(text) & CpusUpTo(kMaxMaskCpu);
}

AffinityRule ResolveAffinity(CpuSet wanted, AffinityMask machine_cpus) {
  AffinityRule r;
  r.apply = wanted & machine_cpus;
  r.missing = wanted & ~machine_cpus;
  return r;
}

std::string MissingCpusText(CpuSet missing) {
  if (missing == 0) return {};
  return kMissingCpusPrefix + CpuListText(missing);
}

}  // namespace morv::process
