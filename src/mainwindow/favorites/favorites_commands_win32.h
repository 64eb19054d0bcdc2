// FavoritesCommands: the favorites panel and the commands joined to Form1.
// It makes the panels' windows on the main window (options panel, icon
// strip, parameter editor), wires the favorites list's events to the
// FavoritesPanel, and serves the main window's command seam (MainCommands:
// ToolBar1's buttons, MnuMainSel, MnuFavPick_Click, SortFavs) with the
// Commands. What the commands need of the main window comes from MainWindow
// (engine, profile store, program state, settings) and MainForm (toolbars,
// lists); what belongs to the program object's other panels and windows it
// asks of FavoritesLinks.
//
// A member of the program object, made after MainWindow and before its
// start-up (which sorts and switches profiles through it); the window,
// MainWindow and the links outlive it. UI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/commands/commands.h"
#include "mainwindow/commands/commands_win32.h"
#include "mainwindow/favorites/favorites_links.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/favorites/favorites_panel_win32.h"
#include "mainwindow/process_list/icon_cache.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/process_list/process_panel.h"
#include "services/timers_win32.h"

namespace morv::mainwindow {

class FavoritesCommands final : public MainCommands,
                                private FavoritesPanelHost,
                                private CommandHost {
 public:
  FavoritesCommands(MainForm& form, MainWindow& main, favorites::FileSystem& fs,
                    process::ProcessAccess& pa, std::string app_dir, FavoritesLinks& links);
  FavoritesCommands(const FavoritesCommands&) = delete;
  FavoritesCommands& operator=(const FavoritesCommands&) = delete;
  ~FavoritesCommands() override;

  // The panels' windows; false when they could not be made.
  bool Create();

  FavoritesPanel& panel() { return *panel_; }
  Commands& commands() { return *commands_; }
  // The options panel (closed when the main window is resized).
  bool FavOptionsVisible() { return panel_window_ && panel_window_->PanelVisible(); }
  void CloseFavOptions() {
    if (panel_) panel_->PicFavOpts_Close();
  }

  // MainCommands
  void ToolBar1Click(int button) override { commands_->MainToolbarClick(button); }
  void MnuMainSel(int command) override { commands_->MnuMainSel(static_cast<int16_t>(command)); }
  // ShowListMenu at the pointer, then MnuMainSel with the choice.
  void ProcessListMenu() override;
  void MnuFavPick(int index) override { panel_->MnuFavPick_Click(index); }
  void SortFavs() override { panel_->SortFavs(); }

 private:
  // FavoritesPanelHost
  void StopEngineTimer() override;
  void StartEngineTimer() override;
  void StartWatchTimer() override;
  void StopWatchTimer() override;
  void ResetProcessCount() override { main_.ForceProcessRefresh(); }
  void SetCurrentProfile(const std::string& name) override { main_.SetCurrentProfile(name); }
  bool AutoSetOn() override { return main_.engine().AutoSetOn; }
  bool SetFavs() override { return main_.engine().SetFavs(); }
  void RebuildProcessList() override;
  void SelectFavMatch() override;
  void DrawStatusStrip() override;
  void ListProfiles() override;
  bool IsMinimized() override { return main_.Minimized(); }
  void RedrawFavorites() override;
  favorites::IconHandle CacheFavoriteIcon(const std::string& path) override;
  std::vector<uint32_t> FileIconPixels(const std::string& path) override;
  int MaxCpuIndex() override { return pa_.MaxCpuIndex(); }
  std::string AllCpusText() override { return pa_.AllCpusText(); }
  bool LaunchFavOn() override { return main_.settings().options.launch_fav == 1; }
  void CloseDialogsAndMinimize() override;
  // CommandHost
  void ProcTimer() override { main_.ProcTimer(); }
  std::vector<ProcessRow> SelectedProcessRows() override;
  void FocusProcessList() override;
  void ApplyToSelection() override;
  void SetToolbarChecked(Toolbar bar, int index, bool checked) override;
  void EnableToolbarButton(Toolbar bar, int index, bool enabled) override;
  bool ShowExtensions() override;
  void SetShowExtensions(bool on) override;
  bool ShowFileTips() override;
  void SetShowFileTips(bool on) override;
  void RepaintLists() override;
  bool FilterHolds(const std::string& name) override;
  void AddToFilter(const std::string& name, process::Pid pid) override;
  void SaveFilter() override;
  void ReloadFilterDialog() override;
  void OpenOptionsWindow() override;
  void OpenFilterDialog() override;
  void ShowHelp() override;
  void CompanionMenu() override;

  MainForm& form_;
  MainWindow& main_;
  favorites::FileSystem& fs_;
  process::ProcessAccess& pa_;
  std::string app_dir_;
  FavoritesLinks& links_;
  std::unique_ptr<Win32CommandsView> view_;
  std::unique_ptr<FavoritesPanelWindow> panel_window_;
  std::unique_ptr<FavoritesPanel> panel_;
  std::unique_ptr<Commands> commands_;
};

}  // namespace morv::mainwindow
