// MainApp: Morvane2 as one object, the one place where its parts meet.
//
// It owns the program's state, the main window's decisions (MainWindow),
// the favorites panel (FavoritesPanel) and the commands of the toolbars and
// menus (Commands), and it answers every question one part asks about
// another: the commands' and the favorites panel's host, the tray menu's
// commands, the options window's and the filter dialog's host, the graphs'
// figures and process facts, the restart and what a failed one brings back.
// It reaches the parts that are windows through one view each, every member
// pure, so that a connection forgotten does not compile:
//   PanelsView    the process list panel, the editor, the status strip and
//                 the icon cache
//   ListsView     the two lists, the toolbars and the process list's menu
//   DialogsView   the options window, the filter dialog, the help file and
//                 the hand-over to the companion
//   GraphsView    the CPU graph windows and the meter
//   TrayView      the tray icon's drawing
//   ProgramView   the program's own process: its path, starting a program,
//                 letting messages run
// The Win32 side (main_app_win32.*) makes the windows, implements the views
// and gives the main window's own view and controls to AttachMainWindow
// once they exist; nothing runs before Start.
//
// Lifetime: the views, the OS adapters and the stores outlive this object.
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/list/list_control.h"
#include "favorites/file_system.h"
#include "favorites/icon_table.h"
#include "filter/filter_dialog.h"
#include "graphs/cpu_figures.h"
#include "graphs/graph_host.h"
#include "mainwindow/commands/command_ids.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_state.h"
#include "mainwindow/tray/tray_looks.h"
#include "mainwindow/tray/tray_menu.h"
#include "options/options_form.h"
#include "process/clist.h"
#include "process/process_access.h"
#include "process/system_api.h"
#include "services/api_timers.h"
#include "services/hotkey_poll.h"
#include "settings/settings_store.h"

namespace morv::mainwindow {

// The process list panel with its editor, the status strip and the icon
// cache.
class PanelsView : public MainPanels {
 public:
  // The selected rows' records.
  virtual std::vector<ProcessRow> SelectedProcesses() = 0;
  // The process tooltips (ShowFileTips).
  virtual bool ShowFileTips() = 0;
  virtual void SetShowFileTips(bool on) = 0;
  // The editor's ApplyToSelection.
  virtual void ApplyToSelection() = 0;
  // The filter's bitmap of a file (by path) or of a process's file (by id).
  virtual void CacheFilterIcon(const std::string& path) = 0;
  virtual void CacheFilterIconForPid(process::Pid pid) = 0;
  virtual favorites::IconHandle CacheFavoriteIcon(const std::string& path) = 0;
  // A file's small icon as pixels (empty when it has none).
  virtual std::vector<uint32_t> FileIconPixels(const std::string& path) = 0;
};

// The two lists and the toolbars as the commands and the favorites panel
// reach them beside their own views.
class ListsView {
 public:
  virtual ~ListsView() = default;
  // ShowListMenu at the pointer: the command chosen, 0 when dismissed.
  virtual int PopupListMenu(const std::vector<ListMenuEntry>& entries) = 0;
  virtual bool ProcessListHasRows() = 0;
  virtual void FocusProcessList() = 0;
  virtual void SetToolbarChecked(Toolbar bar, int index, bool checked) = 0;
  virtual void EnableToolbarButton(Toolbar bar, int index, bool enabled) = 0;
  // The lists' ShowExtensions, which they read as they paint.
  virtual bool ShowExtensions() = 0;
  virtual void SetShowExtensions(bool on) = 0;
  // Both lists repainted (unfrozen).
  virtual void RepaintLists() = 0;
  // Where the companion menu opens: the pointer's x, the favorites list's
  // top - 6 (screen pixels).
  virtual void CompanionMenuAnchor(int* x, int* y) = 0;
  // The favorite options panel is shown.
  virtual bool FavOptionsVisible() = 0;
};

// The options window, the filter dialog, the help file and the hand-over.
class DialogsView {
 public:
  virtual ~DialogsView() = default;
  // The filter file read into the filter list (the toolbar toggle follows).
  virtual void LoadFilterList() = 0;
  virtual process::cList& filter_list() = 0;
  virtual void SaveFilterList() = 0;
  virtual bool OptionsWindowOpen() = 0;
  virtual void ShowOptionsWindowOwned() = 0;
  virtual void OpenOptionsWindow() = 0;
  virtual void CloseOptionsWindow() = 0;
  virtual void RefreshProfileLists() = 0;
  virtual void OpenFilterDialog() = 0;
  virtual void ReloadFilterDialog() = 0;
  virtual void CloseFilterDialog() = 0;
  // The help file, owned by the main window (main_owner) or by whichever
  // window asks for help from the options window.
  virtual void ShowHelp(bool main_owner) = 0;
  // MnuPopupJR at screen x, y, then the hand-over with the profile chosen.
  virtual void CompanionMenu(int x, int y) = 0;
  virtual void CloseAll() = 0;
  // A restart hides the dialogs and the main window that are visible; one
  // that fails shows those again.
  virtual void HideForRestart() = 0;
  virtual void ShowAgainAfterRestart() = 0;
};

// The CPU graph windows and the total CPU meter.
class GraphsView {
 public:
  virtual ~GraphsView() = default;
  virtual int GraphCount() = 0;
  virtual bool HasGraph(process::Pid pid) = 0;
  // Opens the graph of pid, or shows its existing one (name and start are
  // then not used).
  virtual void ShowGraphFor(process::Pid pid, const std::string& name, process::OleDate start) = 0;
  // Every open graph window shown.
  virtual void ShowGraphWindows() = 0;
  virtual void ShowMeter() = 0;
  virtual void ResetCpuSampling() = 0;
  virtual void SetCaptionColour(uint32_t colour) = 0;
  virtual void SetTranslucency(int level) = 0;
  virtual void SetSeeThrough(bool on) = 0;
  virtual void KeepOnScreen() = 0;
  // The meter's position record written now (the meter writes it itself
  // only at its close).
  virtual void SaveMeterPosition() = 0;
  virtual void CloseAllGraphs() = 0;
  // A restart hides the graph windows and the meter that are visible; one
  // that fails shows those again.
  virtual void HideGraphsForRestart() = 0;
  virtual void ShowGraphsAgain() = 0;
};

// The tray icon's drawing.
class TrayView : public TrayIconPainter {
 public:
  virtual void SetTrayType(TrayType type) = 0;
  virtual void SetTrayColor(uint32_t colour) = 0;
  virtual void SetBorderColor(uint32_t colour) = 0;
  // The tray timer stops and the program's own icon goes back.
  virtual void IconOff() = 0;
};

// The program's own process.
class ProgramView {
 public:
  virtual ~ProgramView() = default;
  virtual std::string ProgramPath() = 0;
  // Starts path with a normal window in folder, showing no error box of
  // its own; false when it did not start.
  virtual bool StartProgram(const std::string& path, const std::string& folder) = 0;
  virtual void PumpMessages() = 0;
};

struct MainAppViews {
  PanelsView& panels;
  DialogsView& dialogs;
  GraphsView& graphs;
  TrayView& tray;
  ProgramView& program;
};

// What the program gives its object: the OS adapters and the stores.
struct MainAppDeps {
  process::ProcessAccess& pa;
  process::SystemApi& sys;
  process::WindowApi& windows;
  graphs::Clock& clock;
  favorites::FileSystem& fs;
  favorites::IconTable& icons;
  settings::SettingsStore& store;
  services::ApiTimers& timers;
  services::HotkeyPoll& hotkeys;
  std::string app_dir;  // the program's folder
};

// The main window's own view and controls and the views of the panels on
// it, which exist once its window does.
struct MainWindowParts {
  MainView& view;
  controls::list::ListControl& process_list;
  controls::list::ListControl& favorites_list;
  TrayIcon& tray;
  FavoritesView& favorites;
  CommandsView& commands;
  MessageUi& ui;
  ListsView& lists;
};

class MainApp final : public MainCommands,
                      public OtherWindows,
                      public TrayCommands,
                      public CpuGraphs,
                      public FavoritesPanelHost,
                      public CommandHost,
                      public options::OptionsHost,
                      public filter::FilterHost,
                      public graphs::CpuFigures,
                      public graphs::GraphHost {
 public:
  MainApp(MainAppDeps deps, MainAppViews views);
  ~MainApp() override;
  MainApp(const MainApp&) = delete;
  MainApp& operator=(const MainApp&) = delete;

  ProgramState& state() { return state_; }
  // Makes the main window's decisions, the favorites panel and the commands
  // over their windows; once, before Start.
  MainWindow& AttachMainWindow(MainWindowParts parts);
  MainWindow& main() { return *main_; }
  FavoritesPanel& favorites_panel() { return *panel_; }
  Commands& commands() { return *commands_; }
  // The start-up; false when another copy runs (this one then ends).
  bool Start();

  // The tray icon: its mouse messages, and its menu's entries as they
  // stand now.
  void TrayMouse(int message) { main_->TrayMouse(message); }
  std::vector<TrayMenuEntry> TrayMenu();
  // The hotkeys: "Set favorites now" and a profile picked by its number.
  void HotkeySetFavs() { main_->engine().SetFavs(); }
  void HotkeyProfile(int index) { main_->MnuFavPick(index); }
  // The engine's Enforce state and interval, handed to the companion.
  bool EnforceOn() { return main_->engine().EnforceOn == 1; }
  int EnforceSeconds() { return main_->engine().EnforceIntervalSeconds; }

  // MainCommands
  void ToolBar1Click(int button) override { commands_->MainToolbarClick(button); }
  void MnuMainSel(int command) override { commands_->MnuMainSel(static_cast<int16_t>(command)); }
  void ProcessListMenu() override;
  void MnuFavPick(int index) override { panel_->MnuFavPick_Click(index); }
  void SortFavs() override { panel_->SortFavs(); }
  // OtherWindows
  bool OptionsWindowOpen() override { return views_.dialogs.OptionsWindowOpen(); }
  void ShowOptionsWindowOwned() override { views_.dialogs.ShowOptionsWindowOwned(); }
  void CloseFilterDialog() override { views_.dialogs.CloseFilterDialog(); }
  void RefreshProfileLists() override { views_.dialogs.RefreshProfileLists(); }
  void OpenTotalCpuMeter() override { views_.graphs.ShowMeter(); }
  void ResetCpuSampling() override { views_.graphs.ResetCpuSampling(); }
  bool FavOptionsVisible() override { return parts_->lists.FavOptionsVisible(); }
  void CloseFavOptions() override { panel_->PicFavOpts_Close(); }
  void CloseAll() override;
  // TrayCommands (SetFavs is also FavoritesPanelHost's)
  void SetFavs() override { main_->engine().SetFavs(); }
  void ToggleAutoSet() override;
  void OpenOptions() override { views_.dialogs.OpenOptionsWindow(); }
  void ShowGraphWindows() override { views_.graphs.ShowGraphWindows(); }
  void Exit() override { main_->ExitProgram(); }
  // CpuGraphs
  int OpenCount() override { return views_.graphs.GraphCount(); }
  bool ShowExisting(const std::string& tag) override;
  void Open(const std::string& tag, const std::string& name, process::Pid pid) override;
  // FavoritesPanelHost and CommandHost (ResetProcessCount is also
  // FilterHost's; ListProfiles, ShowMainHelp and the filter's members serve
  // both)
  void StopEngineTimer() override { main_->engine_timer().StopTimer0(); }
  void StartEngineTimer() override;
  void StartWatchTimer() override;
  void StopWatchTimer() override;
  void SetCurrentProfile(const std::string& name) override { main_->SetCurrentProfile(name); }
  bool AutoSetOn() override { return main_->engine().AutoSetOn; }
  void RebuildProcessList() override { views_.panels.RebuildProcessList(); }
  void SelectFavMatch() override;
  void DrawStatusStrip() override { views_.panels.DrawStatusStrip(); }
  void ListProfiles() override { views_.dialogs.RefreshProfileLists(); }
  bool IsMinimized() override { return main_->Minimized(); }
  void RedrawFavorites() override { parts_->favorites_list.model().ReDraw(); }
  favorites::IconHandle CacheFavoriteIcon(const std::string& path) override {
    return views_.panels.CacheFavoriteIcon(path);
  }
  std::vector<uint32_t> FileIconPixels(const std::string& path) override {
    return views_.panels.FileIconPixels(path);
  }
  int MaxCpuIndex() override { return deps_.pa.MaxCpuIndex(); }
  std::string AllCpusText() override { return deps_.pa.AllCpusText(); }
  bool LaunchFavOn() override { return main_->settings().options.launch_fav == 1; }
  void CloseDialogsAndMinimize() override;
  void ProcTimer() override { main_->ProcTimer(); }
  std::vector<ProcessRow> SelectedProcessRows() override {
    return views_.panels.SelectedProcesses();
  }
  void FocusProcessList() override { parts_->lists.FocusProcessList(); }
  void ApplyToSelection() override { views_.panels.ApplyToSelection(); }
  void SetToolbarChecked(Toolbar bar, int index, bool checked) override {
    parts_->lists.SetToolbarChecked(bar, index, checked);
  }
  void EnableToolbarButton(Toolbar bar, int index, bool enabled) override {
    parts_->lists.EnableToolbarButton(bar, index, enabled);
  }
  bool ShowExtensions() override { return parts_->lists.ShowExtensions(); }
  void SetShowExtensions(bool on) override { parts_->lists.SetShowExtensions(on); }
  bool ShowFileTips() override { return views_.panels.ShowFileTips(); }
  void SetShowFileTips(bool on) override { views_.panels.SetShowFileTips(on); }
  void RepaintLists() override { parts_->lists.RepaintLists(); }
  bool FilterHolds(const std::string& name) override;
  void AddToFilter(const std::string& name, process::Pid pid) override;
  void SaveFilter() override { views_.dialogs.SaveFilterList(); }
  void ReloadFilterDialog() override { views_.dialogs.ReloadFilterDialog(); }
  void OpenOptionsWindow() override { views_.dialogs.OpenOptionsWindow(); }
  void OpenFilterDialog() override { views_.dialogs.OpenFilterDialog(); }
  void ShowMainHelp() override { views_.dialogs.ShowHelp(true); }
  void CompanionMenu() override;
  // Before a launch: the options window and the filter dialog closed.
  void CloseDialogs();
  // options::OptionsHost
  std::string ProgramPath() override { return views_.program.ProgramPath(); }
  void SetEnforceIntervalSeconds(int seconds) override;
  void SetTrayType(int type) override;
  void SetTrayColor(uint32_t colour) override { views_.tray.SetTrayColor(colour); }
  void TrayIconOff() override { views_.tray.IconOff(); }
  void SetTrayBorderColor(uint32_t colour) override { views_.tray.SetBorderColor(colour); }
  // Every graph reads the plot colour from the options mirror, which the
  // options window has set, at each drawing: nothing to pass on.
  void SetGraphPlotColor(uint32_t) override {}
  void SetGraphCaptionColor(uint32_t colour) override { views_.graphs.SetCaptionColour(colour); }
  void SetTranslucentAll(int level) override { views_.graphs.SetTranslucency(level); }
  void SetSeeThroughAll(bool on) override { views_.graphs.SetSeeThrough(on); }
  void KeepGraphsOnScreen() override { views_.graphs.KeepOnScreen(); }
  void ApplyHotkeys(bool on) override { deps_.hotkeys.ApplyOption(on); }
  void UpdateSplitter() override { main_->UpdateSplitter(); }
  bool MainWindowMinimized() override { return main_->Minimized(); }
  // The options window has put the default widths into the mirror; the
  // main window applies them now, or at its next restore.
  void ApplyColumnWidths(const settings::ColumnWidthSet&) override { main_->ResetColumnWidths(); }
  void SetLayoutResetPending() override { main_->ResetColumnWidths(); }
  void ShowTotalMeter() override { views_.graphs.ShowMeter(); }
  bool AlwaysOnTop() override { return state_.always_on_top; }
  void ShowHelp() override { views_.dialogs.ShowHelp(false); }
  void StopProgramTimers() override;
  void HideProgramWindows() override;
  void PumpMessages() override { views_.program.PumpMessages(); }
  void SaveSettingsNow() override;
  void KillMutex() override { main_->KillMutex(); }
  bool StartProgram(const std::string& path, const std::string& folder) override {
    return views_.program.StartProgram(path, folder);
  }
  void ResumeRunning() override;
  void CloseMainWindow() override { main_->ExitProgram(); }
  // filter::FilterHost
  void SetFilterToggle(bool enabled, bool checked) override;
  void ResetProcessCount() override { main_->ForceProcessRefresh(); }
  void CacheFilterIcon(const std::string& path) override { views_.panels.CacheFilterIcon(path); }
  // graphs::CpuFigures
  int32_t CpuNow() const override { return state_.CpuNow; }
  double CpuSum() const override { return state_.CpuSum; }
  double CpuSamples() const override { return state_.CpuSamples; }
  void Record(int32_t usage) override { state_.RecordCpu(usage); }
  void Zero() override { state_.ZeroCpu(); }
  // graphs::GraphHost
  process::OleDate Now() override { return deps_.clock.Now(); }
  const process::ProcessIdTable& ProcessIds() override { return deps_.pa.Table(); }
  std::unique_ptr<graphs::ProcessCpuSampler> MakeSampler(process::Pid pid) override;
  std::string WindowCaption(process::Pid pid) override;
  std::string MemoryKb(process::Pid pid) override;

 private:
  MainAppDeps deps_;
  MainAppViews views_;
  ProgramState state_;
  // Made by AttachMainWindow.
  std::unique_ptr<MainWindowParts> parts_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<FavoritesPanel> panel_;
  std::unique_ptr<Commands> commands_;
  // What a restart stopped, for a restart that fails.
  services::PausedTimers paused_timers_;
  bool hotkeys_paused_ = false;
};

}  // namespace morv::mainwindow
