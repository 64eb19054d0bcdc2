// The parsers of the settings' stored forms: what a hand-edited or damaged
// value reads as.
#include "settings/stored_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morv::settings {
namespace {

// Text that is no number gives no value instead of 0, which lets a caller tell damage from a
// stored zero. The range is checked too: 32767 is read while 32768 is refused, not wrapped or held
// to the limit. Fractions are rounded, and a half goes to the even neighbour, so 2.5 gives 2 and
// 3.5 gives 4.
TEST(StoredValuesTest, IntegersReadOnlyFromWellFormedNumbersInSixteenBitRange) {
  struct Case {
    const char* text;
    std::optional<int16_t> want;
  } cases[] = {
      {"5", 5},
      {"-1", -1},
      {" 474 ", 474},
      {"+12", 12},
      {"0", 0},
      {"32767", 32767},
      {"-32768", -32768},
      {"2.5", 2},  // halves to even
      {"3.5", 4},
      {"1e2", 100},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"&H10", std::nullopt},
      {"0x10", std::nullopt},
      {"1,000", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"1e", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.want) << '"' << c.text << '"';
}

// Words match in any case and with blanks around them, and any number other than zero is true.
// Everything else gives no value, so the decision is left to the caller, which has the key's
// default.
TEST(StoredValuesTest, BooleansReadAsWordsOrNumbers) {
  struct Case {
    const char* text;
    std::optional<bool> want;
  } cases[] = {
      {"True", true},   {"False", false},   {"true", true},        {"FALSE", false},
      {"-1", true},     {"0", false},       {"1", true},           {"0.0", false},
      {" True ", true}, {"", std::nullopt}, {"yes", std::nullopt}, {"Truex", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBoolean(c.text), c.want) << '"' << c.text << '"';
}

TEST(StoredValuesTest, SinglesRoundTripThroughTheirText) {
  // The comparison is exact on purpose. 98765.4321 kept as a 32-bit float would come back as about
  // 98765.43, so the text must carry the digits of a double.
  for (double v : {0.0, 1500.0, -45.0, 1234.5, 0.1, 98765.4321}) {
    const std::string text = FormatSingle(v);
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(ParseNumber(text).has_value()) << text;
    EXPECT_EQ(*ParseNumber(text), v) << text;
  }
  EXPECT_EQ(FormatSingle(1500.0), "1500");
  EXPECT_EQ(FormatSingle(1234.5), "1234.5");
}

// A field counts only when a comma follows it, so "474" gives no widths at all. A bad field keeps
// its place as an empty entry; without that, the 60 in "134,x,60," would move to the second
// column. Numbers that fit an int are held to 0 through 4000, while 99999999999 does not fit and
// counts as bad.
TEST(StoredValuesTest, WidthListAppliesEveryFieldButTheLast) {
  using W = std::vector<std::optional<int>>;
  struct Case {
    const char* text;
    W want;
  } cases[] = {
      {"134,82,60,40,60,70,", W{134, 82, 60, 40, 60, 70}},
      {"134,82,70,50,50,", W{134, 82, 70, 50, 50}},
      {"134,82,60", W{134, 82}},  // without the final comma the last width is lost
      {"", W{}},
      {"474", W{}},
      {",", W{std::nullopt}},
      {"134,x,60,", W{134, std::nullopt, 60}},  // a bad field leaves that column alone
      {"134.6,82,", W{135, 82}},
      // Widths no screen holds are held to what a column can use.
      {"2147483647,-2147483648,-5,4001,4000,0,", W{4000, 0, 0, 4000, 4000, 0}},
      {"99999999999,", W{std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWidthList(c.text), c.want) << '"' << c.text << '"';
}

// Unlike the width list, the last field counts without a comma after it, and one bad field drops
// the whole record: "120,80,883," fails because its fourth field is empty. Fractions are rounded,
// so 80.6 becomes 81.
TEST(StoredValuesTest, PositionRecordNeedsFourNumericFields) {
  using R = std::optional<PositionRecord>;
  struct Case {
    const char* text;
    R want;
  } cases[] = {
      {"120,80,883,445", PositionRecord{120, 80, 883, 445}},
      {"-8,-8,1040,784", PositionRecord{-8, -8, 1040, 784}},
      {"120.4,80.6,883,445", PositionRecord{120, 81, 883, 445}},
      {"120,80,883,445,9", PositionRecord{120, 80, 883, 445}},  // further fields ignored
      {"120,80,883", std::nullopt},
      {"120,80,883,", std::nullopt},
      {"", std::nullopt},
      {"a,b,c,d", std::nullopt},
      {"120,80,,445", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParsePositionRecord(c.text), c.want) << '"' << c.text << '"';
  EXPECT_EQ(FormatPositionRecord({120, 80, 883, 445}), "120,80,883,445");
}

}  // namespace
}  // namespace morv::settings
