#include "mainwindow/process_list/select_fav_match.h"

#include <string>

#include "common/text.h"
#include "favorites/profiles.h"
#include "mainwindow/process_list/process_panel.h"

namespace morv::mainwindow {

void SelectFavMatch(const controls::ListModel& processes, controls::ListModel& favorites,
                    process::ProcessAccess& pa) {
  const bool was_locked = favorites.Locked();
  favorites.SetLocked(true);
  for (int i = 0; i < favorites.ListCount(); ++i) favorites.SelectItem(i, false);
  favorites.SetTopIndex(0);
  for (int p = 0; p < processes.ListCount(); ++p) {
    if (!processes.Selected(p)) continue;
    const process::Pid id = ProcessRowId(processes, p);
    if (id == 0) continue;
    const std::string path = pa.GetProcessPath(id);
    if (path.empty()) continue;
    for (int f = 0; f < favorites.ListCount(); ++f) {
      if (!EqualsNoCase(favorites.List(f, favorites::kFavPath), path)) continue;
      favorites.SelectItem(f, true);
      if (favorites.TopIndex() == 0) favorites.SetTopIndex(f);
      break;
    }
  }
  if (favorites.TopIndex() == 1) favorites.SetTopIndex(0);
  favorites.SetLocked(was_locked);
}

}  // namespace morv::mainwindow
