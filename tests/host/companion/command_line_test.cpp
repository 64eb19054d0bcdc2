#include "companion/command_line.h"

#include <gtest/gtest.h>

#include <limits>

namespace morv::companion {
namespace {

TEST(CompanionCommandLine, EveryRuleAndExample) {
  const struct {
    const char* line;
    const char* profile;
    bool enforce;
    int32_t interval;
    bool one_shot;
  } cases[] = {
      {"", "My Favs 1", false, 10, false},
      {"   ", "My Favs 1", false, 10, false},
      {"/My Favs 1", "My Favs 1", false, 10, false},
      {"/My Favs 2 /Enforce 60", "My Favs 2", true, 60, false},  // what the main program writes
      {"/My Favs 4 /exit", "My Favs 4", false, 10, true},
      {"/My Favs 3/exit", "My Favs 3", false, 10, true},
      {"/My Favs 3 ", "My Favs 3", false, 10, false},           // trimmed
      {"/my favs 5", "my favs 5", false, 10, false},            // letters kept
      {"/MY FAVORITES", "MY FAVORITES", false, 10, false},      // contains "my fav"
      {"/My Favs 2 /Enforce 5", "My Favs 2", true, 10, false},  // raised to 10
      {"/Enforce 30", "My Favs 1", true, 30, false},
      {"/ENFORCE 45", "My Favs 1", true, 45, false},    // case ignored
      {"/enforce", "My Favs 1", false, 10, false},      // 7 characters
      {"/enforce ", "My Favs 1", false, 10, false},     // trimmed to 7
      {"/enforce:", "My Favs 1", false, 10, false},     // 8 characters
      {"/enforce:x", "My Favs 1", true, 10, false},     // not a number: 0, then 10
      {"/Enforce30", "My Favs 1", true, 10, false},     // the 9th character on: "0"
      {"/Enforce  25s", "My Favs 1", true, 25, false},  // leading number only
      {"/Enforce -20", "My Favs 1", true, 10, false},
      {"/Enforce 99999999999", "My Favs 1", true, std::numeric_limits<int32_t>::max(), false},
      // One part, three rules; the number is read from the part's 9th character.
      {"/My Favs 2 exit enforce 20", "My Favs 2 exit enforce 20", true, 10, true},
      {"/Enforce 40 exit", "My Favs 1", true, 40, true},
      {"My Favs 2", "My Favs 2", false, 10, false},      // no slash: one part
      {"//My Favs 2//", "My Favs 2", false, 10, false},  // empty parts skipped
      {"/exit", "My Favs 1", false, 10, true},
      {"/EXIT/My Favs 5", "My Favs 5", false, 10, true},
      {"/something else", "My Favs 1", false, 10, false},
      {"/My Favs 1\\..\\..\\x", "My Favs 1\\..\\..\\x", false, 10, false},  // refused by the loader
      // Quotes a shell or a shortcut puts around an argument.
      {"\"/My Favs 2\"", "My Favs 2", false, 10, false},
      {"\"/My Favs 2\" \"/Enforce 60\"", "My Favs 2", true, 60, false},
      {"\"/My Favs 3 /Enforce 30 /exit\"", "My Favs 3", true, 30, true},
      {"/\"My Favs 4\"", "My Favs 4", false, 10, false},
      {"\"\"", "My Favs 1", false, 10, false},
  };
  for (const auto& c : cases) {
    const CompanionOptions o = ParseCommandLine(c.line);
    EXPECT_EQ(o.profile, c.profile) << c.line;
    EXPECT_EQ(o.enforce_on, c.enforce) << c.line;
    EXPECT_EQ(o.enforce_interval_seconds, c.interval) << c.line;
    EXPECT_EQ(o.one_shot, c.one_shot) << c.line;
  }
}

TEST(CompanionCommandLine, LeadingNumber) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"30", 30},
               {"  7", 7},
               {"12abc", 12},
               {"abc", 0},
               {"", 0},
               {"+5", 5},
               {"-3", -3},
               {"2147483647", 2147483647},
               {"2147483648", 2147483647},
               {"-99999999999", std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace morv::companion
