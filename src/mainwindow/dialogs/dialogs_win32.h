// ProgramDialogs: the options window, the file filter dialog, the help file
// and the hand-over to the companion, joined to the main window. It owns
// the program's FilterList (loaded at start, read by the process list) and
// at most one FrmOptions and one DlgHides, and it is the host both windows
// ask (OptionsHost, FilterHost); what that needs of the main window, the
// tray and the graph windows it asks of DialogsHost, which the program
// object implements.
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

// What the dialogs ask of the rest of the program: the main window, the
// engine, the tray icon and the graph windows. The program object
// implements every member.
class DialogsHost {
 public:
  virtual ~DialogsHost() = default;
  // --- the main window
  virtual HWND MainWindowHandle() = 0;
  virtual bool MainMinimized() = 0;
  virtual void MinimizeMain() = 0;
  // The program's "Always On Top" state (main toolbar button 11).
  virtual bool AlwaysOnTop() = 0;
  // Main toolbar button 1 "File Filter": enabled, checked.
  virtual void SetFilterToggle(bool enabled, bool checked) = 0;
  // LastPidCount = 0.
  virtual void ResetProcessCount() = 0;
  // FilterDir + file name + ".bmp" from the file's small icon.
  virtual void CacheFilterIcon(const std::string& path) = 0;
  virtual void UpdateSplitter() = 0;
  // The default column widths applied now, or at the next restore.
  virtual void ResetColumnWidths() = 0;
  // The open-file dialog for programs (BrowseForFile), owned by `owner`.
  virtual std::string BrowseForFile(const std::string& title, HWND owner) = 0;
  // --- a restart
  // Numbered timers 0 to 3 and the hotkey poll, remembering which ran.
  virtual void StopProgramTimers() = 0;
  // The restart failed: the mutex again, every timer that ran before
  // StopProgramTimers, the windows HideProgramWindows hid, shown again.
  virtual void ResumeRunning() = 0;
  // Every other window of the program (graphs, meter), remembering which
  // were visible.
  virtual void HideProgramWindows() = 0;
  virtual void PumpMessages() = 0;
  virtual void KillMutex() = 0;
  // What the main window's close writes, written now.
  virtual void SaveSettingsNow() = 0;
  // The main window's normal close.
  virtual void ExitProgram() = 0;
  // --- the engine and the hotkeys
  virtual void SetEnforceSeconds(int seconds) = 0;
  virtual bool EnforceOn() = 0;
  virtual int EnforceSeconds() = 0;
  virtual void ApplyHotkeys(bool on) = 0;
  // --- the tray icon and the graph windows
  virtual void SetTrayType(int type) = 0;
  virtual void SetTrayColor(uint32_t colour) = 0;
  virtual void TrayIconOff() = 0;
  virtual void SetTrayBorderColor(uint32_t colour) = 0;
  virtual void SetGraphPlotColor(uint32_t colour) = 0;
  virtual void SetGraphCaptionColor(uint32_t colour) = 0;
  virtual void SetTranslucentAll(int level) = 0;
  virtual void SetSeeThroughAll(bool on) = 0;
  virtual void KeepGraphsOnScreen() = 0;
  virtual void ShowTotalMeter() = 0;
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

class ProgramDialogs final : public options::OptionsHost,
                             public filter::FilterHost,
                             public filter::FilterWindowHost,
                             private HandoverHost {
 public:
  ProgramDialogs(DialogDeps deps, DialogsHost& host);
  ~ProgramDialogs() override;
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

  // OptionsHost
  std::string ProgramPath() override;
  void SetEnforceIntervalSeconds(int seconds) override;
  void SetTrayType(int type) override;
  void SetTrayColor(uint32_t colour) override;
  void TrayIconOff() override;
  void SetTrayBorderColor(uint32_t colour) override;
  void SetGraphPlotColor(uint32_t colour) override;
  void SetGraphCaptionColor(uint32_t colour) override;
  void SetTranslucentAll(int level) override;
  void SetSeeThroughAll(bool on) override;
  void KeepGraphsOnScreen() override;
  void ApplyHotkeys(bool on) override;
  void UpdateSplitter() override;
  bool MainWindowMinimized() override;
  void ApplyColumnWidths(const settings::ColumnWidthSet& widths) override;
  void SetLayoutResetPending() override;
  void ShowTotalMeter() override;
  bool AlwaysOnTop() override;
  void ShowHelp() override;
  void StopProgramTimers() override;
  void HideProgramWindows() override;
  void PumpMessages() override;
  void SaveSettingsNow() override;
  void KillMutex() override;
  bool StartProgram(const std::string& path, const std::string& folder) override;
  void ResumeRunning() override;
  void CloseMainWindow() override;
  // FilterHost
  void SetFilterToggle(bool enabled, bool checked) override;
  void ResetProcessCount() override;
  void CacheFilterIcon(const std::string& path) override;
  // FilterWindowHost (AlwaysOnTop above)
  std::string BrowseForFile(const std::string& title, HWND owner) override;

 private:
  HWND Main() const;
  void MakeRoomForHelp();

  DialogDeps deps_;
  DialogsHost& host_;
  process::cList filter_list_;
  int last_options_page_ = 0;  // LastOptionsPage
  std::unique_ptr<options::FrmOptions> options_;
  std::unique_ptr<filter::DlgHides> filter_;
  // The filter dialog and the main window, when a restart hid them.
  std::vector<HWND> hidden_;
};

}  // namespace morv::mainwindow
