/*
 * Answers accessibility queries from the list control's current state and caches nothing, so each
 * call reflects the rows, scroll position and selection of that moment. Part 0 stands for the list
 * itself; the action methods refuse it, and the hit and focus queries return it when no row fits.
 */
#include "controls/list/list_accessible.h"

#include <algorithm>
#include <string>
#include <vector>

namespace morv::controls::list {

namespace {
// Clamped on both sides, so ColumnMaxSeen may exceed the real column count or be negative without
// Describe reading a column that does not exist.
int ShownColumns(const ListModel& m) {
  return std::max(0, std::min<int>(m.ColumnMaxSeen(), m.ColumnCount()));
}
}  // namespace

int ListAccessible::ChildCount() const {
  return list_.model().ListCount();
}

access::States ListAccessible::StatesOf(int part) const {
  using namespace access::state;
  if (part == 0) return kFocusable | kMultiSelectable | kExtSelectable;
  const int row = part - 1;
  const ListModel& m = list_.model();
  access::States s = kSelectable | kFocusable;
  if (m.Selected(row)) s |= kSelected;
  if (list_.HasFocus() && list_.CaretRow() == row) s |= kFocused;
  const int top = m.TopIndex();
  if (row < top || row >= top + list_.VisibleRows()) s |= kOffscreen;
  return s;
}

access::Item ListAccessible::Describe(int part) const {
  const ListModel& m = list_.model();
  access::Item i;
  i.states = StatesOf(part);
  if (part == 0) {
    i.role = access::Role::kList;
    if (m.ColumnCount() > 0) i.name = m.Column(0).caption;
    return i;
  }
  const int row = part - 1;
  const int shown = ShownColumns(m);
  std::vector<std::string> captions, cells;
  for (int c = 0; c < shown; ++c) {
    captions.push_back(m.Column(c).caption);
    cells.push_back(m.List(row, c));
  }
  i.role = access::Role::kListItem;
  i.name = access::RowName(captions, cells);
  i.default_action = access::action::kDoubleClick;
  const Rect& lr = list_.ListRect();
  // Relative to the first displayed row, so a row scrolled off above gets a place above the list
  // area: row 2 with top index 5 lies three row heights higher than lr.t.
  i.location = {lr.l, lr.t + kRowHeight * (row - m.TopIndex()), lr.r - lr.l, kRowHeight};
  return i;
}

int ListAccessible::ChildAt(int x, int y) const {
  const Rect& lr = list_.ListRect();
  const ListModel& m = list_.model();
  if (x < lr.l || x >= lr.r || y < lr.t || y >= lr.b) return 0;
  const int row = m.TopIndex() + (y - lr.t) / kRowHeight;
  return row < m.ListCount() ? row + 1 : 0;
}

int ListAccessible::FocusChild() const {
  const int row = list_.CaretRow();
  if (!list_.HasFocus() || row < 0 || row >= list_.model().ListCount()) return 0;
  return row + 1;
}

bool ListAccessible::DoDefaultAction(int part) {
  return part > 0 && list_.AccessDoubleClick(part - 1);
}

bool ListAccessible::Select(int part, int flags) {
  return part > 0 && list_.AccessSelect(part - 1, flags);
}

}  // namespace morv::controls::list
