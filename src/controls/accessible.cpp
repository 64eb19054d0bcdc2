/*
 * Records what a control tells a screen reader and works out which events lead from one record to
 * the next. TakeSnapshot reads the source once; Changes compares two snapshots without touching
 * the source, so the caller has to keep the earlier one. RowName stands apart and builds the
 * spoken text of a list row.
 */
#include "controls/accessible.h"

#include <algorithm>

namespace morv::controls::access {

Snapshot TakeSnapshot(const AccessibleSource& source) {
  Snapshot s;
  s.taken = true;
  const Item self = source.Describe(0);
  s.name = self.name;
  s.value = self.value;
  s.states = self.states;
  const int n = source.ChildCount();
  s.children.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) s.children.push_back(source.StatesOf(k));
  s.focus = source.FocusChild();
  // Kept so that Changes can notice a new name on a focused child whose number stays the same.
  // Describe needs a valid part, hence the range test.
  if (s.focus > 0 && s.focus <= n) s.focus_name = source.Describe(s.focus).name;
  return s;
}

std::vector<Change> Changes(const Snapshot& before, const Snapshot& after) {
  std::vector<Change> out;
  if (!before.taken || !after.taken) return out;
  if (before.name != after.name) out.push_back({Event::kNameChange, 0});
  if (before.value != after.value) out.push_back({Event::kValueChange, 0});
  if (before.states != after.states) out.push_back({Event::kStateChange, 0});
  if (before.children.size() != after.children.size()) out.push_back({Event::kReorder, 0});

  // Children present before and after: selection and other states. A child
  // that is new counts as unselected before.
  std::vector<int> added, removed, restated;
  const size_t n = after.children.size();
  for (size_t i = 0; i < std::max(n, before.children.size()); ++i) {
    const States b = i < before.children.size() ? before.children[i] : 0;
    const States a = i < n ? after.children[i] : 0;
    const int part = static_cast<int>(i) + 1;
    const bool was = (b & state::kSelected) != 0, is = (a & state::kSelected) != 0;
    if (!was && is) added.push_back(part);
    // A selected child that no longer exists gets no event of its own, as its part number is gone;
    // kReorder covers it.
    if (was && !is && i < n) removed.push_back(part);
    // Selection and focus have events of their own; scrolling rows on and
    // off screen is no news.
    const States other = ~(state::kSelected | state::kFocused | state::kOffscreen);
    if (i < n && i < before.children.size() && (a & other) != (b & other)) {
      restated.push_back(part);
    }
  }
  int selected_after = 0;
  for (States a : after.children) selected_after += (a & state::kSelected) != 0 ? 1 : 0;
  const size_t changed = added.size() + removed.size();
  // Moving the selection from row 2 to row 5 gives one kSelection for 5 and no removal for 2.
  // Twenty changes are still told singly, 21 become one event.
  if (changed > static_cast<size_t>(kManySelectionChanges)) {
    out.push_back({Event::kSelectionWithin, 0});
  } else if (selected_after == 1 && added.size() == 1) {
    // The usual click: one child is now the whole selection.
    out.push_back({Event::kSelection, added.front()});
  } else {
    for (int p : added) out.push_back({Event::kSelectionAdd, p});
    for (int p : removed) out.push_back({Event::kSelectionRemove, p});
  }
  for (int p : restated) out.push_back({Event::kStateChange, p});

  if (after.focus > 0 && after.focus != before.focus) {
    out.push_back({Event::kFocus, after.focus});
  } else if (after.focus > 0 && after.focus_name != before.focus_name) {
    out.push_back({Event::kNameChange, after.focus});
  }
  return out;
}

std::string RowName(const std::vector<std::string>& captions,
                    const std::vector<std::string>& cells) {
  std::string out;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (cells[c].empty()) continue;
    if (!out.empty()) out += ", ";
    // With an empty first cell, caption "Priority" and cell "High" give "Priority High", without a
    // leading comma.
    if (c > 0 && c < captions.size() && !captions[c].empty()) out += captions[c] + " ";
    out += cells[c];
  }
  return out;
}

}  // namespace morv::controls::access
