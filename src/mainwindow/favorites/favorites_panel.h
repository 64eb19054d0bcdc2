// FavoritesPanel: every decision of the favorites list UcList12 and of the
// small panels that edit it: the options panel PicFavOpts (CPU boxes
// Check1, priority buttons Option1, the "Apply" label Label1 and the icon
// strip PicStrip), the parameter editor TxTParam, the pop-up menu MnuFav
// with its copy and move sub-menus, adding files (AddFav), launching a
// favorite by double-click, sorting (SortFavs), switching the current
// profile (MnuFavPick_Click) and removing the selected favorites.
//
// The favorites are the profile store's records, which the favorites list
// shows row for row; the panel changes them through the store, which writes
// the current profile's file after every change, and reads only the list's
// selection. When a save fails the user
// is told and the list is loaded again, so it shows what the file holds.
//
// The windows of the panels are reached through FavoritesView
// (favorites_panel_win32.h), the main window, the engine and the process
// list through FavoritesPanelHost (implemented by the main window). Owned by
// the main window, which outlives it with everything it borrows. UI thread
// only; the handlers that let messages run (AddFav, removal, launching)
// keep the engine timer stopped meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/pointer_held.h"
#include "controls/list_model.h"
#include "mainwindow/commands/command_ids.h"
#include "favorites/file_system.h"
#include "favorites/icon_table.h"
#include "favorites/profiles.h"
#include "mainwindow/editor/cpu_boxes.h"
#include "mainwindow/favorites/icon_strip.h"
#include "mainwindow/program_state.h"
#include "process/process_types.h"

namespace morv::mainwindow {

// Texts of the favorites list and its panels, as users see them.
inline constexpr char kInfoTitle[] = "Morvane - Info";
inline constexpr char kExtensionMessage[] = "Files must have an extension of \".Exe\" or \".Scr\"";
inline constexpr char kDuplicateMessageStart[] = "The file ";
inline constexpr char kDuplicateMessageEnd[] =
    " at the selected path\r\nis already in your favorites list!";
inline constexpr char kParamMessage[] = "Please select one file to change file parameter.";
inline constexpr char kParamTitle[] = "File Parameter";
inline constexpr char kRemoveNothingMessage[] = "Please select one or more favorites to remove!";
inline constexpr char kRemoveQuestion[] = "Remove selected items from favorites?";
inline constexpr char kSaveFailedStart[] = "The favorites could not be saved to the file ";
inline constexpr char kSaveFailedEnd[] =
    ".\r\nThe list shows the favorites as the file holds them.";
inline constexpr char kCopyFailedStart[] = "The favorites could not be copied to the file ";
inline constexpr char kMoveFailedStart[] = "The favorites could not be moved to the file ";
inline constexpr char kApplyCaption[] = "Apply";
inline constexpr char kCpuBoxesTitle[] = "CPU Affinity";
inline constexpr char kNoSet[] = "No Set";
inline constexpr char kDefaultPriority[] = "Default";
// Option1(0..7), in this order.
inline constexpr std::array<const char*, 8> kPriorityOptions = {
    "Real", "High", "Above", "Normal", "Below", "Low", "Default", "No Set"};
// Check1(kNoSetBox) is "No Set"; the CPU boxes are captioned as
// PanelBoxCaption (cpu_boxes.h) has it for `boxes` of them.
std::string CpuBoxCaption(int index, int boxes);

// MnuFav, the favorites list's pop-up menu (entries of MnuChangeFavSettings).
inline constexpr char kMnuChangeSettings[] = "Change Settings";
inline constexpr char kMnuCopySelected[] = "Copy Selected To...";
inline constexpr char kMnuMoveSelected[] = "Move Selected To...";
inline constexpr char kMnuRemoveSelected[] = "Remove Selected";
// The command of the copy (or move) sub-menu's entry `index` (0 for
// profile 1), and back: the profile number 1..5 a command copies (moves)
// to, 0 when it is no such command.
int FavMenuCopyCommand(int index);
int FavMenuMoveCommand(int index);
int FavMenuCopyProfile(int command);
int FavMenuMoveProfile(int command);

// A profile menu's item ids are its entries' positions + 1 (0 is no
// choice): the chosen entry's index, -1 when dismissed or out of range.
int ProfileMenuChoice(int item_id, size_t entries);

// The options panel's plain size (its shadow makes it larger while open).
inline constexpr int kPanelWidth = 161;
inline constexpr int kPanelHeight = 182;
// The watch of the open options panel runs every 50 ms (timer 3).
inline constexpr uint32_t kWatchMs = 50;

// True when path may be a favorite: its last "." starts ".exe" or ".scr"
// (any case). A path without "." is refused silently; another extension
// shows kExtensionMessage through `message` (when given).
bool IsExeOrScrName(const std::string& path, bool* show_message);

// A parameter as the profile can hold it: TAB, CR and LF would split the
// line or the row, so they are taken out.
std::string CleanParameter(const std::string& text);

// The entries of the copy or move sub-menu: "My Favs " + i, with " (Empty)"
// when that profile has no file; the current profile's entry disabled.
struct ProfileMenuEntry {
  std::string caption;
  bool enabled = true;
  bool checked = false;
};
std::vector<ProfileMenuEntry> CopyMoveEntries(favorites::FileSystem& fs, const std::string& app_dir,
                                              const std::string& current);

// The options panel's state: a check box per CPU (CpuBoxesShown of them,
// at least eight) and "No Set", eight option buttons and the "Apply"
// label's enabled state and hover look.
class FavOptionsModel {
 public:
  static constexpr int kNoSetBox = kMaxCpuBoxes;
  static constexpr int kNoSetOption = 7;

  explicit FavOptionsModel(int max_cpu_index = 0);

  int MaxCpuIndex() const { return max_cpu_; }
  void SetMaxCpuIndex(int max_cpu_index);
  // The CPU boxes shown: 0..Boxes()-1.
  int Boxes() const { return CpuBoxesShown(max_cpu_); }
  bool Checked(int box) const { return checks_[static_cast<size_t>(box)]; }
  // CPU boxes are enabled only up to MaxCpuIndex; "No Set" always.
  bool BoxEnabled(int box) const { return box == kNoSetBox || (box >= 0 && box <= max_cpu_); }
  int16_t SelectedPriorityOption() const { return option_; }
  bool ApplyEnabled() const { return apply_enabled_; }
  bool ApplyHot() const { return apply_hot_; }

  // PicFavOpts_Close: "No Set" checked, CPU boxes clear, option 7, Apply
  // disabled with its normal look.
  void Reset();
  // Opening: every CPU of any of the affinities checked (their union);
  // checking one clears "No Set".
  void OpenFor(const std::vector<std::string>& affinities);
  // A click on Check1(box); `checked` is the box's value after the click.
  void CheckClicked(int box, bool checked);
  void OptionClicked(int option);
  // The pointer over (true) or away from the label.
  void SetApplyHot(bool hot) { apply_hot_ = hot && apply_enabled_; }

  // The checked CPUs as an affinity text ("013", "0-14").
  std::string AffinityText() const;
  process::CpuSet CheckedCpus() const;
  // The CPUs the opened favorites name that the boxes cannot show (a
  // profile from a larger machine): CPUs past MaxCpuIndex.
  process::CpuSet MissingCpus() const { return missing_; }
  // A favorite's affinity and priority after "Apply". The affinity text is
  // kept byte for byte while the boxes hold the CPUs it names here, so an
  // old file's text ("3210", "0-3,20-23") changes only when its CPUs do.
  struct Settings {
    std::string affinity;
    std::string priority;
  };
  Settings ApplyTo(const Settings& old) const;

 private:
  void UpdateApply();

  int max_cpu_ = 0;
  std::array<bool, kMaxCpuBoxes + 1> checks_{};
  process::CpuSet missing_ = 0;
  int16_t option_ = kNoSetOption;
  bool apply_enabled_ = false;
  bool apply_hot_ = false;
};

struct Point {
  int x = 0;
  int y = 0;
};
struct Size {
  int width = 0;
  int height = 0;
};

// Where the options panel opens: at the pointer, pulled left and up so it
// stays inside the main window's client area, but never above its top.
Point PlaceOptionsPanel(Point pointer, Size panel, Size client);

// The program's message box (buttons 0 OK, 4 Yes/No; 6 comes back for Yes)
// owned by the main window, the wait cursor, and letting pending messages
// run: how the panels and the commands talk to the user.
class MessageUi {
 public:
  virtual ~MessageUi() = default;
  virtual int MsgBox(const std::string& text, int buttons, const std::string& title) = 0;
  virtual void WaitCursor(bool wait) = 0;
  virtual void PumpMessages() = 0;
};

// The windows of the favorites list's panels.
class FavoritesView {
 public:
  virtual ~FavoritesView() = default;
  // --- options panel PicFavOpts
  // Shows the boxes, options and the label as the model has them.
  virtual void ShowPanelState(const FavOptionsModel& model) = 0;
  virtual Size PanelSize() = 0;
  virtual Size MainClientSize() = 0;
  // Moves the panel to x, y (main window client pixels), draws its shadow
  // (DrawPanelShadow) and shows it on top.
  virtual void OpenPanelAt(Point at) = 0;
  // A balloon at the open panel's CPU boxes, titled kCpuBoxesTitle: the
  // CPUs the favorites name that this machine lacks (MissingCpusText).
  virtual void ShowPanelNote(const std::string& text) = 0;
  // Hides it, drops the shadow picture and gives it back 161 x 182.
  virtual void HidePanel() = 0;
  virtual bool PanelVisible() = 0;
  virtual bool PointerInsidePanel() = 0;
  // GetAsyncKeyState of the left, right or middle button.
  virtual bool AnyMouseButtonDown() = 0;
  // --- the favorites list
  // The pointer's position (main window client pixels) and whether the
  // window under it is the favorites list itself.
  virtual Point PointerInMainWindow() = 0;
  virtual bool PointerOverList() = 0;
  virtual void FocusList() = 0;
  // --- parameter editor TxTParam
  // Shown over the selected row (22 pixels in from the list's left, 3
  // below the row's top) with the text, the focus and the caret at its end.
  virtual void ShowEditor(const std::string& text) = 0;
  virtual void HideEditor() = 0;
  virtual bool EditorVisible() = 0;
  // --- pop-up menu MnuFav at the pointer: the chosen command number (0
  // none). copy and move are the two sub-menus' entries.
  virtual int PopupFavMenu(const std::vector<ProfileMenuEntry>& copy,
                           const std::vector<ProfileMenuEntry>& move) = 0;
  // --- icon strip: tile 0..9 as 16 x 16 pixels 0x00RRGGBB, top row
  // first (empty on failure).
  virtual std::vector<uint32_t> TilePixels(int tile) = 0;
  // --- launching: ShellExecuteA(main window, "open", file, the parameters
  // or none when empty, folder, SW_SHOWNORMAL); errors are not reported.
  virtual void ShellOpen(const std::string& file, const std::string& parameters,
                         const std::string& folder) = 0;
};

// What the favorites panels ask of the main window, the engine and the
// process list.
class FavoritesPanelHost {
 public:
  virtual ~FavoritesPanelHost() = default;
  // Timer 0 (the engine tick) and timer 3 (the panel watch).
  virtual void StopEngineTimer() = 0;
  virtual void StartEngineTimer() = 0;
  virtual void StartWatchTimer() = 0;
  virtual void StopWatchTimer() = 0;
  // LastPidCount = 0: the next tick treats the processes as changed.
  virtual void ResetProcessCount() = 0;
  // The current profile becomes `name` (the main window keeps it and tells
  // the store).
  virtual void SetCurrentProfile(const std::string& name) = 0;
  virtual bool AutoSetOn() = 0;
  // The engine's SetFavs: every favorite applied now.
  virtual void SetFavs() = 0;
  virtual void RebuildProcessList() = 0;
  virtual void SelectFavMatch() = 0;
  virtual void DrawStatusStrip() = 0;
  // ListProfiles: the options window's profile combos, if it is open.
  virtual void ListProfiles() = 0;
  virtual bool IsMinimized() = 0;
  virtual void RedrawFavorites() = 0;
  // CacheFavoriteIcon: the file's icon bitmap written to the cache when
  // missing; the row's icon handle.
  virtual favorites::IconHandle CacheFavoriteIcon(const std::string& path) = 0;
  // The small icon of a file (ExtractFileIcon) drawn at 0,0 on the window
  // background: 16 x 16 pixels 0x00RRGGBB, top row first; empty when the
  // file has no icon.
  virtual std::vector<uint32_t> FileIconPixels(const std::string& path) = 0;
  // MaxCpuIndex: the machine's highest CPU (at most 31 in the 32-bit build,
  // 63 in the 64-bit one; the panel shows a box for each).
  virtual int MaxCpuIndex() = 0;
  // The affinity text of every CPU of the machine ("0123", "0-14"), what a
  // new favorite gets.
  virtual std::string AllCpusText() = 0;
  // Setting "LaunchFav" is 1.
  virtual bool LaunchFavOn() = 0;
  // Before a launch: the options window and the filter dialog closed, the
  // main window minimized.
  virtual void CloseDialogsAndMinimize() = 0;
};

class FavoritesPanel {
 public:
  FavoritesPanel(favorites::ProfileStore& store, controls::ListModel& list,
                 favorites::FileSystem& fs, FavoritesView& view, FavoritesPanelHost& host,
                 MessageUi& ui, PointerHeld& pointer_held, ListSort& sort);

  const FavOptionsModel& options() const { return options_; }

  // --- sort state, "FavColSort" / "FavSortDir" (the program's, read at
  // start and saved at exit by the main window)
  int16_t FavColSort() const { return sort_.column; }
  bool FavSortDir() const { return sort_.ascending; }
  void SetSortState(int16_t column, bool ascending);
  void SortFavs();

  // --- the list's events
  // A mouse button released over the list (1 left, 2 right, 4 middle).
  void ListClick(int button);
  void ListDblClick(int button);
  // The list sorted itself by a header click.
  void ListHeaderClick(int16_t column, bool ascending);
  void ListKey(int16_t key);
  // A file dropped from the shell.
  void FileDropped(const std::string& path) { AddFav(path); }

  // --- favorites
  bool IsExeOrScr(const std::string& path);
  void AddFav(const std::string& path);
  // "Add Selected To Favorites" of the process list: each process file
  // (its display name, current affinity and image path) not yet a favorite
  // becomes one with priority "Default". A process that has ended (empty
  // path) is skipped.
  struct RunningFile {
    std::string name;
    std::string affinity;
    std::string path;
  };
  void AddRunning(const std::vector<RunningFile>& files);
  // The "Remove Favorites" command and "Remove Selected".
  void RemoveSelected();
  // Launching the first selected favorite.
  void LaunchSelected();
  // MnuFavPick(index), index 0..4.
  void MnuFavPick_Click(int index);
  // The profile menu's entries: "My Favs " + (i + 1), " (Empty)" when it has
  // no file, the current profile checked.
  std::vector<ProfileMenuEntry> ProfileMenuEntries();
  // SaveFavorites; on failure the message and a fresh load from the file.
  bool SaveOrReload();
  // LoadFavorites followed by SortFavs.
  void Reload();

  // --- options panel
  void OpenOptionsPanel();
  void WatchTick();
  void CheckClicked(int box, bool checked);
  void OptionClicked(int option);
  void ApplyHover(bool over);
  void ApplyClicked();
  void PicFavOpts_Close();
  // A click on the icon strip at the last tile the pointer moved over.
  void StripMove(int y) { strip_tile_ = TileAt(y); }
  void StripClicked();

  // --- parameter editor
  void OpenEditor();
  void EditorEnter(const std::string& text);
  void EditorEscape();
  void EditorFocusLost();

  // --- pop-up menu
  void PopupMenu();
  void MenuCommand(int command);

 private:
  std::vector<int> SelectedRows() const;
  std::vector<std::string> SelectedPaths() const;
  void SelectPaths(const std::vector<std::string>& paths);
  bool HasPath(const std::string& path) const;
  // AddFav's new row: every CPU, "Default", the icon; sorted and saved.
  void AddFavRow(const std::string& path);
  // Closes the editor and the options panel without applying anything.
  void CloseEditors();

  favorites::ProfileStore& store_;
  controls::ListModel& list_;
  favorites::FileSystem& fs_;
  FavoritesView& view_;
  FavoritesPanelHost& host_;
  MessageUi& ui_;
  PointerHeld& pointer_held_;
  ListSort& sort_;
  FavOptionsModel options_;
  Point release_point_;
  int strip_tile_ = 0;
  // The row the editor was opened on and the path it then held.
  int editor_row_ = -1;
  std::string editor_path_;
};

}  // namespace morv::mainwindow
