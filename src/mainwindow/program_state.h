// ProgramState: the few values of Morvane2 that several windows share. One
// object, owned by the program (main_win32.cpp) for its whole run and passed
// by reference; never a global. Who writes each value is written beside it;
// everyone else only reads. SaveOnExit is the settings mirror's
// (settings/options.h). UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "common/pointer_held.h"

namespace morv::mainwindow {

// A list's sort: the column and its direction.
struct ListSort {
  int16_t column = 0;
  bool ascending = true;
};

struct ProgramState {
  // The current profile, "My Favs 1" .. "My Favs 5". Written only through
  // MainWindow::SetCurrentProfile: by the start-up ("FavName") and by the
  // profile pick (MnuFavPick_Click, the favorite commands, Ctrl+Shift+1..5).
  std::string current_profile = "My Favs 1";

  // Held pointer: the lists and the graph windows while a mouse button is
  // down on them, the main window while it is moved or sized. The engine
  // tick does nothing while it is set.
  PointerHeld pointer_held;

  // Count of process ids the engine saw at the last change of the process
  // set. The engine tick writes it; a command that wants the lists rebuilt
  // at the next tick sets it to 0 (MainWindow::ForceProcessRefresh).
  int32_t LastPidCount = 0;

  // "File Filter" (main toolbar button 1): filtered names are hidden from
  // the process list. Written by the filter's load and by the commands
  // that switch it; the toolbar shows it.
  bool file_filter_on = false;
  // "Always On Top" (main toolbar button 11), written by its command; the
  // toolbar shows it, the filter dialog follows it.
  bool always_on_top = false;

  // The favorites list's sort, "FavColSort" / "FavSortDir": read by the
  // start-up, changed by a click on the list's header, saved by the close.
  ListSort fav_sort;

  // The machine's CPU use: the last sample (percent), the sum of all
  // samples and their number. Written only by the tray tick (timer 1);
  // reset by the start-up and by the total CPU meter's "Reset average
  // usage"; the status strip and the total CPU meter read them.
  int32_t CpuNow = 0;
  double CpuSum = 0;
  double CpuSamples = 0;
  void RecordCpu(int32_t usage) {
    CpuNow = usage;
    CpuSum += usage;
    CpuSamples += 1;
  }
  void ZeroCpu() {
    CpuNow = 0;
    CpuSum = 0;
    CpuSamples = 0;
  }
};

}  // namespace morv::mainwindow
