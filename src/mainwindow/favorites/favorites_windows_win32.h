// FavoritesWindows: the favorites panel's and the commands' windows on
// Form1. It makes the panels' windows on the main window (options panel,
// icon strip, parameter editor) and the commands' dialogs and menus
// (Win32CommandsView), routes the favorites list's events to the
// FavoritesPanel and rows dropped from the process list to the commands,
// and is the program object's ListsView: the toolbars, the lists' looks and
// the process list's menu. The panel and the commands themselves are the
// program object's (main_app.h).
//
// A member of the program's windows, made after the main window and before
// the program object's AttachMainWindow; the window outlives it. UI thread
// only.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "mainwindow/commands/commands.h"
#include "mainwindow/commands/commands_win32.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/favorites/favorites_panel_win32.h"
#include "mainwindow/main_app.h"
#include "mainwindow/main_window_win32.h"

namespace morv::mainwindow {

class FavoritesWindows final : public ListsView {
 public:
  explicit FavoritesWindows(MainForm& form);
  FavoritesWindows(const FavoritesWindows&) = delete;
  FavoritesWindows& operator=(const FavoritesWindows&) = delete;
  ~FavoritesWindows() override;

  // The panels' windows; false when they could not be made.
  bool Create();
  // The windows' events go to the panel, rows dropped on the favorites
  // list (1) or on the filter dialog's list (2) to the commands.
  void Bind(FavoritesPanel& panel, MainCommands& commands);

  FavoritesView& panel_view() { return *panel_window_; }
  Win32CommandsView& commands_view() { return view_; }

  // ListsView
  int PopupListMenu(const std::vector<ListMenuEntry>& entries) override;
  bool ProcessListHasRows() override { return form_.process_list().model().ListCount() > 0; }
  void FocusProcessList() override { ::SetFocus(form_.process_list().hwnd()); }
  void SetToolbarChecked(Toolbar bar, int index, bool checked) override;
  void EnableToolbarButton(Toolbar bar, int index, bool enabled) override;
  bool ShowExtensions() override;
  void SetShowExtensions(bool on) override;
  void RepaintLists() override;
  void CompanionMenuAnchor(int* x, int* y) override;
  bool FavOptionsVisible() override { return panel_window_ && panel_window_->PanelVisible(); }

 private:
  MainForm& form_;
  Win32CommandsView view_;
  std::unique_ptr<FavoritesPanelWindow> panel_window_;
};

}  // namespace morv::mainwindow
