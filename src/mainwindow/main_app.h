// MainApp: Morvane2 as one object, the one place where its parts meet.
//
// It owns the program's state, the main window's decisions (MainWindow),
// the process list panel (ProcessPanel, with its row reader and the icon
// cache), the affinity and priority editor (EditorPanel), the favorites
// panel (FavoritesPanel) and the commands of the toolbars and menus
// (Commands), and it answers every question one part asks about another:
// the panels' and the commands' host, the tray menu's commands, the options
// window's and the filter dialog's host, the graphs' figures and process
// facts, the restart and what a failed one brings back. It reaches the
// parts that are windows through one view each, every member pure, so that
// a connection forgotten does not compile:
//   PanelsView    the status strip, the row tooltip, the editor's drop-down,
//                 the program's message box
//   ListsView     the two lists, the toolbars and the process list's menu
//   DialogsView   the options window, the filter dialog, the help file and
//                 the hand-over to the companion
//   GraphsView    the CPU graph windows and the meter
//   TrayView      the tray icon's drawing
//   ProgramView   the program's own process: its path, starting a program,
//                 letting messages run
// The Win32 side (main_app_win32.*) makes the windows, implements the views
// and gives the main window's own view, its controls and the panels' views
// to AttachMainWindow once they exist; nothing runs before Start.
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
#include "mainwindow/editor/editor_panel.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/process_list/icon_cache.h"
#include "mainwindow/process_list/process_panel.h"
#include "mainwindow/process_list/select_fav_match.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_state.h"
#include "mainwindow/tray/tray_looks.h"
#include "mainwindow/tray/tray_menu.h"
#include "options/options_form.h"
#include "process/clist.h"
#include "process/process_access.h"
#include "process/process_names.h"
#include "process/system_api.h"
#include "services/api_timers.h"
#include "services/hotkey_poll.h"
#include "settings/settings_store.h"

namespace morv::mainwindow {

// The windows of the panels as the program object reaches them beside
// their own views (the lists, the editor's boxes).
class PanelsView {
 public:
  virtual ~PanelsView() = default;
  // The status strip's figures (favorites_left: where its favorites figure
  // sits, over the favorites list) and its two meters.
  virtual void DrawStatusStrip(int listed, int id_count, int favorites, int favorites_left) = 0;
  virtual void UpdateMemoryMeter() = 0;
  virtual void SetCpuMeter(int percent) = 0;
  // Closes the priority combo's drop-down when it is open.
  virtual void CloseComboDropDown() = 0;
  // The row tooltip: the balloon anchored at the process list, forced.
  virtual void ShowRowTip(const std::string& text, const std::string& title) = 0;
  virtual void HideTip() = 0;
  // The marker shown for filtered files while the filter is off.
  virtual IconHandle FilterIcon() = 0;
  // The program's message box (OK form), owned by the main window.
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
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
  process::ProcessNameSource& names;  // the names the first rows show
  graphs::Clock& clock;
  favorites::FileSystem& fs;
  favorites::IconTable& icons;
  ShellIcons& shell;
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
  EditorView& editor;
  FavoritesView& favorites;
  CommandsView& commands;
  MessageUi& ui;
  ListsView& lists;
};

class MainApp final : public MainPanels,
                      public MainCommands,
                      public OtherWindows,
                      public TrayCommands,
                      public CpuGraphs,
                      public ProcessPanelHost,
                      public EditorHost,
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
  // Makes the main window's decisions, the panels and the commands over
  // their windows; once, before Start.
  MainWindow& AttachMainWindow(MainWindowParts parts);
  MainWindow& main() { return *main_; }
  ProcessPanel& process_panel() { return *process_panel_; }
  EditorPanel& editor() { return *editor_; }
  // The favorites list and the records it shows, for the process list's
  // SelectFavMatch.
  const ShownFavorites& shown_favorites() { return *shown_favorites_; }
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

  // The process list's double click: "Open Selected in CPU Graph".
  void OpenSelectedInGraphs() { MnuMainSel(command::kCpuGraph); }
  // "File List Refresh": every row read again at the next tick.
  void RefreshProcessList();

  // MainPanels (RebuildProcessList and DrawStatusStrip below)
  void PrepareEditor() override { editor_->Prepare(); }
  void ResetProcessSort() override;
  void UpdateProcessRows() override { process_panel_->UpdateProcessRows(); }
  void UpdateMemoryMeter() override { views_.panels.UpdateMemoryMeter(); }
  void SetCpuMeter(int percent) override { views_.panels.SetCpuMeter(percent); }
  void CloseComboDropDown() override { views_.panels.CloseComboDropDown(); }
  void ReleaseRows() override;
  void DeferRowIcons() override { process_panel_->DeferDetails(); }
  bool LoadPendingRowIcons(int max_icons) override {
    return process_panel_->LoadPending(max_icons);
  }
  // ProcessPanelHost (DrawStatusStrip below, Now with the graphs' host)
  bool FileFilterOn() override { return state_.file_filter_on; }
  bool IsFiltered(const std::string& file_name) override { return FilterHolds(file_name); }
  IconHandle FilterIcon() override { return views_.panels.FilterIcon(); }
  void ShowSelectionInEditor() override { editor_->SyncEditorFromProcess(); }
  void ShowRowTip(const std::string& text, const std::string& title) override {
    views_.panels.ShowRowTip(text, title);
  }
  void HideTip() override { views_.panels.HideTip(); }
  // EditorHost (PumpMessages with the options window's host; AutoSetOn and
  // RebuildProcessList below)
  void ShowMessage(const std::string& text, const std::string& title) override {
    views_.panels.ShowMessage(text, title);
  }
  void SetApplyButtonEnabled(bool enabled) override;
  void SetBusyCursor(bool busy) override { parts_->view.WaitCursor(busy); }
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
  void RebuildProcessList() override { process_panel_->RebuildProcessList(); }
  void ReadAllRowsAgain() override { process_panel_->ReadAllAgain(); }
  void SelectFavMatch() override;
  void DrawStatusStrip() override;
  void ListProfiles() override { views_.dialogs.RefreshProfileLists(); }
  bool IsMinimized() override { return main_->Minimized(); }
  void RedrawFavorites() override { parts_->favorites_list.model().ReDraw(); }
  favorites::IconHandle CacheFavoriteIcon(const std::string& path) override {
    return icon_cache_->CacheFavoriteIcon(path);
  }
  std::vector<uint32_t> FileIconPixels(const std::string& path) override;
  int MaxCpuIndex() override { return deps_.pa.MaxCpuIndex(); }
  std::string AllCpusText() override { return deps_.pa.AllCpusText(); }
  bool LaunchFavOn() override { return main_->settings().options.launch_fav == 1; }
  void CloseDialogsAndMinimize() override;
  void ProcTimer() override { main_->ProcTimer(); }
  std::vector<ProcessRow> SelectedProcessRows() override {
    return process_panel_->SelectedProcesses();
  }
  void FocusProcessList() override { parts_->lists.FocusProcessList(); }
  void ApplyToSelection() override { editor_->ApplyToSelection(); }
  void SetToolbarChecked(Toolbar bar, int index, bool checked) override {
    parts_->lists.SetToolbarChecked(bar, index, checked);
  }
  void EnableToolbarButton(Toolbar bar, int index, bool enabled) override {
    parts_->lists.EnableToolbarButton(bar, index, enabled);
  }
  bool ShowExtensions() override { return parts_->lists.ShowExtensions(); }
  void SetShowExtensions(bool on) override { parts_->lists.SetShowExtensions(on); }
  bool ShowFileTips() override { return process_panel_->show_file_tips; }
  void SetShowFileTips(bool on) override { process_panel_->show_file_tips = on; }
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
  void CacheFilterIcon(const std::string& path) override { icon_cache_->CacheFilterIcon(path); }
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
  MetricsRowReader reader_;
  std::unique_ptr<IconCache> icon_cache_;
  std::unique_ptr<ProcessPanel> process_panel_;
  std::unique_ptr<EditorPanel> editor_;
  std::unique_ptr<ShownFavorites> shown_favorites_;
  std::unique_ptr<FavoritesPanel> panel_;
  std::unique_ptr<Commands> commands_;
  // What a restart stopped, for a restart that fails.
  services::PausedTimers paused_timers_;
  bool hotkeys_paused_ = false;
};

}  // namespace morv::mainwindow
