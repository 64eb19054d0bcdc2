// Reading a list row model back in tests: a column's cells, the selected
// rows, the row holding a cell. Test code only.
#pragma once

#include <string>
#include <vector>

#include "controls/list_model.h"

namespace morv::testing {

// The cells of column c, top row first.
inline std::vector<std::string> ColumnCells(const controls::ListModel& m, int c) {
  std::vector<std::string> out;
  for (int r = 0; r < m.ListCount(); ++r) out.push_back(m.List(r, c));
  return out;
}

// The indexes of the selected rows, top first.
inline std::vector<int> SelectedRows(const controls::ListModel& m) {
  std::vector<int> out;
  for (int r = 0; r < m.ListCount(); ++r)
    if (m.Selected(r)) out.push_back(r);
  return out;
}

// The first row whose column c holds text; -1 when none does.
inline int RowWhere(const controls::ListModel& m, int c, const std::string& text) {
  for (int r = 0; r < m.ListCount(); ++r)
    if (m.List(r, c) == text) return r;
  return -1;
}

}  // namespace morv::testing
