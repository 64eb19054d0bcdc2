/*
 * Clears the favorites' selection, then selects the first favorite matching each selected
 * process's path, with the list locked meanwhile.
 */
#include "mainwindow/process_list/select_fav_match.h"

#include <string>

#include "common/text.h"

namespace morv::mainwindow {

void SelectFavMatch(const std::vector<ProcessRow>& selected, ShownFavorites shown) {
  controls::ListModel& favorites = shown.list;
  const bool was_locked = favorites.Locked();
  favorites.SetLocked(true);
  for (int i = 0; i < favorites.ListCount(); ++i) favorites.SelectItem(i, false);
  favorites.SetTopIndex(0);
  for (const ProcessRow& process : selected) {
    const std::string& path = process.path;
    if (path.empty()) continue;
    for (int f = 0; f < static_cast<int>(shown.records.size()); ++f) {
      if (!EqualsNoCase(shown.records[static_cast<size_t>(f)].path, path)) continue;
      favorites.SelectItem(f, true);
      // A nonzero top index stays: after a match at row 4, one at row 7 no longer scrolls.
      if (favorites.TopIndex() == 0) favorites.SetTopIndex(f);
      break;
    }
  }
  if (favorites.TopIndex() == 1) favorites.SetTopIndex(0);
  // A list that was locked before the call stays locked after it.
  favorites.SetLocked(was_locked);
}

}  // namespace morv::mainwindow
