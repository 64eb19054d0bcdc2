// ProgramDialogs: the options window, the file filter dialog, the help file
// and the hand-over to the companion, joined to the main window. It owns
// the program's FilterList (loaded at start, read by the process list) and
// at most one FrmOptions and one DlgHides; both windows ask their hosts
// (DialogHosts) directly.
//
// It is the options and filter part of the main window's OtherWindows seam;
// the commands open the windows through OpenOptionsWindow,
// OpenFilterDialog, ShowHelp and LaunchCompanion. Lifetime: made by the
// program after the main window and destroyed before it. UI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "filter/filter_dialog_win32.h"
#include "mainwindow/dialogs/handover_win32.h"
#include "mainwindow/main_window.h"
#include "options/options_window_win32.h"

namespace morv::mainwindow {

// What the dialogs ask of the rest of the program beside the options
// window's host and the filter dialog's: the filter dialog's window host,
// the hand-over's host and the main window. The program's windows
// (main_app_win32.h) implement every member.
class DialogsHost : public filter::FilterWindowHost, public HandoverHost {
 public:
  // The main window: the owner of every dialog.
  virtual HWND MainWindowHandle() = 0;
  virtual void MinimizeMain() = 0;
  // The engine's Enforce state and interval, handed to the companion.
  virtual bool EnforceOn() = 0;
  virtual int EnforceSeconds() = 0;
};

// The dialogs' three hosts.
struct DialogHosts {
  options::OptionsHost& options;
  filter::FilterHost& filter;
  DialogsHost& program;
};

struct DialogDeps {
  settings::SettingsStore& store;
  settings::SettingsMirror& mirror;
  settings::StartWithWindows& run;
  favorites::FileSystem& fs;
  favorites::Folders folders;
  favorites::EngineTimer& timer;
  controls::list::HookErrorReporter& hook_errors;
  controls::list::ListShared* shared;
};

class ProgramDialogs final {
 public:
  ProgramDialogs(DialogDeps deps, DialogHosts hosts);
  ~ProgramDialogs();
  ProgramDialogs(const ProgramDialogs&) = delete;
  ProgramDialogs& operator=(const ProgramDialogs&) = delete;

  // LoadFilterList: the filter file read into FilterList, the toolbar
  // toggle enabled and checked when it exists, unchecked and disabled when
  // not (start-up step 11).
  void LoadFilterList();
  process::cList& filter_list() { return filter_list_; }

  // The commands.
  void OpenOptionsWindow();  // shown, owned by the main window, centred
  void OpenFilterDialog();   // shown, owned by the main window, centred
  void ReloadFilterDialog();
  void SaveFilterList();
  void ShowHelp(HWND owner);
  // MnuPopupJR at the pointer (x, y screen pixels), then LaunchCompanion
  // with the profile chosen.
  void CompanionMenu(int x, int y);
  void LaunchCompanion(int profile);

  // The options and filter part of OtherWindows.
  bool OptionsWindowOpen() const;
  void ShowOptionsWindowOwned();
  void RefreshProfileLists();
  void CloseFilterDialog();
  void CloseAll();

  options::FrmOptions* options_window() { return options_.get(); }
  filter::DlgHides* filter_dialog() { return filter_.get(); }

  // The window that asks for help from the options window: the options
  // window while it is open, the main window otherwise.
  HWND HelpOwner() const;
  // A restart hides the filter dialog and the main window (those that are
  // visible); one that fails shows them again.
  void HideForRestart();
  void ShowAgainAfterRestart();

 private:
  HWND Main() const;
  void MakeRoomForHelp();

  DialogDeps deps_;
  DialogHosts hosts_;
  process::cList filter_list_;
  int last_options_page_ = 0;  // LastOptionsPage
  std::unique_ptr<options::FrmOptions> options_;
  std::unique_ptr<filter::DlgHides> filter_;
  // The filter dialog and the main window, when a restart hid them.
  std::vector<HWND> hidden_;
};

}  // namespace morv::mainwindow
