/*
 * Holds the tray's decisions apart from any window calls: which entries the menu shows, which
 * command a chosen id runs, and what a mouse message on the icon leads to.
 */
#include "mainwindow/tray_menu.h"

namespace morv::mainwindow {

// An entry left as {} becomes a separator, since the menu builder tests for a null text. While
// auto_set_on is true the set-now entry is greyed and the auto-set entry is checked.
std::vector<TrayMenuEntry> TrayMenuEntries(bool auto_set_on, bool graphs_open) {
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
    // A dismissed menu gives id 0, which ends here and runs nothing.
    default:
      break;
  }
}

TrayMouseAction TrayMouseRule(int message, bool tray_busy, bool main_minimized) {
  // The busy test comes first, so a double-click cannot restore the window meanwhile.
  if (tray_busy) {
    return message == kTrayLeftUp || message == kTrayRightUp ? TrayMouseAction::kBeepAndForeground
                                                             : TrayMouseAction::kNone;
  }
  switch (message) {
    case kTrayDoubleClick:
      return TrayMouseAction::kRestore;
    case kTrayRightUp:
      return TrayMouseAction::kOpenMenu;
    case kTrayBalloonClick:
      return main_minimized ? TrayMouseAction::kNone : TrayMouseAction::kForeground;
    default:
      return TrayMouseAction::kNone;
  }
}

}  // namespace morv::mainwindow
