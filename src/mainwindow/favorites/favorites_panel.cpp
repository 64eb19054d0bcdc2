/*
 * Edits the favorites of the current profile and keeps the list, the store and the profile's file
 * in step. List row r and store record r are the same favorite, so changes go through the store,
 * are sorted, saved and usually reloaded, after which old row numbers mean nothing and selections
 * are found again by path. List clicks lead to the pop-up menu or the parameter editor, and the
 * menu to the options panel, removal, copy or move. Longer changes stop the engine timer first and
 * restart it at the end. Message boxes and pumped messages can let a profile switch in, so paths
 * or the profile name are remembered across them.
 */
#include "mainwindow/favorites/favorites_panel.h"

#include <algorithm>

#include "common/text.h"
#include "filter/filter_dialog.h"
#include "mainwindow/process_list/icon_cache.h"
#include "mainwindow/process_list/process_panel.h"
#include "services/msgbox.h"

namespace morv::mainwindow {

using favorites::Favorite;
using services::kMsgBoxOk;
using services::kMsgBoxYes;
using services::kMsgBoxYesNo;

// The box at kNoSetBox has a fixed text; the captions of the CPU boxes also depend on how many
// boxes there are.
std::string CpuBoxCaption(int index, int boxes) {
  return index == FavOptionsModel::kNoSetBox ? std::string(kNoSet) : PanelBoxCaption(index, boxes);
}

bool IsExeOrScrName(const std::string& path, bool* show_message) {
  // The file filter's check, which takes the same files.
  const filter::ExtensionCheck check = filter::CheckExtension(path);
  // There are more than two outcomes: only kWrong asks for a message, while a result that is
  // neither kWrong nor kProgram returns false quietly. The pointer may be null when the caller has
  // no use for this.
  if (show_message != nullptr) *show_message = check == filter::ExtensionCheck::kWrong;
  return check == filter::ExtensionCheck::kProgram;
}

// The characters are dropped, not replaced by a blank, so two words parted only by a tab run
// together: "-a", tab, "-b" becomes "-a-b".
std::string CleanParameter(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\t' && c != '\r' && c != '\n') out.push_back(c);
  return out;
}

std::vector<ProfileMenuEntry> CopyMoveEntries(favorites::FileSystem& fs, const std::string& app_dir,
                                              const std::string& current) {
  std::vector<ProfileMenuEntry> entries;
  const std::vector<std::string> captions = favorites::ListProfileEntries(fs, app_dir);
  for (size_t i = 0; i < captions.size(); ++i) {
    ProfileMenuEntry e;
    e.caption = captions[i];
    // Captions count from 0 and profiles from 1, so entry 0 belongs to profile 1. The comparison
    // uses the profile's name, not its caption, and greys out the current profile as a target.
    e.enabled = favorites::ProfileName(static_cast<int>(i) + 1) != current;
    entries.push_back(e);
  }
  return entries;
}

// ------------------------------------------------------------ options model

FavOptionsModel::FavOptionsModel(int max_cpu_index) {
  SetMaxCpuIndex(max_cpu_index);
  Reset();
}

// A negative index becomes 0, so the loops over the CPU boxes run at least once, for box 0.
void FavOptionsModel::SetMaxCpuIndex(int max_cpu_index) {
  // One box per CPU up to the boxes the panel has, whatever a wider build
  // addresses.
  max_cpu_ = std::clamp(max_cpu_index, 0, kMaxCpuBoxes - 1);
}

// Back to "change nothing": the no-set box and the no-set option are both chosen, which is the one
// combination that keeps Apply disabled. The CPU limit is kept.
void FavOptionsModel::Reset() {
  checks_.fill(false);
  checks_[kNoSetBox] = true;
  option_ = kNoSetOption;
  apply_enabled_ = false;
  apply_hot_ = false;
  missing_ = 0;
}

// Checks the union of the CPUs in the given affinities. With max_cpu_ 3 and favorites on CPUs 0,1
// and 1,5, boxes 0 and 1 are checked and CPU 5 goes to missing_. It only adds checks and missing
// bits, so the model must have been reset since the last opening. With no affinities the no-set
// box stays checked.
void FavOptionsModel::OpenFor(const std::vector<std::string>& affinities) {
  const process::CpuSet shown = process::CpusUpTo(max_cpu_);
  for (const std::string& a : affinities) {
    const process::CpuSet cpus = process::AffinityTextToCpus(a);
    missing_ |= cpus & ~shown;
    for (int i = 0; i <= max_cpu_; ++i)
      if (cpus >> i & 1) checks_[static_cast<size_t>(i)] = true;
  }
  bool any = false;
  for (int i = 0; i <= max_cpu_; ++i) any = any || checks_[static_cast<size_t>(i)];
  if (any) checks_[kNoSetBox] = false;
  UpdateApply();
}

// Keeps the no-set box and the CPU boxes exclusive: checking no-set clears the CPUs, and checking
// a CPU clears no-set. Clicks on unknown or disabled boxes are ignored.
void FavOptionsModel::CheckClicked(int box, bool checked) {
  if (box < 0 || box > kNoSetBox || !BoxEnabled(box)) return;
  checks_[static_cast<size_t>(box)] = checked;
  if (box == kNoSetBox && checked) {
    for (int i = 0; i <= max_cpu_; ++i) checks_[static_cast<size_t>(i)] = false;
  } else {
    bool any = false;
    for (int i = 0; i <= max_cpu_; ++i) any = any || checks_[static_cast<size_t>(i)];
    // Unchecking the last CPU brings no-set back. For the same reason no-set cannot be unchecked
    // by itself: with no CPU checked it is set again here.
    checks_[kNoSetBox] = !any;
  }
  UpdateApply();
}

void FavOptionsModel::OptionClicked(int option) {
  if (option < 0 || option > kNoSetOption) return;
  option_ = static_cast<int16_t>(option);
  UpdateApply();
}

void FavOptionsModel::UpdateApply() {
  // Apply needs something to set, be it CPUs or a priority. Losing that also ends the highlight,
  // so a disabled button is not left hot.
  apply_enabled_ = !(checks_[kNoSetBox] && option_ == kNoSetOption);
  if (!apply_enabled_) apply_hot_ = false;
}

process::CpuSet FavOptionsModel::CheckedCpus() const {
  process::CpuSet cpus = 0;
  // Box i becomes bit i, so boxes 0 and 2 give 1 + 4 = 5. The 1 is a CpuSet so that the shift
  // happens in the set's own type and not in int.
  for (int i = 0; i <= max_cpu_; ++i)
    if (checks_[static_cast<size_t>(i)]) cpus |= process::CpuSet{1} << i;
  return cpus;
}

std::string FavOptionsModel::AffinityText() const {
  return process::CpusToAffinityText(CheckedCpus());
}

FavOptionsModel::Settings FavOptionsModel::ApplyTo(const Settings& old) const {
  Settings s = old;
  const process::CpuSet old_here =
      process::AffinityTextToCpus(old.affinity) & process::CpusUpTo(max_cpu_);
  // Only the CPUs that have a box here are compared. With max_cpu_ 3 and an old affinity of 0,1,5,
  // leaving boxes 0 and 1 checked keeps the old text, CPU 5 included; checking 0 and 2 instead
  // writes just 0,2.
  if (!checks_[kNoSetBox] && CheckedCpus() != old_here) s.affinity = AffinityText();
  if (option_ < kNoSetOption) s.priority = kPriorityOptions[static_cast<size_t>(option_)];
  return s;
}

// Moves the panel left or up until it fits: at x 400, 200 wide in a client 500 wide, it goes to
// 300. The checks against 0 must come last, since a panel larger than the client gives a negative
// position, and its top left corner is the part to keep in view.
Point PlaceOptionsPanel(Point pointer, Size panel, Size client) {
  Point p = pointer;
  if (p.x + panel.width > client.width) p.x = client.width - panel.width;
  if (p.y + panel.height > client.height) p.y = client.height - panel.height;
  if (p.y < 0) p.y = 0;
  // A window narrower than the panel: its left edge stays visible.
  if (p.x < 0) p.x = 0;
  return p;
}

// ------------------------------------------------------------------ panel

FavoritesPanel::FavoritesPanel(favorites::ProfileStore& store, controls::ListModel& list,
                               favorites::FileSystem& fs, FavoritesView& view,
                               FavoritesPanelHost& host, MessageUi& ui, PointerHeld& pointer_held,
                               ListSort& sort)
    : store_(store),
      list_(list),
      fs_(fs),
      view_(view),
      host_(host),
      ui_(ui),
      pointer_held_(pointer_held),
      sort_(sort) {}

void FavoritesPanel::SetSortState(int16_t column, bool ascending) {
  sort_.column = column;
  sort_.ascending = ascending;
}

// Ends with the list unlocked even if the caller had locked it. A caller with more to change under
// the lock must set it again, as EditorEnter does.
void FavoritesPanel::SortFavs() {
  list_.SetLocked(true);
  store_.SortFavorites(sort_.column, sort_.ascending);
  list_.SetLocked(false);
}

// Gives ascending row numbers that index both the list and the store. They hold only until the
// next sort, removal or reload.
std::vector<int> FavoritesPanel::SelectedRows() const {
  std::vector<int> rows;
  for (int r = 0; r < store_.FavoriteCount(); ++r)
    if (list_.Selected(r)) rows.push_back(r);
  return rows;
}

// Paths still name the same favorites after a sort or reload, which row numbers do not; pair this
// with SelectPaths.
std::vector<std::string> FavoritesPanel::SelectedPaths() const {
  std::vector<std::string> paths;
  for (int r : SelectedRows()) paths.push_back(store_.At(r).path);
  return paths;
}

// Adds to the present selection without clearing it. Paths must match exactly here, whereas
// HasPath ignores case.
void FavoritesPanel::SelectPaths(const std::vector<std::string>& paths) {
  for (int r = 0; r < store_.FavoriteCount(); ++r)
    for (const std::string& p : paths)
      if (store_.At(r).path == p) list_.SelectItem(r, true);
}

bool FavoritesPanel::HasPath(const std::string& path) const {
  for (const Favorite& f : store_.favorites())
    if (EqualsNoCase(f.path, path)) return true;
  return false;
}

// On false the user has been told and the list has been read back from the file, so the unsaved
// change is gone and earlier row numbers are void. On true nothing has been reloaded.
bool FavoritesPanel::SaveOrReload() {
  if (store_.SaveFavorites()) return true;
  ui_.MsgBox(kSaveFailedStart + store_.CurrentProfile() + kSaveFailedEnd, kMsgBoxOk, kInfoTitle);
  Reload();
  return false;
}

void FavoritesPanel::Reload() {
  store_.LoadFavorites();
  SortFavs();
}

// ------------------------------------------------------------ list events

void FavoritesPanel::ListClick(int button) {
  // Kept even when the pointer is off the list, because the options panel opens at this point
  // later, after the menu has moved the pointer on.
  release_point_ = view_.PointerInMainWindow();
  if (!view_.PointerOverList()) return;
  if (button == 2) {
    if (list_.SelectedCount() >= 1) PopupMenu();
  } else if (button == 4) {
    if (list_.SelectedCount() == 1)
      OpenEditor();
    else
      ui_.MsgBox(kParamMessage, kMsgBoxOk, kParamTitle);
  }
}

void FavoritesPanel::ListDblClick(int button) {
  if (button == 1 && host_.LaunchFavOn()) LaunchSelected();
}

void FavoritesPanel::ListHeaderClick(int16_t column, bool ascending) {
  SetSortState(column, ascending);
  // The list has sorted itself; the records take the same order.
  store_.SortFavorites(column, ascending);
}

void FavoritesPanel::ListKey(int16_t key) {
  TypeAheadSelect(list_, key, pointer_held_);
}

// -------------------------------------------------------------- favorites

bool FavoritesPanel::IsExeOrScr(const std::string& path) {
  bool message = false;
  if (IsExeOrScrName(path, &message)) return true;
  if (message) ui_.MsgBox(kExtensionMessage, kMsgBoxOk, kInfoTitle);
  return false;
}

// A refused extension ends the call at once. For a missing file or a duplicate nothing is added,
// but the status strip and the profile lists are still refreshed.
void FavoritesPanel::AddFav(const std::string& path) {
  if (!IsExeOrScr(path)) return;
  if (!path.empty() && fs_.FileExists(path)) {
    ui_.WaitCursor(true);
    host_.StopEngineTimer();
    if (HasPath(path)) {
      ui_.MsgBox(kDuplicateMessageStart + favorites::FileNameOf(path) + kDuplicateMessageEnd,
                 kMsgBoxOk, kInfoTitle);
    } else {
      const std::string profile = store_.CurrentProfile();
      ui_.PumpMessages();
      // A profile switch while messages ran: the file was meant for the
      // favorites no longer shown, so nothing is added.
      if (store_.CurrentProfile() == profile) AddFavRow(path);
    }
    ui_.WaitCursor(false);
    host_.StartEngineTimer();
  }
  host_.DrawStatusStrip();
  host_.ListProfiles();
}

void FavoritesPanel::AddFavRow(const std::string& path) {
  const std::string all_cpus = host_.AllCpusText();
  const favorites::IconHandle icon = host_.CacheFavoriteIcon(path);
  list_.SetLocked(true);
  // A new favorite starts with all CPUs, the default priority and no parameter. It is sorted
  // before the save so that the file takes the list's order; if the save fails, the reload removes
  // the row again.
  store_.AddFavorite(
      {favorites::FormatFileName(favorites::FileNameOf(path)), all_cpus, kDefaultPriority, path, "",
       icon});
  SortFavs();
  SaveOrReload();
  list_.SetLocked(false);
}

void FavoritesPanel::AddRunning(const std::vector<RunningFile>& files) {
  list_.SetLocked(true);
  bool added = false;
  for (const RunningFile& f : files) {
    // Rows are stored as the loop goes, so this also catches a second process of the same file
    // within one call.
    if (f.path.empty() || HasPath(f.path)) continue;
    const favorites::IconHandle icon = host_.CacheFavoriteIcon(f.path);
    store_.AddFavorite({f.name, f.affinity, kDefaultPriority, f.path, "", icon});
    added = true;
  }
  if (added) {
    // Sorted first, so that the file holds the favorites in list order.
    SortFavs();
    SaveOrReload();
    host_.SelectFavMatch();
    host_.DrawStatusStrip();
    // With auto-set on, the engine's SetFavs runs at once for the new rows.
    if (host_.AutoSetOn()) host_.SetFavs();
  } else {
    // Only this branch has to unlock; in the other one SortFavs has done so.
    list_.SetLocked(false);
  }
  host_.ListProfiles();
}

void FavoritesPanel::RemoveSelected() {
  list_.SetLocked(true);
  if (list_.SelectedCount() == 0) {
    ui_.MsgBox(kRemoveNothingMessage, kMsgBoxOk, kInfoTitle);
    list_.SetLocked(false);
    return;
  }
  // The question and the wait let messages run, and a hotkey may switch
  // the profile meanwhile: what is removed is what was selected when the
  // user was asked, and only from the profile it was asked about.
  const std::string profile = store_.CurrentProfile();
  const std::vector<std::string> paths = SelectedPaths();
  if (ui_.MsgBox(kRemoveQuestion, kMsgBoxYesNo, kInfoTitle) == kMsgBoxYes) {
    host_.StopEngineTimer();
    ui_.WaitCursor(true);
    ui_.PumpMessages();
    if (store_.CurrentProfile() == profile) {
      // From the last row up, so that a removal does not shift the rows still to be checked.
      for (int r = store_.FavoriteCount() - 1; r >= 0; --r)
        for (const std::string& p : paths)
          if (store_.At(r).path == p) {
            store_.RemoveFavorite(r);
            // Row r now holds another favorite or none at all, so it must not be compared with the
            // remaining paths.
            break;
          }
      // The result is kept while the favorites are reloaded, and reported once the wait cursor is
      // off. After a failed save that reload brings the rows back from the file.
      const bool saved = store_.SaveFavorites();
      store_.CleanIconCache();
      store_.LoadFavorites();
      ui_.WaitCursor(false);
      if (!saved)
        ui_.MsgBox(kSaveFailedStart + store_.CurrentProfile() + kSaveFailedEnd, kMsgBoxOk,
                   kInfoTitle);
      host_.ResetProcessCount();
      SortFavs();
      host_.ListProfiles();
    }
    ui_.WaitCursor(false);
    host_.StartEngineTimer();
  }
  list_.SetLocked(false);
}

// Launches only the first selected row. Path and parameter are copied before messages are pumped,
// since a profile switch could replace the records meanwhile. If the file is missing nothing
// starts and no message appears.
void FavoritesPanel::LaunchSelected() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  const std::string path = store_.At(rows.front()).path;
  const std::string parameter = store_.At(rows.front()).parameter;
  host_.StopEngineTimer();
  list_.SetLocked(true);
  if (fs_.FileExists(path)) {
    host_.CloseDialogsAndMinimize();
    ui_.PumpMessages();
    // The favorite's own file by its full path: a program of the same name
    // elsewhere on the search path never starts instead.
    view_.ShellOpen(path, parameter, favorites::FolderOf(path));
  }
  list_.SetLocked(false);
  host_.StartEngineTimer();
}

std::vector<ProfileMenuEntry> FavoritesPanel::ProfileMenuEntries() {
  std::vector<ProfileMenuEntry> entries;
  const std::vector<std::string> captions =
      favorites::ListProfileEntries(fs_, store_.folders().app_dir);
  for (size_t i = 0; i < captions.size(); ++i) {
    ProfileMenuEntry e;
    e.caption = captions[i];
    e.checked = favorites::ProfileName(static_cast<int>(i) + 1) == store_.CurrentProfile();
    entries.push_back(e);
  }
  return entries;
}

void FavoritesPanel::MnuFavPick_Click(int index) {
  if (index < 0 || index >= favorites::kProfileCount) return;
  // The name comes from the index, never from a menu caption: a hotkey can
  // pick a profile before the menu was ever opened.
  const std::string name = favorites::ProfileName(index + 1);
  if (name == store_.CurrentProfile()) return;
  // An open editor or options panel belongs to the favorites being left.
  CloseEditors();
  // Must come before Reload, which is given no profile name and loads whichever profile is
  // current.
  host_.SetCurrentProfile(name);
  ui_.WaitCursor(true);
  host_.StopEngineTimer();
  Reload();
  host_.RebuildProcessList();
  host_.SelectFavMatch();
  ui_.WaitCursor(false);
  if (!host_.IsMinimized()) host_.RedrawFavorites();
  if (host_.AutoSetOn()) host_.SetFavs();
  host_.StartEngineTimer();
}

// Both are closed without applying: the typed parameter and the checked boxes are dropped.
void FavoritesPanel::CloseEditors() {
  if (view_.EditorVisible()) EditorEscape();
  if (view_.PanelVisible()) PicFavOpts_Close();
}

// ---------------------------------------------------------- options panel

void FavoritesPanel::OpenOptionsPanel() {
  const Point at = PlaceOptionsPanel(release_point_, view_.PanelSize(), view_.MainClientSize());
  std::vector<std::string> affinities;
  for (int r : SelectedRows()) affinities.push_back(store_.At(r).affinity);
  // The limit must be set before OpenFor, which uses it to tell the CPUs with a box from the
  // missing ones.
  options_.SetMaxCpuIndex(host_.MaxCpuIndex());
  options_.OpenFor(affinities);
  view_.ShowPanelState(options_);
  view_.OpenPanelAt(at);
  // A profile from a larger machine: the boxes cannot show every CPU the
  // favorites name, so the panel says which ones are missing here.
  if (options_.MissingCpus() != 0)
    view_.ShowPanelNote(process::MissingCpusText(options_.MissingCpus()));
  host_.StartWatchTimer();
}

// Polls for a click outside the panel, which closes it without applying. Inside the panel nothing
// happens; once the pointer is outside, Apply loses its highlight first. The timer stops itself
// when it finds the panel hidden.
void FavoritesPanel::WatchTick() {
  if (!view_.PanelVisible()) {
    host_.StopWatchTimer();
    return;
  }
  if (view_.PointerInsidePanel()) return;
  if (options_.ApplyHot()) {
    options_.SetApplyHot(false);
    view_.ShowPanelState(options_);
  }
  if (view_.AnyMouseButtonDown()) {
    host_.StopWatchTimer();
    PicFavOpts_Close();
  }
}

void FavoritesPanel::CheckClicked(int box, bool checked) {
  options_.CheckClicked(box, checked);
  view_.ShowPanelState(options_);
}

void FavoritesPanel::OptionClicked(int option) {
  options_.OptionClicked(option);
  view_.ShowPanelState(options_);
}

void FavoritesPanel::ApplyHover(bool over) {
  // Redraws only on a real change. A disabled button counts as not hovered, so it does not become
  // hot.
  if (options_.ApplyHot() == (over && options_.ApplyEnabled())) return;
  options_.SetApplyHot(over);
  view_.ShowPanelState(options_);
}

void FavoritesPanel::ApplyClicked() {
  if (!options_.ApplyEnabled()) return;
  host_.StopWatchTimer();
  host_.StopEngineTimer();
  list_.SetLocked(true);
  std::vector<std::string> paths;
  // Downward, because each changed favorite moves to the end. With rows 1 and 3 of five selected,
  // row 3 is taken out and comes back as row 4, and row 1 is still row 1.
  for (int r = store_.FavoriteCount() - 1; r >= 0; --r) {
    if (!list_.Selected(r)) continue;
    Favorite f = store_.At(r);
    paths.push_back(f.path);
    // Worked out per favorite, so with only a priority chosen each row keeps its own affinity.
    const FavOptionsModel::Settings s = options_.ApplyTo({f.affinity, f.priority});
    f.affinity = s.affinity;
    f.priority = s.priority;
    // Taken out and added again as the last row, so that the sort below
    // places it among equal keys as it always has.
    store_.RemoveFavorite(r);
    store_.AddFavorite(std::move(f));
  }
  // Sorted before the save, so that the file keeps the list's order; a
  // failed save has reloaded the list already.
  SortFavs();
  // On both outcomes the list has been reloaded once by now, which is why the selection is
  // restored from the paths.
  if (SaveOrReload()) Reload();
  SelectPaths(paths);
  // The selection kept is drawn (the reload repainted before it).
  list_.ReDraw();
  host_.ResetProcessCount();
  host_.StartEngineTimer();
  PicFavOpts_Close();
}

// Shared by applying, cancelling and clicking outside. The reset is needed because OpenFor only
// adds checks, and the cleared state is shown after hiding so that the next opening starts from
// it.
void FavoritesPanel::PicFavOpts_Close() {
  host_.StopWatchTimer();
  view_.HidePanel();
  options_.Reset();
  view_.ShowPanelState(options_);
}

void FavoritesPanel::StripClicked() {
  host_.StopEngineTimer();
  const int tile = strip_tile_;
  // The chosen tile's pixels are the same for the whole selection and are fetched once. For the
  // own-icon tile they differ per favorite and are read in the loop.
  const std::vector<uint32_t> tile_pixels =
      tile == kOwnIconTile ? std::vector<uint32_t>() : view_.TilePixels(tile);
  list_.SetLocked(true);
  for (int r : SelectedRows()) {
    const std::optional<std::string> file =
        favorites::IconBitmapPath(store_.folders().cache_dir, store_.At(r).name);
    if (!file) continue;
    const std::string bytes = EncodeIconBitmap(
        tile == kOwnIconTile ? host_.FileIconPixels(store_.At(r).path) : tile_pixels);
    // When encoding gives nothing, the favorite's present icon file is left as it is.
    if (!bytes.empty()) fs_.WriteFileAtomic(*file, bytes);
  }
  PicFavOpts_Close();
  ui_.WaitCursor(true);
  ui_.PumpMessages();
  Reload();
  host_.ResetProcessCount();
  host_.StartEngineTimer();
  ui_.WaitCursor(false);
  view_.FocusList();
}

// ------------------------------------------------------- parameter editor

void FavoritesPanel::OpenEditor() {
  const std::vector<int> rows = SelectedRows();
  if (rows.size() != 1) return;
  // Row and path are remembered together, so that EditorEnter can tell whether the row still holds
  // the same favorite.
  editor_row_ = rows.front();
  editor_path_ = store_.At(editor_row_).path;
  view_.ShowEditor(store_.At(editor_row_).parameter);
}

void FavoritesPanel::EditorEnter(const std::string& text) {
  if (editor_row_ < 0) return;
  // Hiding the editor takes its focus away, which ends the edit: keep
  // what it was opened on first.
  const int row = editor_row_;
  const std::string path = editor_path_;
  // -1 means that no edit is open; a second Enter then returns at the top.
  editor_row_ = -1;
  host_.StopEngineTimer();
  view_.HideEditor();
  list_.SetLocked(true);
  // The row must still be the favorite the editor was opened on; after a
  // reload or sort in between it may be another one (or none).
  if (row < store_.FavoriteCount() && store_.At(row).path == path) {
    const std::string parameter = CleanParameter(text);
    // An unchanged parameter causes no save and no reload. The comparison uses the cleaned text,
    // so typing only a tab counts as no change.
    if (parameter != store_.At(row).parameter) {
      Favorite f = store_.At(row);
      f.parameter = parameter;
      store_.RemoveFavorite(row);
      store_.AddFavorite(std::move(f));
      SortFavs();
      // SortFavs has just unlocked the list, and the reload below does so again, so the lock is
      // renewed after each.
      list_.SetLocked(true);
      if (SaveOrReload()) Reload();
      host_.ResetProcessCount();
      list_.SetLocked(true);
      SelectPaths({path});
    }
  }
  list_.SetLocked(false);
  view_.FocusList();
  host_.StartEngineTimer();
}

void FavoritesPanel::EditorEscape() {
  editor_row_ = -1;
  view_.HideEditor();
}

// Leaving the editor cancels the edit; only Enter stores the text. Nothing is done when no edit is
// open and the editor is already hidden.
void FavoritesPanel::EditorFocusLost() {
  if (editor_row_ < 0 && !view_.EditorVisible()) return;
  EditorEscape();
}

// ------------------------------------------------------------ pop-up menu

void FavoritesPanel::PopupMenu() {
  const std::string& app_dir = store_.folders().app_dir;
  const std::vector<ProfileMenuEntry> entries =
      CopyMoveEntries(fs_, app_dir, store_.CurrentProfile());
  // The same entries serve the copy and the move submenu, so the current profile is greyed in
  // both. A result that matches no command does nothing in MenuCommand.
  MenuCommand(view_.PopupFavMenu(entries, entries));
}

// Index 0 gives base + 1, so the base itself names no profile, and the distance from the base is
// the profile's number.
int FavMenuCopyCommand(int index) {
  return kFavMenuCopyBase + index + 1;
}

int FavMenuMoveCommand(int index) {
  return kFavMenuMoveBase + index + 1;
}

namespace {

// Reverses the sums above: base + 3 gives profile 3, while the base itself or a value past the
// last profile gives 0, meaning not this submenu.
int ProfileOf(int command, int base) {
  return command > base && command <= base + favorites::kProfileCount ? command - base : 0;
}

}  // namespace

int FavMenuCopyProfile(int command) {
  return ProfileOf(command, kFavMenuCopyBase);
}

int FavMenuMoveProfile(int command) {
  return ProfileOf(command, kFavMenuMoveBase);
}

// Item ids start at 1 and indexes at 0: with five entries id 5 gives 4, while 0 and 6 give -1.
int ProfileMenuChoice(int item_id, size_t entries) {
  if (item_id < 1 || static_cast<size_t>(item_id) > entries) return -1;
  return item_id - 1;
}

void FavoritesPanel::MenuCommand(int command) {
  if (command == kFavMenuChange) {
    OpenOptionsPanel();
  } else if (command == kFavMenuRemove) {
    RemoveSelected();
  } else if (const int n = FavMenuCopyProfile(command); n != 0) {
    // Copying a profile onto itself is refused here too, whatever the menu showed as enabled.
    if (favorites::ProfileName(n) == store_.CurrentProfile()) return;
    if (!store_.CopyFavsToProfile(n, SelectedRows()))
      ui_.MsgBox(kCopyFailedStart + favorites::ProfileName(n) + kSaveFailedEnd, kMsgBoxOk,
                 kInfoTitle);
  } else if (const int m = FavMenuMoveProfile(command); m != 0) {
    const int n = m;
    if (favorites::ProfileName(n) == store_.CurrentProfile()) return;
    if (!store_.MoveFavsToProfile(n, SelectedRows())) {
      ui_.MsgBox(kMoveFailedStart + favorites::ProfileName(n) + kSaveFailedEnd, kMsgBoxOk,
                 kInfoTitle);
      // After a failed move the rows are read back, so that the list again shows what the current
      // profile's file holds.
      Reload();
    }
  }
}

}  // namespace morv::mainwindow
