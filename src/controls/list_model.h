// ListModel: the rows, columns, selection and sort order of the program's
// own list control (UcList1), without any window.
//
// Cells live in one string array per column; a row's cells share one
// storage slot. Display rows map to slots through the row order, which is
// all that sorting rewrites; selection is kept per slot, so it follows a
// row through a sort. Every row index of the interface is a display row.
// A list that shows records kept elsewhere (the favorites of the profile
// store) is only written by their holder, which never reads its cells.
//
// Painting belongs to the view: the model tells it through ListModelView
// when it must repaint. Owned by its host window; UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/number_format.h"

namespace morv::controls {

// What the model asks of the window that shows it.
class ListModelView {
 public:
  virtual ~ListModelView() = default;
  // Lay out and repaint the whole control (not called while Locked).
  virtual void ReDraw() = 0;
  // Repaint rows and scroll bars at once (also while Locked).
  virtual void RepaintRows() = 0;
  // Repaint rows and scroll bars 10 ms from now unless one is pending.
  virtual void ScheduleRowsRepaint() = 0;
  // Whole rows that fit the list area.
  virtual int VisibleRows() const = 0;
};

struct ListColumn {
  std::string caption;
  bool pressed = false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // header cell, inclusive
  int32_t header_text_align = 0;
  bool header_text_bold = false;
  uint32_t header_text_color = 0;
  int32_t list_text_align = 0;  // 0 left, 1 right, 2 centred
  bool list_text_bold = false;
  uint32_t list_text_color = 0;
  bool sort_column = false;
  bool ascending = false;
  int32_t header_width = 0;
};

// The row order (display row -> slot) that sorting gives rows whose cells
// of the sort column are `keys`, one per slot: by number when every key
// reads as one, otherwise by text without regard to case; descending is
// the ascending order reversed. What the list's own sort does, for a
// holder of records that the list shows.
std::vector<int> SortOrder(const std::vector<std::string>& keys, bool ascending);

class ListModel {
 public:
  explicit ListModel(ListModelView* view = nullptr) : view_(view) {}
  void SetView(ListModelView* view) { view_ = view; }

  // --- columns
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // Resizes the column records (existing ones kept, new ones defaulted),
  // discards every cell, sets ColumnMaxSeen to the same value. Only while
  // the list is empty.
  void SetColumnCount(int count);
  int ColumnMaxSeen() const { return column_max_seen_; }
  // Blanks column k (empty caption, width 0) and makes it the first hidden
  // data column.
  void SetColumnMaxSeen(int k);
  int ColumnIndex() const { return column_index_; }
  void SetColumnIndex(int index);
  ListColumn& Column(int c) { return columns_[static_cast<size_t>(c)]; }
  const ListColumn& Column(int c) const { return columns_[static_cast<size_t>(c)]; }
  // The current column (ColumnIndex); callers repaint.
  ListColumn& Current() { return columns_[static_cast<size_t>(column_index_)]; }
  // "Header " + (c+1), centred, width (4 - c) * 50 for every shown column
  // whose caption is empty.
  void ApplyColumnDefaults();

  // --- header property string: "caption,align,bold,color,halign,hbold,hcolor,width|..."
  std::string HeaderProperties() const;
  // Applies entry c to column c; missing entries or fields leave the
  // column's values as they are; numbers that do not parse read as 0.
  void SetHeaderProperties(const std::string& text);

  // --- rows
  int ListCount() const { return static_cast<int>(order_.size()); }
  // Cell of display row `index`; column < 0 gives every cell joined by Tab.
  std::string List(int index, int column) const;
  // Sets one cell, or with column < 0 the whole row from Tab-joined text;
  // the rows repaint at once, even while Locked.
  void SetList(int index, int column, const std::string& value);
  // The same set without that repaint, for a bulk change under Locked that
  // the unlock repaints once (a repaint per row made a load of thousands
  // of rows take seconds).
  void SetListQuiet(int index, int column, const std::string& value);
  bool Selected(int index) const;
  void SelectItem(int index, bool value);
  int SelectedCount() const;
  // Appends a row from Tab-joined text (padded or cut to ColumnCount).
  void AddItem(const std::string& text);
  void RemoveItem(int index);
  void Clear();
  // Storage slot of display row index (for tests and the view).
  int SlotOf(int index) const { return order_[static_cast<size_t>(index)]; }

  // --- sorting: rebuilds the row order by the text or numeric value of
  // one column; never moves cells. Does not repaint.
  void SortCol(int column, bool ascending);
  int SortColumn() const;  // the column flagged as sort column, -1 for none
  // Reverses the current row order (a second click on the sort column's
  // header); the flags are the caller's. Does not repaint.
  void ReverseOrder() { Reverse(); }

  // --- scrolling and drawing
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int value);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  void ReDraw();

 private:
  void SortByKeys(int column);
  void Reverse();

  ListModelView* view_;
  std::vector<ListColumn> columns_;
  std::vector<std::vector<std::string>> cells_;  // [column][slot]
  std::vector<int> order_;                       // display row -> slot
  std::vector<char> selected_;                   // per slot
  int column_max_seen_ = 0;
  int column_index_ = 0;
  int top_index_ = 0;
  bool locked_ = false;
};

// The numeric-column test of one cell: the whole text is a decimal number
// (sign, blanks, thousands separators, decimal separator, exponent, with
// the separators the programs format numbers with, common/number_format.h)
// and it does not begin with "0". On success *key is the value rounded
// half-to-even to a 32-bit integer (saturated at the 32-bit limits).
bool NumericSortKey(const std::string& text, int32_t* key,
                    const NumberSeparators& seps = UserNumberSeparators());

// The letter selection of every list: a letter key A to Z (codes 65 to 90)
// selects every row whose column 0 starts with that letter in either case,
// clears the others and scrolls the first selected row to the top (row 0
// when none matched); other keys do nothing. One repaint at the end.
void SelectRowsByLetter(ListModel& list, int key);

}  // namespace morv::controls
