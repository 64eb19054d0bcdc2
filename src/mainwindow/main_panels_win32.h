// Form1Panels: the process list panel, the affinity and priority editor and
// the status strip joined to the main window. It owns the panels'
// decisions (ProcessPanel, EditorPanel) and what they read through (the
// row reader, the icon cache over the shell), plays their host for Form1
// (ProcessPanelHost, EditorHost) and is the main window's MainPanels seam.
// The panels' windows are Form1's (main_window_win32.h).
//
// Made by the program after MainWindow and before its start-up; the window,
// the main window and everything it borrows outlive it. UI thread only.
#pragma once

#include <windows.h>

#include "common/handles_win32.h"
#include "mainwindow/commands/command_ids.h"
#include "mainwindow/editor/editor_panel.h"
#include "mainwindow/process_list/icon_cache.h"
#include "mainwindow/process_list/icon_cache_win32.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/process_list/process_panel.h"
#include "mainwindow/process_list/process_panel_win32.h"
#include "process/clist.h"
#include "process/process_names_win32.h"
#include "process/system_api_win32.h"

namespace morv::mainwindow {

// An opaque icon of bitmap resource `id` (BitmapToIcon); NULL when the
// bitmap cannot be loaded.
HICON IconFromBitmapResource(HINSTANCE instance, int id);

class Form1Panels final : public MainPanels,
                          private ProcessPanelHost,
                          private EditorHost,
                          private ProcessListCommands {
 public:
  Form1Panels(MainForm& form, MainWindow& main, process::ProcessAccess& pa, process::SystemApi& sys,
              favorites::FileSystem& fs, favorites::IconTable& icons,
              const favorites::Folders& folders, const process::cList& filter_list);
  ~Form1Panels() override;
  Form1Panels(const Form1Panels&) = delete;
  Form1Panels& operator=(const Form1Panels&) = delete;

  ProcessPanel& process_panel() { return panel_; }
  EditorPanel& editor() { return editor_; }
  IconCache& icon_cache() { return icon_cache_; }
  Win32ShellIcons& shell_icons() { return shell_; }

  // MainPanels
  void PrepareEditor() override;
  void ResetProcessSort() override;
  void RebuildProcessList() override { panel_.RebuildProcessList(); }
  void ReadAllRowsAgain() override { panel_.ReadAllAgain(); }
  void UpdateProcessRows() override { panel_.UpdateProcessRows(); }
  void DrawStatusStrip() override;
  void UpdateMemoryMeter() override { form_.status_strip().UpdateMemoryMeter(); }
  void SetCpuMeter(int percent) override { form_.status_strip().SetCpuValue(percent); }
  void CloseComboDropDown() override { form_.editor().ClosePriorityDropDown(); }
  void DeferRowIcons() override { panel_.DeferDetails(); }
  bool LoadPendingRowIcons(int max_icons) override { return panel_.LoadPending(max_icons); }
  void ReleaseRows() override {
    panel_.ReleaseRows();
    reader_.Release();
  }
  void ApplyToSelection() { editor_.ApplyToSelection(); }

 private:
  // ProcessPanelHost
  bool FileFilterOn() override { return main_.state().file_filter_on; }
  bool IsFiltered(const std::string& file_name) override;
  IconHandle FilterIcon() override;
  void ShowSelectionInEditor() override { editor_.SyncEditorFromProcess(); }
  void ShowRowTip(const std::string& text, const std::string& title) override;
  void HideTip() override { form_.process_panel().HideTip(); }
  process::OleDate Now() override;
  // EditorHost (DrawStatusStrip above)
  void ShowMessage(const std::string& text, const std::string& title) override;
  void SetApplyButtonEnabled(bool enabled) override;
  void SetBusyCursor(bool busy) override { form_.WaitCursor(busy); }
  void PumpMessages() override { form_.PumpMessages(); }
  bool AutoSetOn() override { return main_.engine().AutoSetOn; }
  // EditorHost::RebuildProcessList is the one above.
  // ProcessListCommands
  void ProcessListMenu() override { main_.ProcessListMenu(); }
  void OpenSelectedInGraphs() override { main_.MnuMainSel(command::kCpuGraph); }
  void RefreshProcessList() override {
    panel_.ReadAllAgain();
    main_.ForceProcessRefresh();
  }

  MainForm& form_;
  MainWindow& main_;
  process::ProcessAccess& pa_;
  const process::cList& filter_list_;
  process::Win32ProcessNames names_;
  MetricsRowReader reader_;
  process::Win32WindowApi windows_;
  Win32ShellIcons shell_;
  IconCache icon_cache_;
  win32::UniqueIcon filter_icon_;
  ProcessPanel panel_;
  EditorPanel editor_;
  // The favorites list and the records it shows, for SelectFavMatch.
  ShownFavorites shown_favorites_;
};

}  // namespace morv::mainwindow
