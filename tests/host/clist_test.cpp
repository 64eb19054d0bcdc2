/*
 * Checks a list of strings that keeps a number with each entry and a separate search text.
 * AddItem's flag says whether the search text is rebuilt at once. FindItem looks only in that
 * text, so its answer can lag behind List and ListCount, while HasEntryNoCase finds entries
 * without a rebuild. Sort moves the numbers along with the strings.
 */
#include "process/clist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace morv::process {
namespace {

TEST(cList, NewListIsEmpty) {
  cList l;
  EXPECT_EQ(l.ListCount(), 0);
  EXPECT_EQ(l.NewIndex(), -1);
  EXPECT_EQ(l.List(0), "");
  EXPECT_EQ(l.List(-1), "");
  EXPECT_FALSE(l.FindItem(""));
  EXPECT_FALSE(l.FindItem("a"));
}

// The second add rebuilds the search text with both entries, one space between them: "exe calc"
// spans the border and is found, the same text with two spaces is not. An empty text is found
// here, but not in a new list.
TEST(cList, FindIsASubstringSearchOverAllEntries) {
  cList l;
  l.AddItem("notepad.exe", false);
  l.AddItem("calc.exe", true);
  struct Case {
    const char* text;
    bool found;
  } cases[] = {
      {"NOTEPAD.EXE", true}, {"pad.exe", true},    {"exe calc", true}, {"calc.exe", true},
      {"word.exe", false},   {"exe  calc", false}, {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(l.FindItem(c.text), c.found) << c.text;
}

TEST(cList, SearchTextRebuiltOnlyWhenAsked) {
  cList l;
  l.AddItem("notepad.exe", true);
  l.AddItem("calc.exe", false);
  EXPECT_TRUE(l.FindItem("notepad.exe"));
  EXPECT_FALSE(l.FindItem("calc.exe"));
  l.AddItem("x.exe", true);
  EXPECT_TRUE(l.FindItem("calc.exe"));
  l.Clear();
  EXPECT_FALSE(l.FindItem("calc.exe"));
  EXPECT_EQ(l.ListCount(), 0);
}

TEST(cList, SortIsBinaryAndItemDataFollows) {
  cList l;
  l.AddItem("a.exe", false);
  l.SetItemData(0, 1);
  l.AddItem("B.exe", false);
  l.SetItemData(1, 2);
  l.AddItem("_x.exe", true);
  l.SetItemData(2, 3);
  // By byte value B is 0x42, _ is 0x5F and a is 0x61, so the data 1, 2, 3 ends up as 2, 3, 1.
  // NewIndex keeps the position of the last add.
  l.Sort();
  EXPECT_EQ(l.List(0), "B.exe");
  EXPECT_EQ(l.ItemData(0), 2);
  EXPECT_EQ(l.List(1), "_x.exe");
  EXPECT_EQ(l.ItemData(1), 3);
  EXPECT_EQ(l.List(2), "a.exe");
  EXPECT_EQ(l.ItemData(2), 1);
  EXPECT_EQ(l.NewIndex(), 2);
}

TEST(cList, SortMatchesStdSortOnManyShapes) {
  std::mt19937 rng(7);
  for (int n : {1, 2, 3, 10, 257, 5000}) {
    for (int shape = 0; shape < 3; ++shape) {
      std::vector<std::string> names;
      for (int i = 0; i < n; ++i) {
        if (shape == 0) names.push_back("f" + std::to_string(rng() % 100) + ".exe");
        if (shape == 1) names.push_back("s" + std::to_string(100000 + i));  // sorted
        if (shape == 2) names.push_back("same");
      }
      cList l;
      for (int i = 0; i < n; ++i) {
        l.AddItem(names[static_cast<size_t>(i)], i == n - 1);
        l.SetItemData(i, i);
      }
      l.Sort();
      std::vector<std::string> want = names;
      std::sort(want.begin(), want.end());
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(l.List(i), want[static_cast<size_t>(i)]) << n << " shape " << shape;
        // The data is the index the name had before the sort, so it must lead back to the same
        // text; among equal names any order passes.
        EXPECT_EQ(names[static_cast<size_t>(l.ItemData(i))], l.List(i));
      }
    }
  }
}

}  // namespace
}  // namespace morv::process

namespace morv::process {
namespace {

TEST(cList, WholeEntriesAreFoundWithoutRegardToCaseAfterSortAndReuse) {
  cList l;
  for (const char* t : {"Notepad.exe", "CALC.EXE", "\x8Akoda.exe"}) l.AddItem(t, false);
  l.Sort();
  struct Case {
    const char* text;
    bool found;
  } cases[] = {{"notepad.exe", true}, {"calc.exe", true},    {"\x9Akoda.exe", true},
               {"pad.exe", false},    {"notepad.ex", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(l.HasEntryNoCase(c.text), c.found) << c.text;
  // The search text is rebuilt once for a bulk load.
  EXPECT_FALSE(l.FindItem("calc"));
  l.RebuildSearch();
  EXPECT_TRUE(l.FindItem("calc"));
  l.Clear();
  EXPECT_FALSE(l.HasEntryNoCase("notepad.exe"));
  l.AddItem("Other.exe", true);
  EXPECT_TRUE(l.HasEntryNoCase("OTHER.EXE"));
  EXPECT_FALSE(l.HasEntryNoCase("notepad.exe")) << "a reused slot holds the new entry";
}

}  // namespace
}  // namespace morv::process
