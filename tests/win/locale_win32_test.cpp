// What the Windows build takes from the system: the letter case of the ANSI
// code page (which covers the capitals beyond ASCII and Latin-1) and the
// user's number separators.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/number_format.h"
#include "common/text.h"
#include "controls/list_model.h"

namespace morv {
namespace {

TEST(TextCaseWin32, FollowsTheSystemCodePage) {
  if (::GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << ::GetACP();
  EXPECT_EQ(LowerAnsi("\x8A\x8C\x8E\x9F\xC0 K"), "\x9A\x9C\x9E\xFF\xE0 k");
  EXPECT_EQ(UpperAnsi("\x9A\x9C\x9E\xFF\xE0 k"), "\x8A\x8C\x8E\x9F\xC0 K");
  EXPECT_TRUE(EqualsNoCase("C:\\\x8Akoda.exe", "c:\\\x9Akoda.EXE"));
  EXPECT_EQ(LowerAnsi("\xD7\xDF"), "\xD7\xDF");
}

// The separators come from the user's locale, and a column formatted with
// them sorts by value.
TEST(NumberSeparatorsWin32, TheLocalesSeparatorsFormatAndSortAlike) {
  char thousands[8] = {}, decimal[8] = {};
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands, sizeof thousands);
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal);
  EXPECT_EQ(UserNumberSeparators().thousands, thousands);
  EXPECT_EQ(UserNumberSeparators().decimal, decimal);
  controls::ListModel m;
  m.SetColumnCount(1);
  for (int64_t kb : {1048576, 9, 250000, 1234}) m.AddItem(FormatGrouped(kb));
  m.SortCol(0, true);
  std::vector<std::string> order;
  for (int r = 0; r < m.ListCount(); ++r) order.push_back(m.List(r, 0));
  EXPECT_EQ(order, (std::vector<std::string>{FormatGrouped(9), FormatGrouped(1234),
                                             FormatGrouped(250000), FormatGrouped(1048576)}));
}

}  // namespace
}  // namespace morv
