// The process list panel's windows: the process list (UcList11, the
// program's list control) and the "File List Refresh" button (XPbutn2),
// created on the window they are given. The list's events go to the
// panel's decisions (process_panel.h), to the editor and to the favorites
// list; what a right click, a double click and "File List Refresh" do is
// the host's (ProcessListCommands). Where the controls sit is the
// main window's choice: Move each through list() and refresh_button().
//
// The object owns both controls. UI thread only.
#pragma once

#include <windows.h>

#include <string>

#include "controls/list/list_control_win32.h"
#include "controls/xpbutn_win32.h"
#include "mainwindow/editor/editor_panel.h"
#include "mainwindow/process_list/process_panel.h"
#include "mainwindow/process_list/select_fav_match.h"

namespace morv::mainwindow {

class EditorPanelWindow;

// The host's share of the list's events.
class ProcessListCommands {
 public:
  virtual ~ProcessListCommands() = default;
  // A right click on the list: its pop-up menu.
  virtual void ProcessListMenu() = 0;
  // A double click: "Open Selected in CPU Graph".
  virtual void OpenSelectedInGraphs() = 0;
  // "File List Refresh": the next tick rebuilds (LastPidCount = 0).
  virtual void RefreshProcessList() = 0;
};

class ProcessPanelWindow {
 public:
  static constexpr char kRefreshCaption[] = "File List Refresh";
  static constexpr int kRefreshWidth = 100, kRefreshHeight = 21;

  // shared: the program's shared list state (the control's own when null);
  // errors: where the list's message-hook errors go.
  ProcessPanelWindow(controls::list::ListShared* shared, controls::list::HookErrorReporter& errors);

  // Creates the list (the process list's design) and the button.
  bool Create(HWND parent);

  // Routes the list's events: clicks sync the editor and select the
  // matching favorites, header clicks take the sort over, letters select,
  // resting on a row shows its tooltip, and the rest goes to `commands`.
  // favorites may be null (no favorites list yet). Until then the list's
  // events do nothing.
  void Connect(ProcessPanel& panel, EditorPanel& editor, EditorPanelWindow& editor_window,
               const ShownFavorites* favorites, process::ProcessAccess& pa,
               ProcessListCommands& commands);

  controls::list::UcList1& list() { return list_; }
  controls::XPbutn& refresh_button() { return refresh_; }
  HWND list_hwnd() const { return list_.hwnd(); }

  // The row tooltip: the balloon anchored at the list, shown regardless of
  // "ShowTips"; and its removal.
  void ShowRowTip(const std::string& text, const std::string& title);
  void HideTip();

 private:
  void SelectFavorites();

  controls::list::UcList1 list_;
  controls::XPbutn refresh_;
  ProcessPanel* panel_ = nullptr;
  EditorPanel* editor_ = nullptr;
  EditorPanelWindow* editor_window_ = nullptr;
  const ShownFavorites* favorites_ = nullptr;
  process::ProcessAccess* pa_ = nullptr;
  ProcessListCommands* commands_ = nullptr;
};

}  // namespace morv::mainwindow
