/*
 * Creates the process list and its refresh button and turns their events into calls on other
 * objects. Create installs the button's handlers; the list's handlers come with Connect, which
 * stores borrowed pointers that must outlive them. A left click or a letter key ends in
 * SelectFavorites, which hands the panel's selected rows to SelectFavMatch.
 */
#include "mainwindow/process_list/process_panel_win32.h"

#include "mainwindow/editor/editor_panel_win32.h"
#include "mainwindow/process_list/select_fav_match.h"
#include "mainwindow/status/status_strip.h"
#include "services/balloon_win32.h"

namespace morv::mainwindow {

ProcessPanelWindow::ProcessPanelWindow(controls::list::ListShared* shared,
                                       controls::list::HookErrorReporter& errors)
    : list_(controls::list::ListInstance::kProcessList, shared, errors) {}

bool ProcessPanelWindow::Create(HWND parent) {
  bool ok = list_.Create(parent, 0, 0, 100, 100,
                         controls::list::ListDesign(controls::list::ListInstance::kProcessList));
  // The button is created even when the list failed, because ok stands last; either failure still
  // makes the result false.
  ok = refresh_.Create(parent, 0, 0, kRefreshWidth, kRefreshHeight, kRefreshCaption) && ok;
  refresh_.on_click = [this] {
    ::SetFocus(list_.hwnd());
    // The button can be clicked before Connect has set commands_; such a click only moves the
    // focus to the list.
    if (commands_ != nullptr) commands_->RefreshProcessList();
  };
  refresh_.on_mouse_over = [this] {
    services::ShowBalloon(StatusStrip::kRefreshTipText, refresh_.hwnd(),
                          StatusStrip::kRefreshTipTitle, false);
  };
  return ok;
}

void ProcessPanelWindow::Connect(ProcessPanel& panel, EditorPanel& editor,
                                 EditorPanelWindow& editor_window, const ShownFavorites* favorites,
                                 process::ProcessAccess& pa, ProcessListCommands& commands) {
  panel_ = &panel;
  commands_ = &commands;
  editor_ = &editor;
  editor_window_ = &editor_window;
  favorites_ = favorites;
  pa_ = &pa;
  controls::list::ListControl& c = list_.control();
  c.on_click = [this](int32_t& button) {
    editor_window_->ClosePriorityDropDown();
    if (button == 2) {
      POINT p{};
      ::GetCursorPos(&p);
      // The menu opens only if the list's own window is still under the pointer when the click is
      // handled.
      if (::WindowFromPoint(p) == list_.hwnd()) commands_->ProcessListMenu();
    } else if (button == 1) {
      editor_->SyncEditorFromProcess();
      SelectFavorites();
    }
  };
  c.on_dbl_click = [this](int32_t&) { commands_->OpenSelectedInGraphs(); };
  c.on_header_click = [this](int32_t&) {
    panel_->HeaderClicked(list_.control().HeaderSelected(), list_.control().HeaderSortDir());
  };
  c.on_key_click = [this](int16_t& key) {
    // The panel changes the selection first, since SelectFavorites reads the selected rows.
    panel_->KeyClicked(key);
    SelectFavorites();
  };
  c.on_mouse_tip = [this](int32_t& row) { panel_->MouseTip(row); };
}

void ProcessPanelWindow::SelectFavorites() {
  if (favorites_ != nullptr) SelectFavMatch(panel_->SelectedProcesses(), *favorites_);
}

void ProcessPanelWindow::ShowRowTip(const std::string& text, const std::string& title) {
  services::ShowBalloon(text, list_.hwnd(), title, true);
}

void ProcessPanelWindow::HideTip() {
  services::DestroyBalloon();
}

}  // namespace morv::mainwindow
