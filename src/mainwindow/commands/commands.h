// Commands: everything the user orders from the main window outside the
// editors: the twelve buttons of the main toolbar ToolBar1, the process
// list's commands (ToolBar2's buttons, its pop-up menu ShowListMenu) through
// their dispatcher MnuMainSel, the two profile pop-up menus and the
// open-file dialog BrowseForFile. (The buttons' balloons and ToolBar2's
// command numbers are the main window's, main_window.h.)
//
// Every MnuMainSel command runs with the engine timer stopped and starts it
// again (500 ms) at the end, so the engine never runs in the middle of a
// command that lets messages run. The favorites commands go to the
// FavoritesPanel; Auto Set, Enforce and "Set Favorites Now" drive the
// engine's own state machine (AutoSetEngine), which sets buttons 5, 6 and 7.
//
// The main window and its panels are reached through CommandHost, the
// operating system's dialogs and menus through CommandsView
// (commands_win32.h), the CPU graph windows through CpuGraphs. Owned by
// the main window, which outlives it with everything it borrows. UI thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/window_handle.h"
#include "favorites/engine.h"
#include "favorites/file_system.h"
#include "mainwindow/commands/command_ids.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/process_list/process_panel.h"
#include "mainwindow/program_state.h"
#include "process/process_access.h"

namespace morv::mainwindow {

// Messages of the commands.
inline constexpr char kGraphLimitMessage[] = "CPU graphs limit reached (16 max).";
inline constexpr char kTerminateQuestion[] =
    "Are you sure you want to Terminate the selected files?";
inline constexpr char kTerminateFailed[] = "Aborting, Terminate process failed for: ";
inline constexpr char kBrowseTitle[] = "Add File To Favorites";
inline constexpr int kMaxGraphWindows = 16;

// One entry of the process list's pop-up menu.
struct ListMenuEntry {
  int16_t command = 0;  // 0: a separator
  const char* caption = "";
  bool checked = false;
  int bitmap = -1;  // Image1(bitmap) while unchecked; Image1(11) checked
};
inline constexpr int kCheckedBitmap = 11;
// The menu's entries, in order: the full menu while the list has rows,
// otherwise "Show File Filter Dialog" alone.
std::vector<ListMenuEntry> ListMenuEntries(bool list_has_rows, bool show_extensions,
                                           bool show_file_tips);

// The open-file dialog's filter: "*.Exe, *.Src" showing "*.exe;*.scr",
// every "|" a NUL and a NUL at the end.
inline constexpr char kBrowseFilterSource[] = "*.Exe, *.Src|*.exe;*.scr";
std::string BrowseFilterText();
// The dialog's buffer as a path: every NUL removed, blanks trimmed.
std::string BrowseResultText(const std::string& buffer);

// A selected row of the process list: columns 0 (name), 1 (affinity) and 3
// (process id).

// The program's CPU graph windows as the commands see them (the graph
// windows' manager, graphs::GraphWindows, behind an adapter).
class CpuGraphs {
 public:
  virtual ~CpuGraphs() = default;
  // The open graph windows (windows of the program with a tag).
  virtual int OpenCount() = 0;
  // The window tagged `tag` (a process id as text), shown when hidden;
  // false when there is none.
  virtual bool ShowExisting(const std::string& tag) = 0;
  // A new graph window for the process, shown with its own hidden owner, tagged and
  // launched with the name and the process's start time.
  virtual void Open(const std::string& tag, const std::string& name, process::Pid pid) = 0;
};

// The operating system's side of the commands.
class CommandsView {
 public:
  virtual ~CommandsView() = default;
  // A profile menu at the pointer's x and the favorites list's top - 6:
  // the chosen entry's index, -1 when dismissed. title: the menu's first,
  // inactive entry ("" for none).
  virtual int PopupProfileMenu(const std::string& title,
                               const std::vector<ProfileMenuEntry>& entries) = 0;
  // GetOpenFileName with the title, filter and initial folder, owned by
  // `owner` (0: the main window): the file name buffer as it came back
  // ("" when cancelled).
  virtual std::string OpenFileDialog(const std::string& title, const std::string& filter,
                                     const std::string& initial_folder, WindowHandle owner) = 0;
  // CSIDL_PROGRAM_FILES for the owner window ("" when unknown).
  virtual std::string ProgramFilesFolder() = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // SetTopMost of the main window.
  virtual void SetTopMost(bool on) = 0;
  virtual void FocusMainWindow() = 0;
};

// What the commands ask of the main window and its panels.
class CommandHost {
 public:
  virtual ~CommandHost() = default;
  // --- engine
  // LastPidCount = 0: the next tick rebuilds the lists.
  virtual void ResetProcessCount() = 0;
  // One engine tick (ProcTimer) at once.
  virtual void ProcTimer() = 0;
  // --- process list
  virtual std::vector<ProcessRow> SelectedProcessRows() = 0;
  virtual void RebuildProcessList() = 0;
  virtual void SelectFavMatch() = 0;
  virtual void FocusProcessList() = 0;
  // ApplyToSelection of the affinity and priority editor.
  virtual void ApplyToSelection() = 0;
  virtual bool IsMinimized() = 0;
  // --- toolbars
  virtual void SetToolbarChecked(Toolbar bar, int index, bool checked) = 0;
  virtual void EnableToolbarButton(Toolbar bar, int index, bool enabled) = 0;
  // --- list looks: ShowExtensions (read by the lists as they paint) and
  // ShowFileTips (the process tooltips)
  virtual bool ShowExtensions() = 0;
  virtual void SetShowExtensions(bool on) = 0;
  virtual bool ShowFileTips() = 0;
  virtual void SetShowFileTips(bool on) = 0;
  // Both lists repainted (unfrozen).
  virtual void RepaintLists() = 0;
  // --- file filter
  virtual bool FilterHolds(const std::string& name) = 0;
  // CacheFilterIconForPid(pid), then name added to FilterList.
  virtual void AddToFilter(const std::string& name, process::Pid pid) = 0;
  // The filter file written.
  virtual void SaveFilter() = 0;
  // ReLoad of the file filter dialog when it is open.
  virtual void ReloadFilterDialog() = 0;
  // ListProfiles: the options window's profile combos, if it is open.
  virtual void ListProfiles() = 0;
  // --- other windows
  // The options window, not modal, owned by and centred over the main
  // window (over the desktop while it is minimized).
  virtual void OpenOptionsWindow() = 0;
  // The file filter dialog, centred over the main window, not modal.
  virtual void OpenFilterDialog() = 0;
  // ShowHelp with the main window as owner.
  virtual void ShowMainHelp() = 0;
  // The companion menu MnuPopupJR at the pointer's x and the favorites
  // list's top - 6; its choice starts the companion (the hand-over's).
  virtual void CompanionMenu() = 0;
};

class Commands {
 public:
  // graphs: the CPU graph windows; null when none are linked (none open,
  // "Open Selected in CPU Graph" opens nothing).
  Commands(CommandHost& host, CommandsView& view, MessageUi& ui, FavoritesPanel& favorites,
           favorites::AutoSetEngine& engine, favorites::EngineTimer& timer,
           process::ProcessAccess& pa, CpuGraphs& graphs, ProgramState& state, std::string app_dir);

  // A click on a toolbar button (after a check button has switched).
  void MainToolbarClick(int index);
  void MnuMainSel(int16_t n);

  // The process list menu's entries for ShowListMenu (commands_win32.h),
  // with the check marks of ShowExtensions and ShowFileTips.
  std::vector<ListMenuEntry> ListMenu(bool list_has_rows);

  // BrowseForFile, owned by `owner` (0: the main window): "" when
  // cancelled.
  std::string BrowseForFile(const std::string& title, WindowHandle owner = 0);
  const std::string& LastBrowseFolder() const { return last_browse_folder_; }

 private:
  void FileFilterClicked();
  void BrowseForFavorite();
  void ProfilesMenu();
  void AddSelectedToFavorites();
  void AddSelectedToFilter();
  void OpenSelectedInGraphs();
  void TerminateSelected();

  CommandHost& host_;
  CommandsView& view_;
  MessageUi& ui_;
  FavoritesPanel& favorites_;
  favorites::AutoSetEngine& engine_;
  favorites::EngineTimer& timer_;
  process::ProcessAccess& pa_;
  CpuGraphs& graphs_;
  ProgramState& state_;
  std::string app_dir_;
  std::string last_browse_folder_;
};

}  // namespace morv::mainwindow
