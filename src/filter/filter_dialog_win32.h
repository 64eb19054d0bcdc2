// DlgHides: the file filter dialog's window, the Win32 view of FilterDialog.
// A sizable tool window titled "Morvane - Filtered File Names", held at
// 5640 twips wide and at least 3000 twips high; its frame PicFram (a Panel)
// fills it and carries the list UcFilter (one column "Files List Filter",
// files from the shell may be dropped on it), the count label and the
// buttons "Add", "Remove" and "Close". A right click on selected rows opens
// the icon picker PicIcons (the icon strip of the main window); a click on
// one of its tiles gives the selected names that picture.
//
// The program keeps at most one; the main window creates it, centres it
// over itself and shows it, owned by the main window, not modal. It
// destroys its window when closed (on_closed runs) and the owner releases
// the object afterwards. UI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "common/handles_win32.h"
#include "controls/list/list_control_win32.h"
#include "controls/panel_win32.h"
#include "controls/xpbutn_win32.h"
#include "favorites/icon_source_win32.h"
#include "filter/filter_dialog.h"

namespace morv::filter {

inline constexpr const char* kFilterDialogClass = "MorvFilterDlg";

// What the dialog's window asks of the program that opens it.
class FilterWindowHost {
 public:
  virtual ~FilterWindowHost() = default;
  // The main window's open-file dialog for programs (BrowseForFile), owned
  // by `owner`: the chosen path, "" when cancelled.
  virtual std::string BrowseForFile(const std::string& title, HWND owner) = 0;
  // The program's "Always On Top" state.
  virtual bool AlwaysOnTop() = 0;
};

struct FilterDialogDeps {
  favorites::FileSystem& fs;
  favorites::Folders folders;
  process::cList& filter_list;
  favorites::EngineTimer& timer;
  FilterHost& host;
  FilterWindowHost& window_host;
  // Where the list's message-hook errors go (the program's message box).
  controls::list::HookErrorReporter& hook_errors;
  // The program's shared list state (null: the dialog's own).
  controls::list::ListShared* shared = nullptr;
};

class DlgHides final : private FilterDialogView {
 public:
  explicit DlgHides(FilterDialogDeps deps);
  ~DlgHides() override;
  DlgHides(const DlgHides&) = delete;
  DlgHides& operator=(const DlgHides&) = delete;

  // Creates the window hidden, owned by `owner`, and fills the list.
  bool Create(HWND owner);
  void Show();
  HWND hwnd() const { return hwnd_; }
  bool IsOpen() const { return hwnd_ != nullptr; }
  FilterDialog& dialog() { return dialog_; }
  void ReLoad() { dialog_.ReLoad(); }

  std::function<void()> on_closed;

  // For tests and screenshots.
  controls::list::UcList1* List() { return list_.get(); }
  HWND Picker() const { return picker_; }
  const std::string& CountText() const;
  controls::XPbutn* AddButton() { return add_.get(); }
  controls::XPbutn* RemoveButton() { return remove_.get(); }
  // Opens the icon picker as a right click at (x, y) of the list would.
  void OpenPicker(int x, int y);
  void PickTile(int tile);

 private:
  // FilterDialogView
  void SetCountText(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void SaveTileBitmap(int tile, const std::string& path) override;

  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK PickerTrampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandlePicker(UINT msg, WPARAM wp, LPARAM lp);
  void CreateControls();
  void Layout();
  void HidePicker();
  void ApplyTopMost();

  FilterDialogDeps deps_;
  controls::list::ListShared own_shared_;
  controls::list::ListShared* shared_;
  win32::UniqueIcon default_icon_;  // DefIcon's picture
  favorites::Win32IconSource icons_;
  std::unique_ptr<controls::list::UcList1> list_;
  FilterDialog dialog_;
  HWND hwnd_ = nullptr;
  HWND picker_ = nullptr;
  int picker_row_ = 0;
  win32::UniqueGdiObject strip_;  // the icon strip picture
  std::unique_ptr<controls::Panel> frame_;
  std::unique_ptr<controls::XPbutn> add_, remove_, close_;
  int count_label_ = -1;
};

}  // namespace morv::filter
