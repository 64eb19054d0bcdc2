// SelectFavMatch: after a click or a key in the process list, the
// favorites list selects every favorite whose path is the image of a
// selected process, and scrolls the first of them into view. UI thread.
#pragma once

#include <vector>

#include "controls/list_model.h"
#include "favorites/favorite.h"
#include "mainwindow/process_list/process_panel.h"

namespace morv::mainwindow {

// The favorites as the favorites list shows them: the profile store's
// records, row r of the list showing records[r].
struct ShownFavorites {
  const std::vector<favorites::Favorite>& records;
  controls::ListModel& list;
};

// selected: the process list's selected records. Paths are compared without
// regard to case.
void SelectFavMatch(const std::vector<ProcessRow>& selected, ShownFavorites favorites);

}  // namespace morv::mainwindow
