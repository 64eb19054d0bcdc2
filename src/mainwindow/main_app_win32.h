// MainAppWin32: Morvane2's windows around its program object.
//
// It owns the program object (MainApp, main_app.h), the main window
// (MainForm, with the process list's, the editor's and the status strip's
// windows), the shell's icons, the favorites panel's and the commands'
// windows (FavoritesWindows), the options window, the filter dialog
// and the hand-over (ProgramDialogs), the CPU graph windows and the meter
// (GraphWindows) and the tray icon's drawing (TrayCpuPainter). It
// implements the program object's views by handing each call to the part
// that is that view, and the hosts whose calls carry window handles (the
// tray icon's menu, the dialogs' owner and file dialog); every decision
// between the parts is the program object's.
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
#include "graphs/graph_host.h"
#include "graphs/graph_windows_win32.h"
#include "mainwindow/dialogs/dialogs_win32.h"
#include "mainwindow/favorites/favorites_windows_win32.h"
#include "mainwindow/hook_errors_win32.h"
#include "mainwindow/main_app.h"
#include "mainwindow/process_list/icon_cache_win32.h"
#include "mainwindow/process_list/process_panel_win32.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/tray/tray_icon_win32.h"
#include "mainwindow/tray/tray_menu_win32.h"
#include "mainwindow/tray/tray_painter_win32.h"
#include "process/process_access.h"
#include "process/process_names_win32.h"
#include "process/system_api.h"
#include "process/system_api_win32.h"
#include "services/timers_win32.h"
#include "settings/options.h"
#include "settings/settings_store.h"
#include "settings/start_with_windows.h"
#include "settings/user_registry.h"

namespace morv::mainwindow {

// An opaque icon of bitmap resource `id` (BitmapToIcon); NULL when the
// bitmap cannot be loaded.
HICON IconFromBitmapResource(HINSTANCE instance, int id);

// What the program gives its windows: the OS adapters and the stores.
struct MainAppDeps32 {
  HINSTANCE instance;
  process::ProcessAccess& pa;
  process::SystemApi& sys;
  favorites::FileSystem& fs;
  favorites::IconTable& icons;
  settings::UserRegistry& registry;
  settings::SettingsStore& store;
  std::string app_dir;  // the program's folder
};

class MainAppWin32 final : private PanelsView,
                           private ProcessListCommands,
                           private DialogsView,
                           private GraphsView,
                           private TrayView,
                           private ProgramView,
                           private TrayIconHost,
                           private DialogsHost,
                           private graphs::Clock,
                           private services::HotkeyActions {
 public:
  explicit MainAppWin32(MainAppDeps32 deps);
  ~MainAppWin32() override;
  MainAppWin32(const MainAppWin32&) = delete;
  MainAppWin32& operator=(const MainAppWin32&) = delete;

  // Makes the main window, its children and every part; false when a
  // window could not be made.
  bool Create();
  // The start-up; false when another copy runs (this one then ends).
  bool Start() { return app_.Start(); }

 private:
  // PanelsView
  void DrawStatusStrip(int listed, int id_count, int favorites, int favorites_left) override {
    form_.status_strip().Draw(listed, id_count, favorites, favorites_left);
  }
  void UpdateMemoryMeter() override { form_.status_strip().UpdateMemoryMeter(); }
  void SetCpuMeter(int percent) override { form_.status_strip().SetCpuValue(percent); }
  void CloseComboDropDown() override { form_.editor().ClosePriorityDropDown(); }
  void ShowRowTip(const std::string& text, const std::string& title) override {
    form_.process_panel().ShowRowTip(text, title);
  }
  void HideTip() override { form_.process_panel().HideTip(); }
  IconHandle FilterIcon() override { return reinterpret_cast<IconHandle>(filter_icon_.Get()); }
  void ShowMessage(const std::string& text, const std::string& title) override;
  // ProcessListCommands
  void ProcessListMenu() override { app_.ProcessListMenu(); }
  void OpenSelectedInGraphs() override { app_.OpenSelectedInGraphs(); }
  void RefreshProcessList() override { app_.RefreshProcessList(); }
  // DialogsView
  void LoadFilterList() override { dialogs_->LoadFilterList(); }
  process::cList& filter_list() override { return dialogs_->filter_list(); }
  void SaveFilterList() override { dialogs_->SaveFilterList(); }
  bool OptionsWindowOpen() override { return dialogs_->OptionsWindowOpen(); }
  void ShowOptionsWindowOwned() override { dialogs_->ShowOptionsWindowOwned(); }
  void OpenOptionsWindow() override { dialogs_->OpenOptionsWindow(); }
  void CloseOptionsWindow() override;
  void RefreshProfileLists() override { dialogs_->RefreshProfileLists(); }
  void OpenFilterDialog() override { dialogs_->OpenFilterDialog(); }
  void ReloadFilterDialog() override { dialogs_->ReloadFilterDialog(); }
  void CloseFilterDialog() override { dialogs_->CloseFilterDialog(); }
  void ShowHelp(bool main_owner) override {
    dialogs_->ShowHelp(main_owner ? form_.hwnd() : dialogs_->HelpOwner());
  }
  void CompanionMenu(int x, int y) override { dialogs_->CompanionMenu(x, y); }
  void CloseAll() override { dialogs_->CloseAll(); }
  void HideForRestart() override { dialogs_->HideForRestart(); }
  void ShowAgainAfterRestart() override { dialogs_->ShowAgainAfterRestart(); }
  // GraphsView
  int GraphCount() override { return graphs_->GraphCount(); }
  bool HasGraph(process::Pid pid) override { return graphs_->GraphOf(pid) != nullptr; }
  void ShowGraphFor(process::Pid pid, const std::string& name, process::OleDate start) override {
    graphs_->ShowGraphFor(pid, name, start);
  }
  void ShowGraphWindows() override { graphs_->ShowGraphWindows(false); }
  void ShowMeter() override { graphs_->ShowMeter(); }
  void ResetCpuSampling() override { graphs_->ResetCpuSampling(); }
  void SetCaptionColour(uint32_t colour) override { graphs_->SetCaptionColour(colour); }
  void SetTranslucency(int level) override { graphs_->SetTranslucency(level); }
  void SetSeeThrough(bool on) override { graphs_->SetSeeThrough(on); }
  void KeepOnScreen() override { graphs_->EdgeDetectionTurnedOn(); }
  void SaveMeterPosition() override { graphs_->SaveMeterPosition(); }
  void CloseAllGraphs() override { graphs_->CloseAll(); }
  void HideGraphsForRestart() override { hidden_for_restart_ = graphs_->HideAll(); }
  void ShowGraphsAgain() override;
  // TrayView
  void DrawUsage(int usage) override { tray_painter_->DrawUsage(usage); }
  void MenuCommand(int id) override { tray_painter_->MenuCommand(id); }
  void SetTrayType(TrayType type) override { tray_painter_->SetTrayType(type); }
  void SetTrayColor(uint32_t colour) override { tray_painter_->SetTrayColor(colour); }
  void SetBorderColor(uint32_t colour) override { tray_painter_->SetBorderColor(colour); }
  void IconOff() override { tray_painter_->IconOff(form_.tray().own_icon()); }
  // ProgramView
  std::string ProgramPath() override;
  bool StartProgram(const std::string& path, const std::string& folder) override;
  void PumpMessages() override { form_.PumpMessages(); }
  // TrayIconHost
  void TrayMouse(int message) override { app_.TrayMouse(message); }
  void FillTrayMenu(HMENU menu) override { tray_pictures_.Fill(menu, app_.TrayMenu()); }
  // DialogsHost (PumpMessages above)
  std::string BrowseForFile(const std::string& title, HWND owner) override;
  bool AlwaysOnTop() override { return app_.AlwaysOnTop(); }
  void CloseMainWindow() override { app_.CloseMainWindow(); }
  HWND MainWindowHandle() override { return form_.hwnd(); }
  void MinimizeMain() override { form_.Minimize(); }
  bool EnforceOn() override { return app_.EnforceOn(); }
  int EnforceSeconds() override { return app_.EnforceSeconds(); }
  // graphs::Clock
  process::OleDate Now() override { return process::LocalNow(); }
  // services::HotkeyActions
  void HotkeyApplyFavorites() override { app_.HotkeySetFavs(); }
  void HotkeyPickProfile(int index) override { app_.HotkeyProfile(index); }

  MainAppDeps32 deps_;
  process::Win32WindowApi window_api_;
  process::Win32ProcessNames toolhelp_names_;
  // The start's first rows' names, from the engine's snapshot.
  process::SnapshotProcessNames names_{deps_.pa, toolhelp_names_, &process::AnsiFromUtf16};
  Win32ShellIcons shell_;
  services::ProgramHotkeys hotkeys_{*this};  // acts only once app_ runs
  MainApp app_;
  MainForm form_;
  settings::StartWithWindows run_;
  MsgBoxHookErrors hook_errors_;
  win32::UniqueIcon filter_icon_;
  TrayMenuPictures tray_pictures_;
  // Made by Create, in this order.
  std::unique_ptr<TrayCpuPainter> tray_painter_;
  std::unique_ptr<FavoritesWindows> favorites_;
  std::unique_ptr<settings::MirrorOptionSource> options_;
  std::unique_ptr<graphs::GraphWindows> graphs_;
  std::unique_ptr<ProgramDialogs> dialogs_;
  // The graph windows and the meter a restart hid.
  std::vector<HWND> hidden_for_restart_;
};

}  // namespace morv::mainwindow
