// The tray icon's right-click menu: which entries it has and in which
// state, and what each command does (MnuTraySel). The mouse messages of the
// icon, the TrayBusy rule among them, are the main window's (TrayMouse);
// tray_menu_win32.h fills the menu. UI thread only.
#pragma once

#include "mainwindow/commands/command_ids.h"

#include <vector>

namespace morv::mainwindow {

inline constexpr char kTraySetNowText[] = "Set Now";
inline constexpr char kTrayAutoSetText[] = "Auto Set";
inline constexpr char kTrayOptionsText[] = "Options";
inline constexpr char kTrayShowGraphsText[] = "Show CPU Graphs";
inline constexpr char kTrayExitText[] = "Exit";

// Every entry's second (checked-state) bitmap: Image1(11).
inline constexpr int kTrayCheckedImage = 11;

struct TrayMenuEntry {
  int id = 0;                  // 0 for a separator
  const char* text = nullptr;  // nullptr for a separator
  bool greyed = false;
  bool checked = false;
  int image = -1;  // Image1 item of its bitmap, -1 for none
};

// The eight entries in menu order: "Set Now" greyed while Auto Set is on,
// "Auto Set" checked while it is on, "Show CPU Graphs" greyed unless a graph
// window is open.
std::vector<TrayMenuEntry> TrayMenuEntries(bool auto_set_on, bool graphs_open);

// What the tray commands reach of the main window.
class TrayCommands {
 public:
  virtual ~TrayCommands() = default;
  virtual void SetFavs() = 0;
  // Flips the "Auto Set Favorites" toolbar button and runs its click.
  virtual void ToggleAutoSet() = 0;
  // The "Set Options" toolbar command.
  virtual void OpenOptions() = 0;
  // ShowGraphWindows(hide false).
  virtual void ShowGraphWindows() = 0;
  // Stops timers 1, 0, 2 and 3, in that order, and closes the main window
  // (MainWindow::ExitProgram).
  virtual void Exit() = 0;
};

// Runs the chosen command; any other id (the menu was dismissed) does
// nothing.
void MnuTraySel(int id, TrayCommands& commands);

}  // namespace morv::mainwindow
