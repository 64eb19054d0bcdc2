/*
 * Keeps a list's cells, row order, selection and scroll position in memory and computes the sort
 * orders. Most row calls translate the display row through order_ and then work on that slot in
 * cells_ and selected_. Adding or removing a row must change all three together, so that order_
 * stays a permutation of 0 to ListCount() - 1. Changes reach the screen through view_: the lock
 * holds back ReDraw, while SetList and SetTopIndex call the view even when locked.
 */
#include "controls/list_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/text.h"

namespace morv::controls {
namespace {

// Tab-joined text as exactly count cells (padded with "" or cut).
std::vector<std::string> SplitTabs(const std::string& text, size_t count) {
  std::vector<std::string> pieces = SplitOn(text, "\t");
  pieces.resize(count);
  return pieces;
}

bool ParseInt32(const std::string& s, int32_t* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll clamps a number too long for 64 bits to its own limits, which the range test below
  // rejects. "3000000000" fails that test too, and "12x" fails because end stops before the
  // terminator.
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0') return false;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// A colour as the reader takes it back: a signed 32-bit decimal, so that a
// system colour (0x800000nn) is written as a negative number.
std::string SignedText(uint32_t colour) {
  // 0x80000005 is written as -2147483643, which ParseInt32 accepts; the unsigned form 2147483653
  // would be out of its range and read back as 0.
  return std::to_string(static_cast<int32_t>(colour));
}

bool ParseBool(std::string s, bool* out) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (s == "true") *out = true;
  else if (s == "false") *out = false;
  else return false;
  return true;
}

}  // namespace

// Copies the number into clean in the form strtod expects, then converts and rounds it. With ","
// for thousands and "." for decimals, "1,234.5" becomes "1234.5" and gives 1234, the even
// neighbour.
bool NumericSortKey(const std::string& text, int32_t* key, const NumberSeparators& seps) {
  // A single cell such as "0", "0.5" or an empty one fails here, and SortOrder then compares the
  // whole column as text.
  if (text.empty() || text[0] == '0') return false;
  size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  // The separator sep at position i, inside the trimmed text.
  auto at = [&](const std::string& sep) {
    return !sep.empty() && i + sep.size() <= n && text.compare(i, sep.size(), sep) == 0;
  };
  std::string clean;
  if (i < n && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
  int digits = 0;
  // Integer part: digits with thousands separators between them.
  for (;;) {
    if (i < n && text[i] >= '0' && text[i] <= '9') {
      clean.push_back(text[i++]);
      ++digits;
    } else if (digits > 0 && seps.thousands != seps.decimal && at(seps.thousands)) {
      // Reached only after a digit and when the two separators differ; if they were the same, this
      // branch would swallow the mark that the decimal test below needs.
      i += seps.thousands.size();
    } else {
      break;
    }
  }
  if (at(seps.decimal)) {
    i += seps.decimal.size();
    clean.push_back('.');  // strtod below reads the C locale's point
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      clean.push_back(text[i++]);
      ++digits;
    }
  }
  // Digits on both sides of the decimal mark count, so ".5" passes while a lone sign or mark
  // fails.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    clean.push_back('e');
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
    int exp_digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      clean.push_back(text[i++]);
      ++exp_digits;
    }
    if (exp_digits == 0) return false;
  }
  if (i != n) return false;
  const double v = std::strtod(clean.c_str(), nullptr);
  // "1e999" becomes infinity in strtod and is refused here, whereas finite values beyond 32 bits
  // are saturated below.
  if (!std::isfinite(v)) return false;
  const double r = std::nearbyint(v);  // the default rounding: halves to even
  if (r >= 2147483647.0) *key = std::numeric_limits<int32_t>::max();
  else if (r <= -2147483648.0) *key = std::numeric_limits<int32_t>::min();
  else *key = static_cast<int32_t>(r);
  return true;
}

void ListModel::SetColumnCount(int count) {
  if (count < 0) count = 0;
  columns_.resize(static_cast<size_t>(count));
  cells_.assign(static_cast<size_t>(count), {});
  order_.clear();
  selected_.clear();
  top_index_ = 0;
  // Must be set before ApplyColumnDefaults, which fills only columns below this value.
  column_max_seen_ = count;
  SetColumnIndex(column_index_);
  ApplyColumnDefaults();
  ReDraw();
}

void ListModel::SetColumnMaxSeen(int k) {
  SetColumnIndex(k + 1);
  column_max_seen_ = k;
  if (!columns_.empty()) {
    Current().caption.clear();
    Current().header_width = 0;
  }
  SetColumnIndex(k);
}

void ListModel::SetColumnIndex(int index) {
  const int count = ColumnCount();
  // The upper bound goes first: with no columns it gives -1, which the next test lifts to 0.
  // Current() therefore still needs at least one column to exist.
  if (index >= count) index = count - 1;
  if (index < 0) index = 0;
  column_index_ = index;
}

void ListModel::ApplyColumnDefaults() {
  for (int c = 0; c < column_max_seen_ && c < ColumnCount(); ++c) {
    ListColumn& col = Column(c);
    // A caption marks a column as already set up, so repeated calls leave it alone. The width is
    // 200 for c = 0 and 50 for c = 3.
    if (!col.caption.empty()) continue;
    col.caption = "Header " + std::to_string(c + 1);
    col.list_text_align = 2;
    col.header_text_align = 2;
    col.header_width = (4 - c) * 50;
  }
}

std::string ListModel::HeaderProperties() const {
  std::string out;
  for (size_t c = 0; c < columns_.size(); ++c) {
    const ListColumn& col = columns_[c];
    if (c > 0) out += '|';
    out += col.caption + ',' + std::to_string(col.list_text_align) + ',' +
           (col.list_text_bold ? "True" : "False") + ',' + SignedText(col.list_text_color) +
           ',' + std::to_string(col.header_text_align) + ',' +
           (col.header_text_bold ? "True" : "False") + ',' +
           SignedText(col.header_text_color) + ',' + std::to_string(col.header_width);
  }
  return out;
}

// Reads the fields in the order HeaderProperties writes them, so the two must change together. It
// does not repaint; the caller has to.
void ListModel::SetHeaderProperties(const std::string& text) {
  if (text.empty()) return;
  const std::vector<std::string> entries = SplitOn(text, "|");
  for (int c = 0; c < ColumnCount() && c < static_cast<int>(entries.size()); ++c) {
    const std::vector<std::string> f = SplitOn(entries[static_cast<size_t>(c)], ",");
    ListColumn& col = Column(c);
    int32_t v = 0;
    bool b = false;
    col.caption = f[0];
    auto num = [&](size_t i, int32_t* dst) {
      if (i < f.size()) *dst = ParseInt32(f[i], &v) ? v : 0;
    };
    auto boolean = [&](size_t i, bool* dst) {
      if (i < f.size()) *dst = ParseBool(f[i], &b) ? b : false;
    };
    num(1, &col.list_text_align);
    boolean(2, &col.list_text_bold);
    if (f.size() > 3) col.list_text_color = static_cast<uint32_t>(ParseInt32(f[3], &v) ? v : 0);
    num(4, &col.header_text_align);
    boolean(5, &col.header_text_bold);
    if (f.size() > 6) col.header_text_color = static_cast<uint32_t>(ParseInt32(f[6], &v) ? v : 0);
    num(7, &col.header_width);
  }
}

std::string ListModel::List(int index, int column) const {
  if (ColumnCount() == 0 || index < 0 || index >= ListCount() || column >= ColumnCount())
    return {};
  const size_t slot = static_cast<size_t>(order_[static_cast<size_t>(index)]);
  if (column >= 0) return cells_[static_cast<size_t>(column)][slot];
  std::string out;
  for (size_t c = 0; c < cells_.size(); ++c) {
    if (c > 0) out += '\t';
    out += cells_[c][slot];
  }
  return out;
}

void ListModel::SetList(int index, int column, const std::string& value) {
  if (ColumnCount() == 0 || index < 0 || index >= ListCount() || column >= ColumnCount()) return;
  SetListQuiet(index, column, value);
  if (view_ != nullptr) view_->RepaintRows();
}

void ListModel::SetListQuiet(int index, int column, const std::string& value) {
  if (ColumnCount() == 0 || index < 0 || index >= ListCount() || column >= ColumnCount()) return;
  const size_t slot = static_cast<size_t>(order_[static_cast<size_t>(index)]);
  if (column >= 0) {
    cells_[static_cast<size_t>(column)][slot] = value;
  } else {
    // SplitTabs returns one piece per column, so a short text blanks the remaining cells of the
    // row.
    std::vector<std::string> pieces = SplitTabs(value, cells_.size());
    for (size_t c = 0; c < cells_.size(); ++c) cells_[c][slot] = std::move(pieces[c]);
  }
}

bool ListModel::Selected(int index) const {
  if (index < 0 || index >= ListCount()) return false;
  return selected_[static_cast<size_t>(order_[static_cast<size_t>(index)])] != 0;
}

void ListModel::SelectItem(int index, bool value) {
  if (index < 0 || index >= ListCount()) return;
  selected_[static_cast<size_t>(order_[static_cast<size_t>(index)])] = value ? 1 : 0;
}

int ListModel::SelectedCount() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

void ListModel::AddItem(const std::string& text) {
  std::vector<std::string> pieces = SplitTabs(text, cells_.size());
  for (size_t c = 0; c < cells_.size(); ++c) cells_[c].push_back(std::move(pieces[c]));
  // order_ held 0 to n - 1, so its old size n is the slot just filled. The new row is shown last,
  // even in a sorted list, until the next SortCol.
  order_.push_back(static_cast<int>(order_.size()));
  selected_.push_back(0);
  ReDraw();
}

void ListModel::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  if (ListCount() == 1) {
    for (auto& col : cells_) col.clear();
    order_.clear();
    selected_.clear();
    top_index_ = 0;
    ReDraw();
    return;
  }
  // Slots above the removed one move down by one, and the entries pointing at them must follow.
  // With order_ {2, 0, 1}, removing display row 1 frees slot 0, leaving {2, 1}, which becomes {1,
  // 0}.
  const int slot = order_[static_cast<size_t>(index)];
  for (auto& col : cells_) col.erase(col.begin() + slot);
  order_.erase(order_.begin() + index);
  for (int& o : order_)
    if (o > slot) --o;
  selected_.erase(selected_.begin() + slot);
  // With one row fewer the old top may lie too far down, so it is clamped again.
  SetTopIndex(top_index_);
  ReDraw();
}

void ListModel::Clear() {
  for (auto& col : columns_) col.sort_column = false;
  for (auto& col : cells_) col.clear();
  order_.clear();
  selected_.clear();
  top_index_ = 0;
  ReDraw();
}

int ListModel::SortColumn() const {
  for (int c = 0; c < ColumnCount(); ++c)
    if (Column(c).sort_column) return c;
  return -1;
}

// Starts from slot order on each call, so the placing of equal keys does not depend on an earlier
// sort. Numeric keys are rounded first, which makes 1.2 and 1.4 equal.
std::vector<int> SortOrder(const std::vector<std::string>& keys, bool ascending) {
  std::vector<int> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const int n = static_cast<int>(keys.size()) - 1;
  if (n < 1) return order;

  bool numeric = true;
  std::vector<int32_t> numbers(keys.size());
  for (size_t s = 0; s < keys.size() && numeric; ++s) numeric = NumericSortKey(keys[s], &numbers[s]);
  std::vector<std::string> texts;
  if (!numeric) {
    texts.reserve(keys.size());
    for (const auto& c : keys) texts.push_back(LowerAnsi(c));
  }
  auto greater = [&](int a, int b) {
    return numeric ? numbers[static_cast<size_t>(a)] > numbers[static_cast<size_t>(b)]
                   : texts[static_cast<size_t>(a)] > texts[static_cast<size_t>(b)];
  };

  // Gapped exchange sort; its fixed order of equal keys is part of what the
  // user sees (and what descending mirrors).
  int gap = n / 2;
  // Two keys give n = 1 and a gap of 0, which would skip the sort altogether, so the gap becomes
  // 1.
  if (gap == 0) gap = n;
  while (gap > 0) {
    int limit = n - gap;
    int last;
    do {
      last = 0;
      for (int i = 0; i <= limit; ++i) {
        if (greater(order[static_cast<size_t>(i)], order[static_cast<size_t>(i + gap)])) {
          std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(i + gap)]);
          last = i;
        }
      }
      // Pairs that start after last - gap are already in order, so the next pass can stop there.
      // If the only swap was at i = 0, last stays 0 and the passes end, which is enough because no
      // pair starts lower.
      limit = last - gap;
    } while (last != 0);
    gap /= 2;
  }
  if (!ascending) std::reverse(order.begin(), order.end());
  return order;
}

void ListModel::SortByKeys(int column) {
  if (column < 0 || column >= ColumnCount()) {
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    return;
  }
  order_ = SortOrder(cells_[static_cast<size_t>(column)], true);
}

void ListModel::Reverse() {
  const int n = ListCount() - 1;
  if (n < 1) return;
  // With 5 rows n is 4 and i runs from 0 to 2, where the middle row is swapped with itself.
  for (int i = 0; i <= n / 2; ++i)
    std::swap(order_[static_cast<size_t>(i)], order_[static_cast<size_t>(n - i)]);
}

// An invalid column such as -1 removes the sorting: the flags are cleared and SortByKeys returns
// the rows to slot order.
void ListModel::SortCol(int column, bool ascending) {
  for (auto& col : columns_) col.sort_column = col.ascending = false;
  SortByKeys(column);
  if (column < 0 || column >= ColumnCount()) return;
  Column(column).sort_column = true;
  if (ascending) Column(column).ascending = true;
  else Reverse();
}

void ListModel::SetTopIndex(int value) {
  if (ListCount() == 0) {
    top_index_ = 0;
  } else {
    const int visible = view_ != nullptr ? view_->VisibleRows() : 0;
    // This is negative when there is room to spare, so the test against 0 must come last: 5 rows
    // with room for 8 give -3, then 0.
    const int max_top = ListCount() - visible;
    if (value > max_top) value = max_top;
    if (value < 0) value = 0;
    top_index_ = value;
  }
  if (view_ != nullptr) view_->ScheduleRowsRepaint();
}

void ListModel::SetLocked(bool locked) {
  locked_ = locked;
  // ReDraw checks locked_, so the flag has to be stored before this call.
  if (!locked) ReDraw();
}

void ListModel::ReDraw() {
  if (!locked_ && view_ != nullptr) view_->ReDraw();
}

void SelectRowsByLetter(ListModel& list, int key) {
  if (key < 'A' || key > 'Z') return;
  // The earlier state is put back at the end, so a caller that already held the lock gets no full
  // redraw until it unlocks the list itself.
  const bool was_locked = list.Locked();
  list.SetLocked(true);
  int first = -1;
  for (int i = 0; i < list.ListCount(); ++i) {
    const std::string name = list.List(i, 0);
    const bool match = !name.empty() && UpperAnsi(name.substr(0, 1))[0] == static_cast<char>(key);
    list.SelectItem(i, match);
    if (match && first < 0) first = i;
  }
  list.SetTopIndex(first < 0 ? 0 : first);
  list.SetLocked(was_locked);
}

}  // namespace morv::controls
