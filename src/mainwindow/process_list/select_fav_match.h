// SelectFavMatch: after a click or a key in the process list, the
// favorites list selects every favorite whose path is the image of a
// selected process, and scrolls the first of them into view. UI thread.
#pragma once

#include <vector>

#include "controls/list_model.h"
#include "mainwindow/process_list/process_panel.h"

namespace morv::mainwindow {

// selected: the process list's selected records; favorites: the favorites
// list (paths in column 3). Paths are compared without regard to case.
void SelectFavMatch(const std::vector<ProcessRow>& selected, controls::ListModel& favorites);

}  // namespace morv::mainwindow
