#include "process/process_types.h"

#include <gtest/gtest.h>

namespace morv::process {
namespace {

TEST(AffinityString, FromMaskStopsAtMaxCpuIndexAndAtHighestBit) {
  struct Case {
    AffinityMask mask;
    int max_cpu;
    const char* want;
  } cases[] = {
      {0, 7, ""},       {11, 7, "013"},  {255, 1, "01"},
      {0xF, 3, "0123"}, {0x80, 7, "7"},  {0xFFFFF, 7, "01234567"},
      {0x100, 7, ""},   {0x81, 7, "07"}, {0xFFFFFFFF, 7, "01234567"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AffinityToString(c.mask, c.max_cpu), c.want) << c.mask << " max " << c.max_cpu;
}

TEST(AffinityString, ToMaskTreatsNonDigitsAsCpuZero) {
  struct Case {
    const char* text;
    AffinityMask want;
  } cases[] = {
      {"2", 4}, {"0123", 15}, {"7", 128}, {"013", 11}, {"", 0}, {"x", 1}, {"9", 512}, {"33", 8},
  };
  for (const auto& c : cases) EXPECT_EQ(AffinityFromString(c.text), c.want) << c.text;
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

TEST(MaxCpuIndex, CappedAtSeven) {
  EXPECT_EQ(MaxCpuIndexFor(1), 0);
  EXPECT_EQ(MaxCpuIndexFor(2), 1);
  EXPECT_EQ(MaxCpuIndexFor(8), 7);
  EXPECT_EQ(MaxCpuIndexFor(20), 7);
}

}  // namespace
}  // namespace morv::process
