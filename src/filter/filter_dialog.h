// DlgHides, "Morvane - Filtered File Names": every decision of the file
// filter dialog. It edits the program's FilterList through the rows of its
// list UcFilter, keeps the file and the icon bitmaps of FilterDir in step,
// and owns the row icons the list draws (FilterIconNames and
// FilterIconHandles, destroyed on every refresh and at close).
//
// The Win32 window (filter_dialog_win32.h) implements FilterDialogView and
// turns its controls' events into the calls below; what the dialog needs of
// the main window comes through FilterHost. The dialog borrows the file
// system, the list, the icon source, the timer and the host, which outlive
// it. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "common/twips.h"
#include "controls/list/list_control.h"
#include "controls/list_model.h"
#include "favorites/engine.h"
#include "favorites/file_system.h"
#include "favorites/icon_table.h"
#include "favorites/profiles.h"
#include "process/clist.h"

namespace morv::filter {

// Texts of the dialog, as users see them.
inline constexpr char kDialogTitle[] = "Morvane - Filtered File Names";
inline constexpr char kListHeader[] = "Files List Filter";
inline constexpr char kCountPrefix[] = "Filters:";
inline constexpr char kAddCaption[] = "Add";
inline constexpr char kRemoveCaption[] = "Remove";
inline constexpr char kCloseCaption[] = "Close";
inline constexpr char kAddTipTitle[] = "Browse For Files";
inline constexpr char kAddTipText[] = "Add a file name to filter.";
inline constexpr char kRemoveTipTitle[] = "Remove a Filter";
inline constexpr char kRemoveTipText[] = "Remove selected file names from filter.";
inline constexpr char kCloseTipTitle[] = "Close File Filter";
inline constexpr char kCloseTipText[] = "Exit File Filter.";
inline constexpr char kBrowseTitle[] = "Add Files to Filter";
inline constexpr char kWrongExtensionText[] = "Files must have an extension of \".Exe\" or \".Scr\"";
inline constexpr char kAlreadyFilteredText[] =
    "One or more files were not added because they are already in your filter list.";
inline constexpr char kMessageTitle[] = "Morvane - Info";

// Layout in pixels: the width is held at 5640 twips, the height at no less
// than 3000 twips; the list's height is the inner height minus 14.
inline constexpr int kDialogWidth = TwipsToPixels(5640);
inline constexpr int kDialogMinHeight = TwipsToPixels(3000);
inline constexpr int kListHeightMargin = 14;
// The icon picker strip PicIcons: 19 x 146, one 16-pixel tile per row.
inline constexpr int kPickerWidth = 19;
inline constexpr int kPickerHeight = 146;
inline constexpr int kPickerTile = 16;

// What the dialog asks of the main window.
class FilterHost {
 public:
  virtual ~FilterHost() = default;
  // The main toolbar's "File Filter" toggle (button 1): enabled or not,
  // checked or not.
  virtual void SetFilterToggle(bool enabled, bool checked) = 0;
  // LastPidCount = 0: the process list is rebuilt on the next tick.
  virtual void ResetProcessCount() = 0;
  // Makes FilterDir + file name + ".bmp" from the file's own small icon
  // unless it exists (CacheFilterIcon of the process list).
  virtual void CacheFilterIcon(const std::string& path) = 0;
};

class FilterDialogView {
 public:
  virtual ~FilterDialogView() = default;
  virtual void SetCountText(const std::string& text) = 0;
  // The program's message box, OK only, titled kMessageTitle, owned by the
  // dialog.
  virtual void ShowMessage(const std::string& text) = 0;
  // Saves the icon picker's tile `tile` (16 x 16 at y = tile * 16) as a
  // bitmap file, replacing any earlier one.
  virtual void SaveTileBitmap(int tile, const std::string& path) = 0;
};

// Where the picker strip goes for a right click at (x, y) in list
// coordinates on a list list_height pixels high: there, moved up so that its
// bottom meets the list's bottom when it would reach below it.
struct PickerSpot {
  int x = 0;
  int y = 0;
};
PickerSpot PickerPlacement(int x, int y, int list_height);
// The strip's row under the pointer: y / 16, the fraction dropped.
int PickerRowAt(int y);

// The check of AddFilter's first step: the text from the last dot,
// lower-cased.
enum class ExtensionCheck { kNoDot, kWrong, kProgram };
ExtensionCheck CheckExtension(const std::string& path);

class FilterDialog {
 public:
  FilterDialog(favorites::FileSystem& fs, favorites::Folders folders, process::cList& filter_list,
               controls::ListModel& rows, favorites::IconSource& icons,
               favorites::EngineTimer& timer, FilterHost& host);
  FilterDialog(const FilterDialog&) = delete;
  FilterDialog& operator=(const FilterDialog&) = delete;
  ~FilterDialog();

  void SetView(FilterDialogView* view) { view_ = view; }
  // The tables the list draws its row icons from.
  const controls::list::FilterIconTable& IconTable() const { return table_; }

  // Adds one file (the "Add" answer, a file dropped from the shell).
  // Returns true when a row was added.
  bool AddFilter(const std::string& path);
  // "Add": AddFilter with the file chosen (empty when cancelled), then the
  // toolbar toggle enabled and checked when the list has rows.
  void AddChosen(const std::string& path);
  // "Remove": the selected rows go, file and bitmaps follow.
  void RemoveSelected();
  // FilterList from the rows; the file written, or deleted when no rows.
  void SaveFilterDialog();
  // The rows and their icons from FilterList.
  void RefreshFilterDialog();
  // Deletes the bitmaps of FilterDir whose names FilterList no longer holds.
  void PurgeFilterIcons();
  // PurgeFilterIcons, then RefreshFilterDialog (after the main window added
  // names itself).
  void ReLoad();
  // A click on the picker's tile: that picture for every selected row.
  void PickIcon(int tile);
  // A letter key (A to Z) typed in the list: the rows starting with it
  // become the selection, the first of them scrolled to the top.
  void SelectByLetter(int key);
  // Close: the row icons destroyed, the tables emptied.
  void Close();

 private:
  void ClearIcons();
  std::string CountText() const;

  favorites::FileSystem& fs_;
  favorites::Folders folders_;
  process::cList& filter_list_;
  controls::ListModel& rows_;
  favorites::IconSource& icons_;
  favorites::EngineTimer& timer_;
  FilterHost& host_;
  FilterDialogView* view_ = nullptr;
  controls::list::FilterIconTable table_;
  // The default icon the rows without a bitmap share; in table_.icons too.
  favorites::IconHandle shared_default_ = 0;
};

}  // namespace morv::filter
