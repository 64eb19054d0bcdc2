// SelectFavMatch: after a click or a key in the process list, the
// favorites list selects every favorite whose path is the image of a
// selected process, and scrolls the first of them into view. UI thread.
#pragma once

#include "controls/list_model.h"
#include "process/process_access.h"

namespace morv::mainwindow {

// processes: the process list (ids in column 3); favorites: the favorites
// list (paths in column 3). Paths are compared without regard to case.
void SelectFavMatch(const controls::ListModel& processes, controls::ListModel& favorites,
                    process::ProcessAccess& pa);

}  // namespace morv::mainwindow
