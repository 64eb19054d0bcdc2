// MainForm: the Win32 window Form1 of Morvane2 (class "MorvaneMainWnd",
// title "Morvane 2"), the view of MainWindow.
//
// A resizable top-level window on the 0xE0E0E0 background. It paints the
// header strip's gradient itself (and gives it to the see-through toolbar
// through WM_PRINTCLIENT) and holds these children:
//   ToolBar1 (12 buttons) and, right of it, the affinity and priority
//   editor and "File List Refresh" in the header; ToolBar2 (7 buttons,
//   vertical) left of the process list; the process list UcList11, the
//   splitter, the favorites list UcList12; the status strip PicStatus with
//   its two meters at the bottom; PicIconDefault; the hidden wake-up box
//   Text1; the tray icon's hidden target P2 (tray_icon_win32.h). The process
//   list, the editor and the strip are the panels' windows
//   (process_panel_win32.h, editor_panel_win32.h, status_strip_win32.h),
//   made on this window and placed here; their decisions are the program
//   object's (main_app.h), joined to them by main_app_win32.h.
// Every message that decides anything goes to MainWindow; the toolbars'
// clicks go to MainWindow::ToolBar1Click / ToolBar2Click, their hover shows
// the button's balloon tip.
//
// Owns its window, its children, its icons and the instance mutex handle;
// the window is destroyed with the object at the latest. UI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "common/handles_win32.h"
#include "controls/list/list_control_win32.h"
#include "controls/toolbar_win32.h"
#include "mainwindow/hook_errors_win32.h"
#include "mainwindow/editor/editor_panel_win32.h"
#include "mainwindow/main_window.h"
#include "mainwindow/process_list/process_panel_win32.h"
#include "mainwindow/status/status_strip_win32.h"
#include "mainwindow/tray/tray_icon_win32.h"
#include "services/balloon_win32.h"
#include "settings/settings_store.h"
#include "settings/window_placement_win32.h"

namespace morv::mainwindow {

class MainForm final : public MainView {
 public:
  MainForm(HINSTANCE instance, settings::SettingsStore& store, ProgramState& state,
           process::SystemApi& sys, TrayIconHost& tray_host);
  ~MainForm() override;
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // Loads the shell library from the system folder, creates the window
  // (hidden) and its children; false when the window could not be made.
  bool Create();
  // From now on the window's messages reach `main`.
  void Attach(MainWindow& main) { main_ = &main; }

  HWND hwnd() const { return hwnd_; }
  HINSTANCE instance() const { return instance_; }
  controls::list::UcList1& process_list() { return process_panel_->list(); }
  ProcessPanelWindow& process_panel() { return *process_panel_; }
  EditorPanelWindow& editor() { return *editor_; }
  StatusStripWindow& status_strip() { return *status_; }
  controls::list::UcList1& favorites_list() { return *favorites_list_; }
  controls::ToolBar& toolbar1() { return *toolbar1_; }
  controls::ToolBar& toolbar2() { return *toolbar2_; }
  MainTrayIcon& tray() { return *tray_; }

  // MainView
  MutexResult CreateInstanceMutex() override;
  void ReleaseInstanceMutex() override;
  void MarkInstance() override;
  bool WakeOtherCopy() override;
  void ClearWakeUpBox() override;
  void ShowNormal() override;
  void Show() override;
  void Hide() override;
  void Minimize() override;
  void Foreground() override;
  void Focus() override;
  void PumpMessages() override;
  void DestroyWindow() override;
  bool RestoreWindowPos() override;
  void SaveWindowPos() override;
  void PlaceDefault(int w, int h) override;
  void ClientSize(int* w, int* h) override;
  void AddWindowShadow() override;
  void SetTopMost(bool on) override;
  void PaintHeader() override;
  void PlaceControls(const MainLayout& layout) override;
  void SetSplitterColor(controls::Color c) override;
  void MoveSplitterBar(const Box& bar) override;
  void BringSplitterToFront() override;
  SystemColors ReadSystemColors() override;
  void SetToolbarButton(int toolbar, int button, bool enabled, bool checked) override;
  void WaitCursor(bool on) override;
  void Beep() override;
  void DestroyBalloon() override;
  void HookWindowProc(bool on) override;
  void AcceptFileDrops() override;
  void FreeShellLibrary() override;

 private:
  class SplitterBar;
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void CreateChildren();
  void CreateToolbars();
  void CreateLists();
  // Background, header gradient and the status strip's band, into dc.
  void PaintSurface(HDC dc);
  void Paint();

  HINSTANCE instance_;
  settings::SettingsStore& store_;
  ProgramState& state_;
  process::SystemApi& sys_;
  TrayIconHost& tray_host_;
  MainWindow* main_ = nullptr;
  HWND hwnd_ = nullptr;
  std::unique_ptr<SplitterBar> splitter_bar_;
  HWND splitter_ = nullptr;
  HWND text1_ = nullptr;
  HWND icon_default_ = nullptr;
  services::ProgramBalloonRemover balloon_remover_;
  std::unique_ptr<controls::ToolBar> toolbar1_;
  std::unique_ptr<controls::ToolBar> toolbar2_;
  controls::list::ListShared list_shared_;
  MsgBoxHookErrors hook_errors_;
  std::unique_ptr<ProcessPanelWindow> process_panel_;
  std::unique_ptr<EditorPanelWindow> editor_;
  std::unique_ptr<StatusStripWindow> status_;
  std::unique_ptr<controls::list::UcList1> favorites_list_;
  std::unique_ptr<MainTrayIcon> tray_;
  win32::UniqueKernelHandle mutex_;
  win32::UniqueModule shell_library_;
  win32::UniqueIcon icon_;
  win32::UniqueIcon small_icon_;
  win32::UniqueGdiObject icon_default_bitmap_;
  settings::Win32WindowPlacementApi placement_;
  controls::Color splitter_color_ = kSplitterColor;
  bool hooked_ = false;
  bool user_close_ = false;
  UINT taskbar_created_ = 0;
};

}  // namespace morv::mainwindow
