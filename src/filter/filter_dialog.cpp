/*
 * Edits the list of filtered program names behind a dialog and keeps the shown rows, the name
 * list, its file and the icon bitmaps in step. An edit starts in rows_; SaveFilterDialog copies
 * the rows into filter_list_ and writes the file, then RefreshFilterDialog rebuilds rows and icons
 * from filter_list_. Saving must therefore come before refreshing, or the edit is lost.
 * PurgeFilterIcons also compares against filter_list_, so after a removal it has to follow the
 * save.
 */
#include "filter/filter_dialog.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "common/text.h"
#include "filter/filter_list.h"

namespace morv::filter {

PickerSpot PickerPlacement(int x, int y, int list_height) {
  PickerSpot s{x, y};
  // A picker that would reach below the list is moved up until its bottom edge meets the list's; x
  // is left as given.
  if (s.y + kPickerHeight > list_height) s.y = list_height - kPickerHeight;
  return s;
}

int PickerRowAt(int y) {
  // Whole division: y = kPickerTile - 1 is still row 0, y = kPickerTile is row 1. There is no
  // upper limit here; PickIcon rejects tiles beyond the picker.
  return y < 0 ? 0 : y / kPickerTile;
}

ExtensionCheck CheckExtension(const std::string& path) {
  // The last dot decides: "setup.exe.txt" yields ".txt" and is kWrong. AddFilter shows a message
  // for that, but returns silently for a path without a dot.
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return ExtensionCheck::kNoDot;
  const std::string ext = LowerAnsi(path.substr(dot));
  return ext == ".exe" || ext == ".scr" ? ExtensionCheck::kProgram : ExtensionCheck::kWrong;
}

FilterDialog::FilterDialog(favorites::FileSystem& fs, favorites::Folders folders,
                           process::cList& filter_list, controls::ListModel& rows,
                           favorites::IconSource& icons, favorites::EngineTimer& timer,
                           FilterHost& host)
    : fs_(fs),
      folders_(std::move(folders)),
      filter_list_(filter_list),
      rows_(rows),
      icons_(icons),
      timer_(timer),
      host_(host) {}

FilterDialog::~FilterDialog() {
  ClearIcons();
}

bool FilterDialog::AddFilter(const std::string& path) {
  switch (CheckExtension(path)) {
    case ExtensionCheck::kNoDot:
      return false;
    case ExtensionCheck::kWrong:
      if (view_ != nullptr) view_->ShowMessage(kWrongExtensionText);
      return false;
    case ExtensionCheck::kProgram:
      break;
  }
  if (path.empty() || !fs_.FileExists(path)) return false;
  const std::string name = LowerAnsi(favorites::FileNameOf(path));
  // The name becomes a bitmap's file name in FilterDir.
  if (!favorites::IsPlainFileName(name)) return false;
  // Comes before the duplicate check, so choosing a program that is already listed still has its
  // icon cached.
  host_.CacheFilterIcon(path);
  for (int r = 0; r < rows_.ListCount(); ++r) {
    // Rows hold the display form, hence the lower-casing. Folders play no part: two programs with
    // the same file name count as one.
    if (LowerAnsi(rows_.List(r, 0)) == name) {
      if (view_ != nullptr) view_->ShowMessage(kAlreadyFilteredText);
      return false;
    }
  }
  const bool was_empty = rows_.ListCount() == 0;
  rows_.SetLocked(true);
  // name is already lower case, so "MyApp.EXE" is stored as "Myapp.exe".
  rows_.AddItem(favorites::FormatFileName(name));
  rows_.SetLocked(false);
  SaveFilterDialog();
  host_.ResetProcessCount();
  RefreshFilterDialog();
  // The toolbar toggle is enabled exactly while the list has names.
  if (was_empty) host_.SetFilterToggle(true, true);
  return true;
}

void FilterDialog::AddChosen(const std::string& path) {
  if (!path.empty()) AddFilter(path);
  // Also runs when AddFilter refused the path, for instance as a duplicate, as long as the list
  // has rows.
  if (rows_.ListCount() > 0) host_.SetFilterToggle(true, true);
}

void FilterDialog::RemoveSelected() {
  rows_.SetLocked(true);
  // From the last row up, because a removal shifts the rows below it and an upward count would
  // skip some.
  for (int r = rows_.ListCount() - 1; r >= 0; --r) {
    if (rows_.Selected(r)) rows_.RemoveItem(r);
  }
  rows_.SetLocked(false);
  SaveFilterDialog();
  PurgeFilterIcons();
  if (rows_.ListCount() == 0) host_.SetFilterToggle(false, false);
  host_.ResetProcessCount();
  RefreshFilterDialog();
}

void FilterDialog::SaveFilterDialog() {
  filter_list_.Clear();
  if (rows_.ListCount() > 0) {
    // The row text becomes the stored name, so the casing shown is the casing saved.
    for (int r = 0; r < rows_.ListCount(); ++r) filter_list_.AddItem(rows_.List(r, 0), true);
    SaveFilterList(fs_, folders_.app_dir, filter_list_, timer_);
  } else {
    fs_.RemoveFile(FilterFilePath(folders_.app_dir));
  }
}

void FilterDialog::RefreshFilterDialog() {
  if (view_ != nullptr) view_->SetCountText(CountText());
  rows_.SetLocked(true);
  rows_.Clear();
  ClearIcons();
  for (int i = 0; i < filter_list_.ListCount(); ++i) {
    const std::string entry = filter_list_.List(i);
    favorites::IconHandle icon = 0;
    // A name read from the file is used as a file name only when it cannot
    // leave FilterDir.
    const std::optional<std::string> bmp = favorites::IconBitmapPath(folders_.filter_dir, entry);
    if (bmp && fs_.FileExists(*bmp)) icon = icons_.IconFromBitmapFile(*bmp);
    // Names without a bitmap share one copy of the default icon.
    if (icon == 0) {
      if (shared_default_ == 0) shared_default_ = icons_.DefaultIcon();
      icon = shared_default_;
    }
    table_.names.push_back(LowerAnsi(entry));
    table_.icons.push_back(icon);
    // One cell, set as it stands (a row's text would be cut at a Tab).
    rows_.AddItem("");
    rows_.SetListQuiet(rows_.ListCount() - 1, 0, entry);
  }
  // Sorts the rows but not table_, which stays in filter_list_ order: a row number is no index
  // into table_, so look icons up by name.
  if (rows_.ListCount() > 1) rows_.SortCol(0, true);
  rows_.SetLocked(false);
}

void FilterDialog::PurgeFilterIcons() {
  const std::vector<std::string> files = fs_.ListFiles(folders_.filter_dir, ".bmp");
  if (files.empty()) return;
  // One look-up per bitmap, not a walk of the whole list.
  std::unordered_set<std::string> filtered;
  for (int i = 0; i < filter_list_.ListCount(); ++i)
    filtered.insert(LowerAnsi(filter_list_.List(i)));
  for (const std::string& file : files) {
    // Keeps size() - 4 from wrapping round on a shorter name.
    if (file.size() < 4) continue;
    const std::string name = file.substr(0, file.size() - 4);
    if (filtered.count(LowerAnsi(name)) == 0) fs_.RemoveFile(folders_.filter_dir + file);
  }
}

void FilterDialog::ReLoad() {
  PurgeFilterIcons();
  RefreshFilterDialog();
}

void FilterDialog::PickIcon(int tile) {
  if (tile < 0 || tile * kPickerTile >= kPickerHeight) return;
  for (int r = 0; r < rows_.ListCount(); ++r) {
    if (!rows_.Selected(r)) continue;
    const std::optional<std::string> bmp =
        favorites::IconBitmapPath(folders_.filter_dir, rows_.List(r, 0));
    if (!bmp || view_ == nullptr) continue;
    view_->SaveTileBitmap(tile, *bmp);
  }
  // The icons were made from the old bitmap files, so they are rebuilt to show the new ones. This
  // refills the rows as well.
  RefreshFilterDialog();
}

void FilterDialog::SelectByLetter(int key) {
  controls::SelectRowsByLetter(rows_, key);
}

void FilterDialog::Close() {
  ClearIcons();
}

// The shared default can stand in table_.icons many times, so the loop skips it and it is
// destroyed once afterwards. With icons A, D, D and D shared, A goes in the loop and D after it.
// Everything is reset at the end, which lets the destructor run this again after Close without
// destroying a handle twice.
void FilterDialog::ClearIcons() {
  for (favorites::IconHandle h : table_.icons) {
    if (h != 0 && h != shared_default_) icons_.DestroyIcon(h);
  }
  if (shared_default_ != 0) icons_.DestroyIcon(shared_default_);
  shared_default_ = 0;
  table_.names.clear();
  table_.icons.clear();
}

std::string FilterDialog::CountText() const {
  return kCountPrefix + std::to_string(filter_list_.ListCount());
}

}  // namespace morv::filter
