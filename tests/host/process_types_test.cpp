#include "process/process_types.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace morv::process {
namespace {

TEST(AffinityString, FromMaskStopsAtMaxCpuIndex) {
  struct Case {
    AffinityMask mask;
    int max_cpu;
    const char* want;
  } cases[] = {
      {0, 7, ""},
      {11, 7, "013"},
      {255, 1, "01"},
      {0xF, 3, "0123"},
      {0x80, 7, "7"},
      {0xFFFFF, 7, "01234567"},
      {0x100, 7, ""},
      {0x81, 7, "07"},
      {0x7FFF, 14, "0-14"},
      {0xFFFFFFFF, 14, "0-14"},
      {0x1000, 14, "12-12"},
      {0xFFFFFFFF, 31, "0-31"},
      {0x80000001, 31, "0,31"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AffinityToString(c.mask, c.max_cpu), c.want) << c.mask << " max " << c.max_cpu;
}

// How every copy of the program before the list form read a text, kept
// here independently: each digit its CPU, anything else CPU 0.
CpuSet ReadAsOlderCopies(const std::string& text) {
  CpuSet set = 0;
  for (char c : text) set |= CpuSet{1} << (c >= '0' && c <= '9' ? c - '0' : 0);
  return set;
}

TEST(AffinityText, ReadsDigitsListsAndEveryOtherStringAsBefore) {
  struct Case {
    const char* text;
    CpuSet want;
  } cases[] = {
      // Digits, in any order: one CPU each.
      {"", 0},
      {"0", 1},
      {"2", 4},
      {"7", 0x80},
      {"013", 0xB},
      {"3210", 0xF},
      {"0123", 0xF},
      {"89", 0x300},
      {"12", 0x6},
      {"33", 0x8},
      {"00", 1},
      {"9876543210", 0x3FF},
      {"64", 0x50},
      {"100", 0x3},
      // Lists: ascending or not, ranges of any length, overlaps.
      {"0-3,12-15", 0xF00F},
      {"0-14", 0x7FFF},
      {"2,11", 0x804},
      {"12-12", 0x1000},
      {"0-31", 0xFFFFFFFF},
      {"0-63", ~CpuSet{0}},
      {"63-63", CpuSet{1} << 63},
      {"20-23,0-3", 0xF0000F},
      {"10,0", 0x401},
      {"3-4,0-5", 0x3F},
      {"1-1", 0x2},
      {"0,1", 0x3},
      {"007-9", 0x380},
      // Neither: read character by character, a non-digit as CPU 0.
      {"x", 0x1},
      {"x9Z", 0x201},
      {"3-1", 0xB},
      {"0-64", 0x51},
      {"64-65", 0x71},
      {"1,,2", 0x7},
      {",1", 0x3},
      {"1,", 0x3},
      {"1-", 0x3},
      {"-1", 0x3},
      {"0-3 ", 0x9},
      {" 0-3", 0x9},
      {"1-2-3", 0xF},
      {"a-b", 0x1},
      {"12-12x", 0x7},
      {"0;3", 0x9},
      {"1 2", 0x7},
      {"999,1", 0x203},
      {"\xff"
       "5",
       0x21},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AffinityTextToCpus(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(AffinityFromString(c.text), static_cast<AffinityMask>(c.want)) << c.text;
  }
}

TEST(AffinityText, WritesDigitsUpToCpuNineAndAListBeyond) {
  struct Case {
    CpuSet cpus;
    const char* want;
  } cases[] = {
      {0, ""},
      {0x1, "0"},
      {0xB, "013"},
      {0x300, "89"},
      {0x3FF, "0123456789"},
      {0x7FFF, "0-14"},
      {0xF00F, "0-3,12-15"},
      {0x804, "2,11"},
      {0x1000, "12-12"},
      {0x400, "10-10"},
      {0xC00, "10-11"},
      {0x401, "0,10"},
      {0x1800, "11-12"},
      {0x5555, "0,2,4,6,8,10,12,14"},
      {0x700F, "0-3,12-14"},
      {0xFFFFFFFF, "0-31"},
      {CpuSet{1} << 63, "63-63"},
      {~CpuSet{0}, "0-63"},
      {(CpuSet{1} << 63) | 1, "0,63"},
  };
  for (const auto& c : cases) EXPECT_EQ(CpusToAffinityText(c.cpus), c.want) << c.cpus;
  // For people: always the list, a lone CPU as its number.
  EXPECT_EQ(CpuListText(0x300), "8-9");
  EXPECT_EQ(CpuListText(0x1000), "12");
  EXPECT_EQ(CpuListText(0xF0000F), "0-3,20-23");
  EXPECT_EQ(CpuListText(0), "");
}

TEST(AffinityText, EveryMaskReadsBackAsWritten) {
  std::vector<CpuSet> masks;
  for (CpuSet m = 0; m <= 0xFFFF; ++m) masks.push_back(m);
  // Wider ones up to 32 CPUs: every run and every single CPU, and a spread
  // of random sets.
  for (int lo = 0; lo < 32; ++lo)
    for (int hi = lo; hi < 32; ++hi) masks.push_back(CpusUpTo(hi) & ~CpusUpTo(lo - 1));
  std::mt19937 rng(24);
  for (int i = 0; i < 20000; ++i) masks.push_back(rng());
  for (int i = 0; i < 2000; ++i) masks.push_back((CpuSet{rng()} << 32) | rng());
  for (const CpuSet m : masks) {
    const std::string text = CpusToAffinityText(m);
    ASSERT_EQ(AffinityTextToCpus(text), m) << m << " wrote \"" << text << '"';
    // Sets within CPUs 0..9 keep the digits, which older copies read alike.
    if (m <= 0x3FF) {
      ASSERT_EQ(ReadAsOlderCopies(text), m) << text;
    }
  }
}

// The machine as each build addresses it: CPUs 0..31 in the 32-bit build,
// 0..63 (one processor group) in the 64-bit one.
TEST(MachineCpus, FromTheSystemMaskUpToTheBuildsWidestCpu) {
  struct Case {
    int max_mask_cpu;
    uint64_t system_mask;
    uint32_t processors;
    int max_cpu;
    AffinityMask cpus;
  } cases[] = {
      {31, 0x1, 1, 0, 0x1},
      {31, 0xF, 4, 3, 0xF},
      {31, 0x7FFF, 15, 14, 0x7FFF},
      {31, 0xFF, 15, 7, 0xFF},  // the mask holds what the process may address
      {31, 0xB, 4, 3, 0xB},     // a machine lacking CPU 2
      {31, 0xFFFFF, 20, 19, 0xFFFFF},
      {31, (uint64_t{1} << 48) - 1, 48, 31, 0xFFFFFFFF},
      {31, ~uint64_t{0}, 64, 31, 0xFFFFFFFF},
      {31, 0, 20, 19, 0xFFFFF},  // no mask: the processor count
      {31, 0, 48, 31, 0xFFFFFFFF},
      {31, 0, 0, 0, 0x1},
      {31, uint64_t{0xF} << 32, 36, 31, 0xFFFFFFFF},  // nothing within 0..31: the count
      {63, 0xF, 4, 3, 0xF},
      {63, 0xFFFFFFFF, 32, 31, 0xFFFFFFFF},
      {63, (uint64_t{1} << 33) - 1, 33, 32, (uint64_t{1} << 33) - 1},
      {63, (uint64_t{1} << 48) - 1, 48, 47, (uint64_t{1} << 48) - 1},
      {63, ~uint64_t{0}, 64, 63, ~uint64_t{0}},
      {63, uint64_t{0xFF} << 40 | 0xFF, 16, 47, uint64_t{0xFF} << 40 | 0xFF},  // holes
      {63, 0, 48, 47, (uint64_t{1} << 48) - 1},
      {63, 0, 64, 63, ~uint64_t{0}},
      {63, 0, 200, 63, ~uint64_t{0}},  // more groups: the own group's 64 at most
  };
  for (const auto& c : cases) {
    const CpuFacts f = CpuFactsFor(c.system_mask, c.processors, c.max_mask_cpu);
    EXPECT_EQ(f.max_cpu_index, c.max_cpu) << c.system_mask << " " << c.processors;
    EXPECT_EQ(f.cpus, c.cpus) << c.system_mask << " " << c.processors;
  }
  // This build's own width: the host's, like the 64-bit Windows build.
  EXPECT_EQ(kMaxMaskCpu, sizeof(void*) == 8 ? 63 : 31);
}

TEST(MachineCpus, OnlyTheThirtyTwoBitBuildUnderWow64OnALargerMachineIsPointedFurther) {
  struct Case {
    int mask_bits;
    bool wow64;
    uint32_t processors;
    bool tell;
  } cases[] = {
      {32, true, 33, true},   {32, true, 64, true},   {32, true, 128, true},
      {32, true, 32, false},  {32, true, 4, false},   {32, false, 48, false},  // 32-bit Windows
      {64, false, 48, false}, {64, false, 128, false},  // more groups: said in the help
      {64, true, 128, false}, {0, true, 48, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WiderBuildHandlesMoreCpus(c.mask_bits, c.wow64, c.processors), c.tell)
        << c.mask_bits << " " << c.wow64 << " " << c.processors;
}

TEST(MachineCpus, ARuleAppliesTheCpusThatExistAndNamesTheOthers) {
  struct Case {
    const char* rule;
    AffinityMask machine;
    AffinityMask apply;
    const char* note;
  } cases[] = {
      {"0-3,20-23", 0xFFFF, 0xF, "CPUs not available here: 20-23"},
      {"0-3,12-14", 0x7FFF, 0x700F, ""},
      {"0123", 0x3, 0x3, "CPUs not available here: 2-3"},
      {"89", 0xFF, 0, "CPUs not available here: 8-9"},
      {"20-23", 0xFFFF, 0, "CPUs not available here: 20-23"},
      {"0-63", 0xFFFFFFFF, 0xFFFFFFFF, "CPUs not available here: 32-63"},
      {"12", 0xB, 0x2, "CPUs not available here: 2"},
      {"", 0xF, 0, ""},
  };
  for (const auto& c : cases) {
    const AffinityRule r = ResolveAffinity(AffinityTextToCpus(c.rule), c.machine);
    EXPECT_EQ(r.apply, c.apply) << c.rule;
    EXPECT_EQ(MissingCpusText(r.missing), c.note) << c.rule;
  }
}

TEST(PriorityNames, ExactNamesOnlyAndDisplayOrder) {
  EXPECT_EQ(PriorityToName(16384), "Below");
  EXPECT_EQ(PriorityToName(0), "");
  EXPECT_EQ(PriorityToName(33), "");
  EXPECT_EQ(NameToPriority("Default"), 0u);
  EXPECT_EQ(NameToPriority("high"), 0u);
  EXPECT_EQ(NameToPriority("High "), 0u);
  const char* order[] = {"Real", "High", "Above", "Normal", "Below", "Low"};
  const PriorityClass values[] = {256, 128, 32768, 32, 16384, 64};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(kPriorityNames[i].name, order[i]);
    EXPECT_EQ(NameToPriority(order[i]), values[i]);
    EXPECT_EQ(PriorityToName(values[i]), order[i]);
  }
}

}  // namespace
}  // namespace morv::process
