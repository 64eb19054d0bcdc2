// ProgramDialogs: the options window, the file filter dialog, the help file
// and the hand-over to the companion, joined to the main window. It owns
// the program's FilterList (loaded at start, read by the process list) and
// at most one FrmOptions and one DlgHides, and it is the host both windows
// ask (OptionsHost, FilterHost); what that needs of the main window, the
// tray and the graph windows comes through DialogHooks, which the program
// fills from them (main_win32.cpp). A hook left unset does nothing (a
// predicate answers false).
//
// It is the options and filter part of the main window's OtherWindows seam;
// the commands open the windows through OpenOptionsWindow,
// OpenFilterDialog, ShowHelp and LaunchCompanion. Lifetime: made by the
// program after the main window and destroyed before it. UI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "filter/filter_dialog_win32.h"
#include "mainwindow/main_window.h"
#include "options/options_window_win32.h"

namespace morv::mainwindow {

struct DialogHooks {
  // The main window.
  std::function<HWND()> main_window;
  std::function<bool()> main_minimized;
  std::function<void()> minimize_main;
  std::function<bool()> always_on_top;  // main toolbar button 11 checked
  // Main toolbar button 1 "File Filter": enabled, checked.
  std::function<void(bool, bool)> filter_toggle;
  std::function<void()> reset_process_count;  // LastPidCount = 0
  std::function<void(const std::string&)> cache_filter_icon;
  std::function<void()> update_splitter;
  std::function<void()> reset_column_widths;  // applied now or at the next restore
  std::function<void()> stop_program_timers;  // 0 to 3
  std::function<void()> resume_running;       // mutex again, timers 0 to 2, window shown
  std::function<void()> hide_program_windows;
  std::function<void()> pump;
  std::function<void()> kill_mutex;
  std::function<void()> save_settings_now;  // what the main window's close writes
  std::function<void()> exit_program;       // the main window's normal close
  std::function<void(int)> set_enforce_seconds;
  std::function<bool()> enforce_on;
  std::function<int()> enforce_seconds;
  std::function<void(bool)> apply_hotkeys;
  std::function<std::string(const std::string& title, HWND owner)> browse;  // BrowseForFile
  // The tray icon and the graph windows.
  std::function<void(int)> set_tray_type;
  std::function<void(uint32_t)> set_tray_color;
  std::function<void()> tray_icon_off;
  std::function<void(uint32_t)> set_tray_border_color;
  std::function<void(uint32_t)> set_graph_plot_color;
  std::function<void(uint32_t)> set_graph_caption_color;
  std::function<void(int)> set_translucent_all;
  std::function<void(bool)> set_see_through_all;
  std::function<void()> keep_graphs_on_screen;
  std::function<void()> show_total_meter;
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

class ProgramDialogs final : public options::OptionsHost, public filter::FilterHost {
 public:
  ProgramDialogs(DialogDeps deps, DialogHooks hooks);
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

 private:
  HWND Main() const;
  void MakeRoomForHelp();

  DialogDeps deps_;
  DialogHooks hooks_;
  process::cList filter_list_;
  int last_options_page_ = 0;  // LastOptionsPage
  std::unique_ptr<options::FrmOptions> options_;
  std::unique_ptr<filter::DlgHides> filter_;
};

}  // namespace morv::mainwindow
