/*
 * Builds the tray menu as plain data from two states and maps a chosen id to one call on the
 * command interface.
 */
#include "mainwindow/tray/tray_menu.h"

namespace morv::mainwindow {

std::vector<TrayMenuEntry> TrayMenuEntries(bool auto_set_on, bool graphs_open) {
  // Each {} is a default entry, whose null text makes Fill append a separator. The last value of
  // the others is the picture's index.
  return {
      {kTraySetNow, kTraySetNowText, auto_set_on, false, 7},
      {},
      {kTrayAutoSet, kTrayAutoSetText, false, auto_set_on, 8},
      {},
      {kTrayOptions, kTrayOptionsText, false, false, 9},
      {kTrayShowGraphs, kTrayShowGraphsText, !graphs_open, false, 5},
      {},
      {kTrayExit, kTrayExitText, false, false, 10},
  };
}

void MnuTraySel(int id, TrayCommands& commands) {
  switch (id) {
    case kTraySetNow:
      commands.SetFavs();
      break;
    case kTrayAutoSet:
      commands.ToggleAutoSet();
      break;
    case kTrayOptions:
      commands.OpenOptions();
      break;
    case kTrayShowGraphs:
      commands.ShowGraphWindows();
      break;
    case kTrayExit:
      commands.Exit();
      break;
    default:
      break;
  }
}

}  // namespace morv::mainwindow
