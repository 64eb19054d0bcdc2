// MainApp: Morvane2 as one object, the one place where its parts meet.
//
// It owns the program's state, the main window and its decisions
// (MainForm, MainWindow), the process list panel with the editor and the
// status strip (Form1Panels), the favorites panel with the commands
// (FavoritesCommands), the options window, the filter dialog and the
// hand-over (ProgramDialogs), the CPU graph windows and the meter
// (GraphWindows) and the tray icon's drawing (TrayCpuPainter), each as a
// member. Every host interface those parts ask is implemented here, each
// member pure where it is declared, so that a connection forgotten does
// not compile; a part never reaches another but through this object.
//
// The parts that need the main window's children are made by Create, in
// the order their constructors need each other; nothing runs before Start.
// The OS adapters, the settings store and the icon table are the
// program's (main_win32.cpp) and outlive this object. UI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "favorites/file_system.h"
#include "favorites/icon_table.h"
#include "graphs/cpu_figures.h"
#include "graphs/graph_host.h"
#include "graphs/graph_windows_win32.h"
#include "mainwindow/dialogs/dialogs_win32.h"
#include "mainwindow/favorites/favorites_commands_win32.h"
#include "mainwindow/hook_errors_win32.h"
#include "mainwindow/main_panels_win32.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/tray/tray_menu.h"
#include "mainwindow/tray/tray_menu_win32.h"
#include "mainwindow/tray/tray_painter_win32.h"
#include "mainwindow/tray/tray_icon_win32.h"
#include "process/metrics.h"
#include "process/process_access.h"
#include "process/system_api.h"
#include "services/api_timers.h"
#include "settings/options.h"
#include "settings/settings_store.h"
#include "settings/start_with_windows.h"
#include "settings/user_registry.h"

namespace morv::mainwindow {

// What the program gives its object: the OS adapters and the stores.
struct MainAppDeps {
  HINSTANCE instance;
  process::ProcessAccess& pa;
  process::SystemApi& sys;
  favorites::FileSystem& fs;
  favorites::IconTable& icons;
  settings::UserRegistry& registry;
  settings::SettingsStore& store;
  std::string app_dir;  // the program's folder
};

class MainApp final : private MainPanels,
                      private MainCommands,
                      private OtherWindows,
                      private TrayCommands,
                      private TrayIconHost,
                      private CpuGraphs,
                      private DialogsHost,
                      private FavoritesLinks,
                      private graphs::CpuFigures,
                      private graphs::GraphHost {
 public:
  explicit MainApp(MainAppDeps deps);
  ~MainApp() override;
  MainApp(const MainApp&) = delete;
  MainApp& operator=(const MainApp&) = delete;

  // Makes the main window, its children and every part; false when a
  // window could not be made.
  bool Create();
  // The start-up; false when another copy runs (this one then ends).
  bool Start();

 private:
  // MainPanels
  void PrepareEditor() override { panels_->PrepareEditor(); }
  void ResetProcessSort() override { panels_->ResetProcessSort(); }
  void RebuildProcessList() override { panels_->RebuildProcessList(); }
  void ReadAllRowsAgain() override { panels_->ReadAllRowsAgain(); }
  void UpdateProcessRows() override { panels_->UpdateProcessRows(); }
  void DrawStatusStrip() override { panels_->DrawStatusStrip(); }
  void UpdateMemoryMeter() override { panels_->UpdateMemoryMeter(); }
  void SetCpuMeter(int percent) override { panels_->SetCpuMeter(percent); }
  void CloseComboDropDown() override { panels_->CloseComboDropDown(); }
  void ReleaseRows() override { panels_->ReleaseRows(); }
  void DeferRowIcons() override { panels_->DeferRowIcons(); }
  bool LoadPendingRowIcons(int max_icons) override {
    return panels_->LoadPendingRowIcons(max_icons);
  }
  // MainCommands
  void ToolBar1Click(int button) override { favorites_->ToolBar1Click(button); }
  void MnuMainSel(int command) override { favorites_->MnuMainSel(command); }
  void ProcessListMenu() override { favorites_->ProcessListMenu(); }
  void MnuFavPick(int index) override { favorites_->MnuFavPick(index); }
  void SortFavs() override { favorites_->SortFavs(); }
  // OtherWindows (RefreshProfileLists below)
  bool OptionsWindowOpen() override { return dialogs_->OptionsWindowOpen(); }
  void ShowOptionsWindowOwned() override { dialogs_->ShowOptionsWindowOwned(); }
  void CloseFilterDialog() override { dialogs_->CloseFilterDialog(); }
  void OpenTotalCpuMeter() override { graphs_->ShowMeter(); }
  void ResetCpuSampling() override { graphs_->ResetCpuSampling(); }
  bool FavOptionsVisible() override { return favorites_->FavOptionsVisible(); }
  void CloseFavOptions() override { favorites_->CloseFavOptions(); }
  void CloseAll() override;
  // TrayCommands
  void SetFavs() override { main_->engine().SetFavs(); }
  void ToggleAutoSet() override;
  void OpenOptions() override { dialogs_->OpenOptionsWindow(); }
  void ShowGraphWindows() override { graphs_->ShowGraphWindows(false); }
  void Exit() override { main_->ExitProgram(); }
  // TrayIconHost
  void TrayMouse(int message) override { main_->TrayMouse(message); }
  void FillTrayMenu(HMENU menu) override;
  // CpuGraphs
  int OpenCount() override { return graphs_->GraphCount(); }
  bool ShowExisting(const std::string& tag) override;
  void Open(const std::string& tag, const std::string& name, process::Pid pid) override;
  // DialogsHost: the options window (OptionsHost)
  std::string ProgramPath() override;
  void SetEnforceIntervalSeconds(int seconds) override;
  void SetTrayType(int type) override;
  void SetTrayColor(uint32_t colour) override { tray_painter_->SetTrayColor(colour); }
  void TrayIconOff() override { tray_painter_->IconOff(form_.tray().own_icon()); }
  void SetTrayBorderColor(uint32_t colour) override { tray_painter_->SetBorderColor(colour); }
  void SetGraphPlotColor(uint32_t colour) override;
  void SetGraphCaptionColor(uint32_t colour) override { graphs_->SetCaptionColour(colour); }
  void SetTranslucentAll(int level) override { graphs_->SetTranslucency(level); }
  void SetSeeThroughAll(bool on) override { graphs_->SetSeeThrough(on); }
  void KeepGraphsOnScreen() override { graphs_->EdgeDetectionTurnedOn(); }
  void ApplyHotkeys(bool on) override;
  void UpdateSplitter() override { main_->UpdateSplitter(); }
  bool MainWindowMinimized() override { return main_->Minimized(); }
  // The options window has put the default widths into the mirror; the
  // main window applies them now, or at its next restore.
  void ApplyColumnWidths(const settings::ColumnWidthSet&) override { main_->ResetColumnWidths(); }
  void SetLayoutResetPending() override { main_->ResetColumnWidths(); }
  void ShowTotalMeter() override { graphs_->ShowMeter(); }
  bool AlwaysOnTop() override { return state_.always_on_top; }
  void ShowHelp() override { dialogs_->ShowHelp(dialogs_->HelpOwner()); }
  void StopProgramTimers() override;
  void HideProgramWindows() override;
  void PumpMessages() override { form_.PumpMessages(); }
  void SaveSettingsNow() override;
  void KillMutex() override { main_->KillMutex(); }
  bool StartProgram(const std::string& path, const std::string& folder) override;
  void ResumeRunning() override;
  void CloseMainWindow() override { main_->ExitProgram(); }
  // DialogsHost: the filter dialog (FilterHost, FilterWindowHost; AlwaysOnTop
  // above)
  void SetFilterToggle(bool enabled, bool checked) override;
  void ResetProcessCount() override { main_->ForceProcessRefresh(); }
  void CacheFilterIcon(const std::string& path) override;
  std::string BrowseForFile(const std::string& title, HWND owner) override;
  // DialogsHost's own (the hand-over's PumpMessages and CloseMainWindow above)
  HWND MainWindowHandle() override { return form_.hwnd(); }
  void MinimizeMain() override { form_.Minimize(); }
  bool EnforceOn() override { return main_->engine().EnforceOn == 1; }
  int EnforceSeconds() override { return main_->engine().EnforceIntervalSeconds; }
  // FavoritesLinks (DrawStatusStrip above)
  ProcessPanel& ProcessListPanel() override { return panels_->process_panel(); }
  void ApplyToSelection() override { panels_->ApplyToSelection(); }
  favorites::IconHandle CacheFavoriteIcon(const std::string& path) override;
  std::vector<uint32_t> FileIconPixels(const std::string& path) override;
  bool FilterHolds(const std::string& name) override;
  void AddToFilter(const std::string& name, process::Pid pid) override;
  void SaveFilter() override { dialogs_->SaveFilterList(); }
  void ReloadFilterDialog() override { dialogs_->ReloadFilterDialog(); }
  void OpenOptionsWindow() override { dialogs_->OpenOptionsWindow(); }
  void OpenFilterDialog() override { dialogs_->OpenFilterDialog(); }
  void ShowMainHelp() override { dialogs_->ShowHelp(form_.hwnd()); }
  void RefreshProfileLists() override { dialogs_->RefreshProfileLists(); }
  void CompanionMenu(int x, int y) override { dialogs_->CompanionMenu(x, y); }
  void CloseDialogs() override;
  CpuGraphs& Graphs() override { return *this; }
  // graphs::CpuFigures
  int32_t CpuNow() const override { return state_.CpuNow; }
  double CpuSum() const override { return state_.CpuSum; }
  double CpuSamples() const override { return state_.CpuSamples; }
  void Record(int32_t usage) override { state_.RecordCpu(usage); }
  void Zero() override { state_.ZeroCpu(); }
  // graphs::GraphHost
  process::OleDate Now() override { return process::LocalNow(); }
  const process::ProcessIdTable& ProcessIds() override { return deps_.pa.Table(); }
  std::unique_ptr<graphs::ProcessCpuSampler> MakeSampler(process::Pid pid) override;
  std::string WindowCaption(process::Pid pid) override;
  std::string MemoryKb(process::Pid pid) override;

  MainAppDeps deps_;
  ProgramState state_;
  MainForm form_;
  process::Win32WindowApi window_api_;
  settings::StartWithWindows run_;
  MsgBoxHookErrors hook_errors_;
  TrayMenuPictures tray_pictures_;
  // Made by Create, in this order.
  std::unique_ptr<TrayCpuPainter> tray_painter_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<settings::MirrorOptionSource> options_;
  std::unique_ptr<graphs::GraphWindows> graphs_;
  std::unique_ptr<ProgramDialogs> dialogs_;
  std::unique_ptr<Form1Panels> panels_;
  std::unique_ptr<FavoritesCommands> favorites_;
  // What a restart stopped and hid, for a restart that fails.
  services::PausedTimers paused_timers_;
  bool hotkeys_paused_ = false;
  std::vector<HWND> hidden_for_restart_;
};

}  // namespace morv::mainwindow
