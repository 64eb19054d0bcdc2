/*
 * Drives the list model without a window: rows go in as tab-separated text, and the tests read
 * cells, selection and column settings back by the position in which rows are shown. After a sort
 * that position differs from the order in which rows were added, which is what the selection and
 * removal checks rest on. The column count is set before rows are added, because rows are fitted
 * to it. A counting view is attached only where repaints and the visible row count matter. The
 * last two tests call the numeric key parser directly, with default and with locale separators.
 */
#include "controls/list_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "list_rows.h"

namespace morv::controls {
namespace {

using morv::testing::ColumnCells;

// Entries are split by | and fields by commas. The checks below tie the second field to
// list_text_align, the third to list_text_bold, the seventh to header_text_color and the eighth to
// header_width. The text must come back from HeaderProperties() unchanged, so the spelling True
// and False matters here although reading accepts any case.
constexpr char kProcessHeader[] =
    "File,0,True,0,2,False,0,134|Affinity,2,False,0,2,False,0,82|Priority,2,False,0,2,False,0,60|"
    "PID,2,False,0,2,False,0,40|CPU %,2,False,0,2,False,0,60|Mem(KB),1,False,0,2,False,0,70|,2,"
    "False,0,2,False,16777215,0";

// Counts the three kinds of repaint separately, so a test can tell which one a call asked for. The
// visible count feeds the top row limit: with 12 rows and 5 visible the top row can be at most 7.
struct CountingView : ListModelView {
  int redraws = 0, row_repaints = 0, scheduled = 0, visible = 5;
  void ReDraw() override { ++redraws; }
  void RepaintRows() override { ++row_repaints; }
  void ScheduleRowsRepaint() override { ++scheduled; }
  int VisibleRows() const override { return visible; }
};

// Rows are added in the given order, which is the order equal keys are judged against. A cell must
// hold no tab, since AddItem would split it there and the part after it would be cut.
ListModel OneColumn(const std::vector<std::string>& cells) {
  ListModel m;
  m.SetColumnCount(1);
  for (const auto& c : cells) m.AddItem(c);
  return m;
}

TEST(ListModel, EmptyListAnswersEmpty) {
  ListModel m;
  m.SetColumnCount(3);
  EXPECT_EQ(m.ListCount(), 0);
  EXPECT_EQ(m.TopIndex(), 0);
  EXPECT_EQ(m.List(0, 0), "");
  EXPECT_FALSE(m.Selected(0));
  m.RemoveItem(0);
  // Writing to a row that does not exist is ignored and does not create it, as the count below
  // confirms.
  m.SetList(0, 0, "x");
  EXPECT_EQ(m.ListCount(), 0);
}

// Column -1 stands for the whole row joined by tabs. With three columns there are two tabs in it,
// however many cells were supplied, and reading past the last column gives an empty string.
TEST(ListModel, RowsArePaddedOrCutToTheColumns) {
  ListModel m;
  m.SetColumnCount(3);
  m.AddItem("a");
  m.AddItem("a\tb\tc\td\te");
  EXPECT_EQ(m.List(0, -1), "a\t\t");
  EXPECT_EQ(m.List(1, -1), "a\tb\tc");
  EXPECT_EQ(m.List(1, 3), "");
  m.SetList(0, -1, "x\ty");
  EXPECT_EQ(m.List(0, -1), "x\ty\t");
  m.SetList(0, 2, "z");
  EXPECT_EQ(m.List(0, 2), "z");
}

// One cell without a numeric key makes the whole column compare as text. That is why 100, 9, 0, 10
// comes out as 0, 10, 100, 9, while the same list without the 0 sorts by value.
TEST(ListModel, SortingNumericAndTextualColumns) {
  struct Case {
    std::vector<std::string> cells;
    std::vector<std::string> ascending;
  } cases[] = {
      {{"100", "9", "10"}, {"9", "10", "100"}},
      {{"100", "9", "0", "10"}, {"0", "10", "100", "9"}},  // a "0" makes it textual
      {{"1,234", "987", "-5", " 20 "}, {"-5", " 20 ", "987", "1,234"}},
      {{"b", "A", "c", "B"}, {"A", "b", "B", "c"}},    // case-blind, equal keys fixed
      {{"9", "", "10"}, {"", "10", "9"}},              // an empty cell is not a number
      {{"1e3", "2.5", "007"}, {"007", "1e3", "2.5"}},  // leading 0: textual
      {{"x"}, {"x"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    ListModel m = OneColumn(c.cells);
    m.SortCol(0, true);
    EXPECT_EQ(ColumnCells(m, 0), c.ascending) << ::testing::PrintToString(c.cells);
    EXPECT_EQ(m.SortColumn(), 0);
    EXPECT_TRUE(m.Column(0).ascending);
    // Descending is exactly the reverse, equal keys included.
    m.SortCol(0, false);
    // For b, A, c, B the ascending order is A, b, B, c, so descending must be c, B, b, A. A stable
    // sort with only the comparison turned round would leave b before B and fail here.
    std::vector<std::string> want = c.ascending;
    std::reverse(want.begin(), want.end());
    EXPECT_EQ(ColumnCells(m, 0), want);
    EXPECT_FALSE(m.Column(0).ascending);
  }
}

TEST(ListModel, EqualNumericKeysKeepTheSortsOwnOrder) {
  // 12.5 and 12.4 both key 12 (halves to even); 13.5 keys 14.
  ListModel m = OneColumn({"12.5", "13.5", "12.4", "11"});
  m.SortCol(0, true);
  // Only the two ends are fixed by their keys, 11 and 14. The middle rows share key 12, so their
  // order is not asserted, only that a second sort repeats it.
  const auto got = ColumnCells(m, 0);
  EXPECT_EQ(got[0], "11");
  EXPECT_EQ(got[3], "13.5");
  // Sorting again from storage order gives the same result.
  m.SortCol(0, true);
  EXPECT_EQ(ColumnCells(m, 0), got);
}

TEST(ListModel, SelectionFollowsRowsThroughSortAndRemove) {
  ListModel m;
  m.SetColumnCount(2);
  for (const char* r : {"c\t3", "a\t1", "b\t2", "d\t4"}) m.AddItem(r);
  m.SelectItem(0, true);  // "c"
  m.SelectItem(3, true);  // "d"
  m.SortCol(0, true);
  // Rows were added as c, a, b, d, so the selected c moves from row 0 to row 2 while d stays at
  // row 3. The selection has to travel with the row, not with the position.
  EXPECT_EQ(ColumnCells(m, 0), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_FALSE(m.Selected(0));
  EXPECT_TRUE(m.Selected(2));
  EXPECT_TRUE(m.Selected(3));
  EXPECT_EQ(m.SelectedCount(), 2);
  m.RemoveItem(1);  // "b", storage slot 2
  EXPECT_EQ(ColumnCells(m, 0), (std::vector<std::string>{"a", "c", "d"}));
  // The second column shows that whole rows were moved and removed; checking the first alone would
  // miss cells torn from their row.
  EXPECT_EQ(ColumnCells(m, 1), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_TRUE(m.Selected(1));
  EXPECT_TRUE(m.Selected(2));
  // A new row shows last, whatever the sort; the arrow stays.
  m.AddItem("0\t0");
  EXPECT_EQ(m.List(3, 0), "0");
  EXPECT_EQ(m.SortColumn(), 0);
}

TEST(ListModel, RemovingTheOnlyRowKeepsTheArrowClearRemovesIt) {
  ListModel m = OneColumn({"x"});
  m.SortCol(0, true);
  m.RemoveItem(0);
  EXPECT_EQ(m.ListCount(), 0);
  EXPECT_EQ(m.SortColumn(), 0);
  m.AddItem("y");
  m.Clear();
  // -1 means no column carries the sort arrow.
  EXPECT_EQ(m.SortColumn(), -1);
  EXPECT_TRUE(m.Column(0).ascending);  // Clear leaves the ascending flags
}

TEST(ListModel, HeaderStringColumnsAndHiddenDataColumn) {
  ListModel m;
  m.SetColumnCount(7);
  // This call also makes column 6 the current one, blanks its caption and sets its width to 0. Its
  // cells are still stored and returned, as the 55 at the end of the row below shows.
  m.SetColumnMaxSeen(6);
  EXPECT_EQ(m.ColumnIndex(), 6);
  EXPECT_EQ(m.Column(6).caption, "");
  EXPECT_EQ(m.Column(6).header_width, 0);
  m.SetHeaderProperties(kProcessHeader);
  EXPECT_EQ(m.HeaderProperties(), kProcessHeader);
  EXPECT_EQ(m.Column(0).caption, "File");
  EXPECT_TRUE(m.Column(0).list_text_bold);
  EXPECT_EQ(m.Column(5).list_text_align, 1);
  EXPECT_EQ(m.Column(6).header_text_color, 16777215u);
  m.AddItem("a.exe\t0123\tNormal\t4\t0\t1,024\t55");
  EXPECT_EQ(m.List(0, -1), "a.exe\t0123\tNormal\t4\t0\t1,024\t55");
  // Booleans in any case; a short or broken entry does not crash.
  m.SetHeaderProperties("X,1,TRUE,5,0,fAlSe,0,99|Y,zz|");
  EXPECT_EQ(m.Column(0).caption, "X");
  EXPECT_TRUE(m.Column(0).list_text_bold);
  EXPECT_EQ(m.Column(0).header_width, 99);
  // The earlier header had left alignment 2 here and the caption Priority in column 2. Unreadable
  // text thus turns into 0 and an empty entry into an empty caption, rather than keeping the old
  // values.
  EXPECT_EQ(m.Column(1).list_text_align, 0);
  EXPECT_EQ(m.Column(2).caption, "");
}

// These values have the top bit set, so they do not fit a positive signed 32-bit number. Writing
// and reading the header must agree on how to carry that bit, or the system colour would come back
// as another one.
TEST(ListModel, SystemColoursSurviveTheHeaderString) {
  ListModel m;
  m.SetColumnCount(2);
  m.Column(0).list_text_color = 0x80000008u;    // system colour 8, the window text
  m.Column(1).header_text_color = 0x80000012u;  // system colour 18, the button text
  m.Column(1).list_text_color = 0x00FF00u;
  const std::string saved = m.HeaderProperties();
  ListModel back;
  back.SetColumnCount(2);
  back.SetHeaderProperties(saved);
  EXPECT_EQ(back.Column(0).list_text_color, 0x80000008u) << saved;
  EXPECT_EQ(back.Column(1).header_text_color, 0x80000012u) << saved;
  EXPECT_EQ(back.Column(1).list_text_color, 0x00FF00u);
  EXPECT_EQ(back.HeaderProperties(), saved);
}

TEST(ListModel, ColumnDefaultsAndIndexClamping) {
  ListModel m;
  m.SetColumnCount(3);
  // Default captions count from 1 while column indexes count from 0.
  EXPECT_EQ(m.Column(0).caption, "Header 1");
  EXPECT_EQ(m.Column(2).header_width, 100);
  m.SetColumnIndex(9);
  EXPECT_EQ(m.ColumnIndex(), 2);
  m.SetColumnIndex(-4);
  EXPECT_EQ(m.ColumnIndex(), 0);
}

TEST(ListModel, TopIndexClampsAndRepaintsAreRouted) {
  CountingView v;
  ListModel m(&v);
  m.SetColumnCount(1);
  m.SetLocked(true);
  for (int i = 0; i < 12; ++i) m.AddItem(std::to_string(i));
  const int before = v.redraws;
  m.SetLocked(false);
  EXPECT_EQ(v.redraws, before + 1) << "one redraw when unlocked, none while locked";
  // The limit is 12 rows less 5 visible, so 20 becomes 7 and -2 becomes 0. Each of the four calls
  // moves the top row and schedules one repaint.
  struct Case {
    int set, want;
  } cases[] = {{3, 3}, {20, 7}, {-2, 0}, {7, 7}};
  for (const auto& c : cases) {
    m.SetTopIndex(c.set);
    EXPECT_EQ(m.TopIndex(), c.want) << c.set;
  }
  EXPECT_EQ(v.scheduled, 4);
  m.SetLocked(true);
  m.SetList(0, 0, "x");
  EXPECT_EQ(v.row_repaints, 1) << "a cell set repaints rows even while locked";
  m.SetListQuiet(0, 0, "y");
  EXPECT_EQ(m.List(0, 0), "y");
  EXPECT_EQ(v.row_repaints, 1) << "a quiet set leaves the repaint to the unlock";
  m.SetLocked(false);
  for (int i = 0; i < 6; ++i) m.RemoveItem(0);
  // The top row was 7; six rows remain with 5 visible, so the limit falls to 6 - 5 = 1.
  EXPECT_EQ(m.TopIndex(), 1) << "removal re-clamps the top row";
}

// A leading 0 is refused, so 0 and 07 count as text, yet .5 is a number whose key rounds to the
// even 0. Values beyond 32 bits stop at the largest key, as 1e12 does.
TEST(NumericSortKey, ParsesLikeTheLocaleWritesNumbers) {
  struct Case {
    const char* text;
    bool numeric;
    int32_t key;
  } cases[] = {
      {"9", true, 9},     {"1,234", true, 1234}, {"-12", true, -12},
      {"+3", true, 3},    {" 42 ", true, 42},    {"12.5", true, 12},
      {"13.5", true, 14}, {"2.5e1", true, 25},   {"1e12", true, 2147483647},
      {"0", false, 0},    {"07", false, 0},      {"", false, 0},
      {"abc", false, 0},  {"1.2.3", false, 0},   {"1e", false, 0},
      {",5", false, 0},   {"12a", false, 0},     {"-", false, 0},
      {".5", true, 0},
  };
  for (const auto& c : cases) {
    int32_t key = -99;
    EXPECT_EQ(NumericSortKey(c.text, &key), c.numeric) << c.text;
    // The key is compared only on success; what a refused text leaves in it is not part of the
    // contract.
    if (c.numeric) {
      EXPECT_EQ(key, c.key) << c.text;
    }
  }
}

// Whatever separators the user's locale has, numbers formatted with them
// parse back to their value, so a formatted column ("Mem(KB)") sorts by value.
TEST(NumericSortKey, FormattedNumbersReadBackInEveryLocale) {
  const NumberSeparators locales[] = {
      {",", "."}, {".", ","}, {"\xA0", ","}, {"'", "."}, {" ", ","}, {"", "."}};
  const struct {
    int64_t value;
    const char* english;
  } numbers[] = {{7, "7"}, {1234, "1,234"}, {999999, "999,999"}, {1048576, "1,048,576"},
                 {-25000, "-25,000"}, {0, ""}};
  for (const NumberSeparators& seps : locales) {
    for (const auto& n : numbers) {
      const std::string text = FormatGrouped(n.value, seps);
      // Only the comma locale can be compared with the English text; the others are checked by
      // reading the number back.
      if (seps.thousands == ",") {
        EXPECT_EQ(text, n.english);
      }
      if (n.value == 0) {
        EXPECT_EQ(text, "") << "0 gives an empty cell";
        // The parser refuses an empty cell, so there is no key to compare for 0.
        continue;
      }
      int32_t key = 0;
      EXPECT_TRUE(NumericSortKey(text, &key, seps)) << text << " with '" << seps.thousands << "'";
      EXPECT_EQ(key, n.value) << text;
    }
  }
  const NumberSeparators german{".", ","};
  int32_t key = 0;
  EXPECT_TRUE(NumericSortKey("1.234,5", &key, german));
  EXPECT_EQ(key, 1234) << "halves to the even one";
  EXPECT_TRUE(NumericSortKey("2,5e1", &key, german));
  EXPECT_EQ(key, 25);
  // A second decimal separator makes the text no number, just as 1.2.3 is refused with the default
  // separators.
  EXPECT_FALSE(NumericSortKey("1,2,3", &key, german));
  EXPECT_FALSE(NumericSortKey(".5", &key, german)) << "a thousands separator cannot lead";
}

}  // namespace
}  // namespace morv::controls
