// MainWindow: every decision of Morvane2's main window Form1, from its
// creation to its destruction.
//
// It runs the start-up (Load, the numbered steps below, one call each), the
// single-instance rule and the wake-up of the first copy by a second one,
// hiding to the notification area and coming back (RestoreMainWindow), the
// layout of the two lists around the splitter for the normal and for the
// maximized window, the close order and what is saved at the end. It owns
// the auto-set engine (timer 0) and hosts it, and it hosts the profile
// store.
//
// The Win32 window (main_window_win32.*) implements MainView and turns its
// messages into calls of this class. The panels, the commands and the other
// windows of the program are the program object's (MainApp), given to the
// constructor as these four interfaces, every member pure:
//   MainPanels       the process list panel, its editor and the status strip
//   MainCommands     what the toolbar buttons and the menus do
//   TrayIconPainter  the CPU drawing of the tray icon and its tray menu
//   OtherWindows     options window, filter dialog, graph windows, meter
//
// Lifetime: a member of the program object (main_app_win32.h), made after
// its window; it borrows everything it is given. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controls/colors.h"
#include "controls/list/list_control.h"
#include "favorites/engine.h"
#include "favorites/profiles.h"
#include "mainwindow/commands/command_ids.h"
#include "mainwindow/engine_timer.h"
#include "mainwindow/tray/tray_icon.h"
#include "mainwindow/process_list/process_panel.h"
#include "mainwindow/program_state.h"
#include "process/metrics.h"
#include "process/process_access.h"
#include "services/api_timers.h"
#include "services/hotkey_poll.h"
#include "settings/options.h"
#include "settings/settings_store.h"

namespace morv::mainwindow {

// Texts of the window, as the system shows them.
inline constexpr char kTitle[] = "Morvane 2";
inline constexpr char kWindowClass[] = "MorvaneMainWnd";
inline constexpr char kInstanceMutexName[] = "MorvMutex";
inline constexpr char kInstanceProperty[] = "Morv_2";
inline constexpr char kWakeUpText[] = "WakeUp";
inline constexpr char kWakeUpBalloonText[] =
    "A copy of Morvane 2 is already running,\r\nand has been restored to the desktop.";
inline constexpr char kBalloonTitle[] = "Morvane 2";
// Told once at start by the 32-bit build on 64-bit Windows when the machine
// has more CPUs than it can set: the CPU count goes between the two parts.
inline constexpr char kWideBuildBalloonStart[] = "This computer has ";
inline constexpr char kWideBuildBalloonEnd[] =
    " CPUs; this 32-bit Morvane 2 sets CPUs 0 to 31 only.\r\n"
    "The 64-bit download, Morvane-x64.zip, handles all of them.";
// What screen readers call the window's parts that show no text.
inline constexpr char kToolBar1Name[] = "Main toolbar";
inline constexpr char kToolBar2Name[] = "Process list toolbar";
inline constexpr char kSplitterName[] = "Splitter";

// Colours (0x00BBGGRR).
inline constexpr controls::Color kBackColor = 0xE0E0E0;
inline constexpr controls::Color kSplitterColor = 0xE0E0E0;
inline constexpr controls::Color kSplitterDragColor = 0x404040;
inline constexpr controls::Color kHeaderEdgeColor = 0xC0C0C0;  // top and bottom
inline constexpr controls::Color kHeaderMiddleColor = 0xE0E0E0;

// Geometry, in client pixels.
inline constexpr int kDesignClientWidth = 878;
inline constexpr int kDesignClientHeight = 431;
// The window's size when no position is stored (13245 x 6675 twips).
inline constexpr int kDefaultWindowWidth = 883;
inline constexpr int kDefaultWindowHeight = 445;
inline constexpr int kHeaderHeight = 40;
inline constexpr int kStatusHeight = 17;
// Both lists and the splitter are client height - status - this high, from
// kListsTop down to the status strip.
inline constexpr int kListsHeightLoss = 42;
inline constexpr int kListsTop = 42;
inline constexpr int kMinHeightForLists = 150;  // below it the lists keep their height
inline constexpr int kMinWidthForSplitter = 220;
inline constexpr int kToolBar2Left = 2;
inline constexpr int kToolBar2Width = 27;
inline constexpr int kToolBar2Height = 215;
inline constexpr int kProcessListLeft = 32;
inline constexpr int kSplitterWidth = 4;
inline constexpr int kSplitterMin = 108;
inline constexpr int kSplitterRightRoom = 100;  // client width - this is its rightmost place
inline constexpr int kFavoritesRightMargin = 8;
inline constexpr int kDefaultSplitter = 474;
// The affinity and priority editor, then "File List Refresh", in the header
// strip right of ToolBar1.
inline constexpr int kEditorLeft = 426;
inline constexpr int kEditorTop = 10;
inline constexpr int kRefreshGap = 8;
// PicIconDefault: favorites list left + 6, over the left end of that list's
// header row (the header strip holds the editor there).
inline constexpr int kIconDefaultOffset = 6;
inline constexpr int kIconDefaultTop = kListsTop + 2;
inline constexpr int kIconDefaultSize = 16;

// The numbered timers the main window drives (the engine's interval is
// favorites::kEngineIntervalMs, beside the engine).
inline constexpr int kEngineTimer = 0;
inline constexpr int kTrayTimer = 1;
inline constexpr int kMemoryTimer = 2;
inline constexpr int kFavOptionsTimer = 3;
inline constexpr int kMeterTimer = 4;
inline constexpr uint32_t kTrayIntervalMs = 500;
inline constexpr uint32_t kMemoryIntervalMs = 2333;
inline constexpr uint32_t kHotkeyIntervalMs = 50;

// The balloon tips of the toolbars' buttons: title and text.
struct ButtonTip {
  const char* title;
  const char* text;
};
inline constexpr ButtonTip kToolBar1Tips[button::kToolBar1Count] = {
    {"Apply Changes",
     "Apply changes to selected files\r\nAuto Set will over-ride if file is a favorite!"},
    {"File Filter", "Hide/Show filtered file names."},
    {"Set Options", "Change option settings"},
    {"Browse For Favorite", "Browse for a  file to add as a favorite."},
    {"Remove Favorites", "Remove selected favorites from list"},
    {"Set Favorites Now", "Apply settings to current favorite profile."},
    {"Auto Set Favorites", "Set CPU Affinity and Priority\r\nfor my favorites on the fly!"},
    {"Enforce Auto Set", "Checks favorites at set interval to make sure they are set!"},
    {"Favorite Profiles", "Change favorite profile"},
    {"Morvane Jr.", "Switch to Morvane Jr."},
    {"View Help", "Open local help file with web browser."},
    {"Always On Top", "Stay on top of other windows."},
};
inline constexpr ButtonTip kToolBar2Tips[button::kToolBar2Count] = {
    {"Add To Favorites", "Add selected files to favorites"},
    {"Add To Filter", "Filter selected file names"},
    {"Filter Dialog", "Show file filter dialog"},
    {"File Extensions", "Show file extensions"},
    {"File Tooltips", "Show file info in tooltip"},
    {"CPU Graph", "Open selected in CPU graph"},
    {"End Process", "Terminate selected (Kill Process)"},
};
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Where the resizable parts of the window go (widths never below 0).
struct MainLayout {
  Box header;
  Box toolbar2;
  Box process_list;
  Box splitter;
  Box favorites_list;
  Box status;
  Box icon_default;
  bool icon_default_visible = false;
};

enum class WindowState { kNormal, kMinimized, kMaximized };
enum class MutexResult { kOwned, kAlreadyExists, kFailed };

struct SystemColors {
  controls::Color highlight = 0;
  controls::Color highlight_text = 0;
};

// What MainWindow asks of its window.
class MainView {
 public:
  virtual ~MainView() = default;
  // --- single instance
  // CreateMutexA(NULL, TRUE, "MorvMutex"); the handle is kept for
  // kOwned; for kAlreadyExists (error 183) it is released and closed at
  // once; kFailed: no handle at all.
  virtual MutexResult CreateInstanceMutex() = 0;
  // Releases and closes the kept handle, if any.
  virtual void ReleaseInstanceMutex() = 0;
  // The window property "Morv_2" of the main window = the wake-up box.
  virtual void MarkInstance() = 0;
  // Finds the first top-level window with a non-zero "Morv_2", shows the
  // window owning that box (SW_SHOWNORMAL, not waiting), makes it the
  // foreground window and sends the box "WakeUp". False when none.
  virtual bool WakeOtherCopy() = 0;
  virtual void ClearWakeUpBox() = 0;
  // --- the window
  virtual void ShowNormal() = 0;  // normal state, shown
  virtual void Show() = 0;        // shown in its state
  virtual void Hide() = 0;
  virtual void Minimize() = 0;
  virtual void Foreground() = 0;
  virtual void Focus() = 0;
  virtual void PumpMessages() = 0;
  // Destroys the window (the close runs: MainWindow::Unload).
  virtual void DestroyWindow() = 0;
  virtual bool RestoreWindowPos() = 0;
  virtual void SaveWindowPos() = 0;
  // Sizes the window to w x h and centres it on the screen.
  virtual void PlaceDefault(int w, int h) = 0;
  virtual void ClientSize(int* w, int* h) = 0;
  virtual void AddWindowShadow() = 0;
  virtual void SetTopMost(bool on) = 0;
  virtual void PaintHeader() = 0;
  virtual void PlaceControls(const MainLayout& layout) = 0;
  virtual void SetSplitterColor(controls::Color c) = 0;
  // Only the splitter bar moves (while it is dragged), above the lists.
  virtual void MoveSplitterBar(const Box& bar) = 0;
  virtual void BringSplitterToFront() = 0;
  virtual SystemColors ReadSystemColors() = 0;
  // --- toolbars: 1 the main toolbar, 2 the process list's.
  virtual void SetToolbarButton(int toolbar, int button, bool enabled, bool checked) = 0;
  // --- the rest
  virtual void WaitCursor(bool on) = 0;
  virtual void Beep() = 0;
  virtual void DestroyBalloon() = 0;
  // Installs (or removes) MainWindowProc and registers "TaskbarCreated".
  virtual void HookWindowProc(bool on) = 0;
  // Files dropped from the shell onto the favorites list are accepted.
  virtual void AcceptFileDrops() = 0;
  // Frees the shell library loaded before the window's creation.
  virtual void FreeShellLibrary() = 0;
};

// The process list panel, the affinity and priority editor and the status
// strip.
class MainPanels {
 public:
  virtual ~MainPanels() = default;
  // The CPU boxes for MaxCpuIndex and the priority combo.
  virtual void PrepareEditor() = 0;
  // The process list's sort: column 0, ascending.
  virtual void ResetProcessSort() = 0;
  virtual void RebuildProcessList() = 0;
  // The next rebuild reads every row's affinity and priority from the
  // system again ("File List Refresh" does the same).
  virtual void ReadAllRowsAgain() = 0;
  virtual void UpdateProcessRows() = 0;
  virtual void DrawStatusStrip() = 0;
  virtual void UpdateMemoryMeter() = 0;
  virtual void SetCpuMeter(int percent) = 0;
  // Closes the priority combo's drop-down when it is open.
  virtual void CloseComboDropDown() = 0;
  // The close: releases the samplers and the row records.
  virtual void ReleaseRows() = 0;
  // The start's first rows with the names the system lists, without the
  // paths, settings and icons not read yet; those read after the window
  // is shown, up to max_icons processes at a time (true while some remain).
  virtual void DeferRowIcons() = 0;
  virtual bool LoadPendingRowIcons(int max_icons) = 0;
};

// What the buttons of both toolbars and the menus do.
class MainCommands {
 public:
  virtual ~MainCommands() = default;
  // Main toolbar button 0..11 clicked (a check button has switched already).
  virtual void ToolBar1Click(int button) = 0;
  // MnuMainSel: ToolBar2's buttons, the process list's menu, its
  // double-click and rows dropped on the favorites or the filter list.
  virtual void MnuMainSel(int command) = 0;
  // A right click on the process list: its pop-up menu (ShowListMenu),
  // whose choice goes to MnuMainSel.
  virtual void ProcessListMenu() = 0;
  // MnuFavPick_Click: profile index 0..4 becomes the current one.
  virtual void MnuFavPick(int index) = 0;
  // SortFavs: the favorites list by the user's column and direction.
  virtual void SortFavs() = 0;
};

// The tray icon's CPU drawing and the rest of its menu.
class TrayIconPainter {
 public:
  virtual ~TrayIconPainter() = default;
  // Steps 3 and 4 of the tray tick: draw usage into the icon and set it.
  virtual void DrawUsage(int usage) = 0;
  // A menu id other than "Exit" chosen in the tray menu (MnuTraySel).
  virtual void MenuCommand(int id) = 0;
};

// The program's other windows.
class OtherWindows {
 public:
  virtual ~OtherWindows() = default;
  virtual bool OptionsWindowOpen() = 0;
  // Shows the options window again with the main window as its owner.
  virtual void ShowOptionsWindowOwned() = 0;
  // ListProfiles of the options window, if it is open.
  virtual void RefreshProfileLists() = 0;
  virtual void CloseFilterDialog() = 0;
  // The total CPU meter's window, shown with its own hidden owner.
  virtual void OpenTotalCpuMeter() = 0;
  // The total CPU meter's own sampling state and its two timestamps.
  virtual void ResetCpuSampling() = 0;
  // The favorite options panel.
  virtual bool FavOptionsVisible() = 0;
  virtual void CloseFavOptions() = 0;
  // The close: every other window still open, the last opened first.
  virtual void CloseAll() = 0;
};

// The program's parts MainWindow drives, all of them the program object's.
struct MainParts {
  MainPanels& panels;
  MainCommands& commands;
  TrayIconPainter& tray_painter;
  OtherWindows& windows;
};

// What the main window is given.
struct MainWindowDeps {
  process::ProcessAccess& pa;
  process::SystemApi& sys;
  favorites::FileSystem& fs;
  favorites::IconTable& icons;
  settings::SettingsStore& store;
  services::ApiTimers& timers;
  services::HotkeyPoll& hotkeys;
  std::string app_dir;  // the program's folder
};

// The widths of columns 0..count-1, each followed by a comma.
std::string ColumnWidthsText(const controls::list::ListControl& list, int count);

// The lists, the splitter and the strips for a client area and a splitter
// place (the splitter is not clamped here; see UpdateSplitter).
MainLayout ComputeLayout(int client_w, int client_h, int splitter_left, int lists_height,
                         bool launch_fav);

class MainWindow final : private favorites::EngineHost, private favorites::FavoritesHost {
 public:
  MainWindow(MainWindowDeps deps, MainParts parts, ProgramState& state, MainView& view,
             controls::list::ListControl& process_list, controls::list::ListControl& favorites_list,
             TrayIcon& tray);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The window's load: the start-up in its order. False when another copy
  // runs (this window is then being closed and nothing else ran).
  bool Load();

  // --- the window's events
  // The wake-up box's text changed.
  void WakeUpTextChanged(const std::string& text);
  // The close box or the system menu (user = true) or any other close;
  // true when the close goes on, false when it was turned into hiding.
  bool QueryClose(bool user);
  // The window's unload (WM_DESTROY): the close order.
  void Unload();
  // The resize handler, after MainWindowProc has seen the size message.
  void Resize(WindowState state);
  // MainWindowProc.
  void OnMoving();
  void OnExitSizeMove();
  void OnSizeMaximized() { FrmMax(); }
  void OnSizeRestored() { FrmRestore(); }
  void OnTaskbarCreated();
  // A mouse press on the window's surface; a move over it or the header.
  void SurfacePressed();
  void SurfaceMoved();
  // The splitter: x in the splitter's own pixels.
  void SplitterDown(int x);
  void SplitterMove(int x);
  void SplitterUp();
  // The tray icon's callback, with its mouse message.
  void TrayMouse(int message);
  // The tray menu's choice (MnuTraySel).
  void MnuTraySel(int id);
  // Toolbar events.
  void ToolBar1Click(int button);
  void ToolBar2Click(int button);
  // The process list's commands and its pop-up menu (nothing while no
  // command set is plugged in).
  void MnuMainSel(int command);
  void ProcessListMenu();
  // MnuFavPick_Click (the profile menu, Ctrl+Shift+1..5): profile index
  // 0..4 becomes the current one.
  void MnuFavPick(int index);

  // --- operations other windows call
  void KillMutex();
  // After a restart whose new copy could not start: holds the
  // single-instance mutex again (when no other copy took it meanwhile),
  // so that a later KillMutex releases it once more.
  void RetakeMutex();
  void RestoreMainWindow();
  void FrmMax();
  void FrmRestore();
  void UpdateSplitter();
  void StoreNormalLayout();
  void StoreMaxLayout();
  // The engine tick (timer 0): ProcTimer with the program's state.
  void ProcTimer();
  // The tray tick (timer 1): TrayTimer.
  void TrayTimer();
  // The File Filter: the program's state, and the toolbar toggle that
  // shows it.
  void SetFileFilter(bool enabled, bool checked);
  // The next engine tick rebuilds the lists (LastPidCount = 0).
  void ForceProcessRefresh() { state_.LastPidCount = 0; }
  void SetCurrentProfile(const std::string& name);
  // Ends the program the normal way (the tray menu's "Exit").
  void ExitProgram();
  // What the close writes while SaveOnExit is set, written now (a restart
  // writes it before the new copy starts).
  void SaveSettingsNow() { SaveOnClose(); }
  // TrayBalloon.
  void TrayBalloon(const std::string& text, const std::string& title,
                   favorites::BalloonIcon icon) override;
  // "Reset column widths" of the options window.
  void ResetColumnWidths();

  // --- state, for the window, the seams and the tests
  ProgramState& state() { return state_; }
  settings::SettingsMirror& settings() { return mirror_; }
  favorites::AutoSetEngine& engine() { return *engine_; }
  favorites::ProfileStore& profiles() { return *profiles_; }
  favorites::EngineTimer& engine_timer() { return *engine_timer_; }
  int SplitterLeft() const { return splitter_left_; }
  // Where the favorites list starts, in the status strip's pixels (the strip
  // spans the client width from 0): the strip's "Favorites:" figure stands
  // there.
  int FavoritesListLeft() const { return splitter_left_ + kSplitterWidth; }
  int ListsHeight() const { return lists_height_; }
  bool AlreadyRunning() const { return already_running_; }
  bool InstanceMutexHeld() const { return mutex_held_; }
  bool WasMaximized() const { return was_maximized_; }
  bool Minimized() const { return minimized_; }
  bool RestoreRequested() const { return restore_requested_; }
  void RequestRestore() { restore_requested_ = true; }
  bool LayoutResetPending() const { return layout_reset_pending_; }
  bool SplitterDragging() const { return dragging_; }

 private:
  // The start-up's steps. Steps 1, 8, 10 and 15 need nothing of their own
  // here: the icon table, the selected ids and the CPU samplers grow as
  // rows come, the status strip draws the meters' captions itself, and the
  // editor fills the priority combo in step 6.
  bool CheckSingleInstance();      // 2
  void RaiseOwnProcess();          // 3
  void PaintHeader();              // 4
  void ApplyShadowOption();        // 5
  void PrepareCpuControls();       // 6
  void ApplySystemColors();        // 7
  void ResetSaveOnExit();          // 9
  void PrepareFolders();           // 11
  void PrepareProcessSort();       // 12
  void ReadCurrentProfile();       // 13
  void LoadFavoritesAndSort();     // 14 (the tray icon: AddTrayIcon)
  void FillProcessList();          // 16
  void ReadOptions();              // 17
  void PlaceWindow();              // 18
  void ApplyStoredLayout();        // 19
  void DisableEnforceButton();     // 20
  void StartEngine();              // 21
  void ZeroCpuMeter();             // 22
  void ShowOrStartHidden();        // 23
  // Add_Tray (14) and the icon of the first TrayTimer (17), right after the
  // window is shown: each is a round trip to the shell the first paint
  // does not need.
  void AddTrayIcon();
  void StartEngineTick();          // 24
  void StartHotkeys();             // 25
  void HookWindowProc();           // 26
  void ResetCpuSampling();         // 27
  void OpenMeterOnStart();         // 28
  void StartTrayTimerAndDrops();   // 29
  // The balloon that points a 32-bit build on a larger 64-bit machine to
  // the 64-bit download (kWideBuildBalloonStart).
  void SuggestWideBuild();
  // After the start: the process rows' icons and the favorites' icons
  // from their cached bitmaps.
  void LoadDeferredIcons();

  void StoreLayout(settings::ColumnWidthSet& into);
  void StoreCurrentLayout();
  // SetColW of both lists, the splitter at the set's whole number (or
  // splitter_fallback when it holds none), UpdateSplitter.
  void ApplyLayout(const settings::ColumnWidthSet& from, int splitter_fallback);
  void SaveOnClose();
  void PlaceControls();

  // EngineHost
  bool IsMinimized() override { return minimized_; }
  void RebuildProcessList() override { panels_.RebuildProcessList(); }
  void UpdateProcessRows() override { panels_.UpdateProcessRows(); }
  void SetToolbarButton(favorites::EngineButton button, bool enabled, bool checked) override;
  void WriteReEnforce(int value) override;
  // FavoritesHost (TrayBalloon above)
  void PumpMessages() override { view_.PumpMessages(); }
  void StopEngineTimer() override { timers_.Stop(kEngineTimer); }
  void StartEngineTimer() override { timers_.Start(kEngineTimer, favorites::kEngineIntervalMs); }
  void BusyPointer(bool busy) override { view_.WaitCursor(busy); }
  void RefreshProfileLists() override { windows_.RefreshProfileLists(); }
  void ResetProcessCount() override { ForceProcessRefresh(); }
  void SortFavs() override;

  process::ProcessAccess& pa_;
  process::SystemApi& sys_;
  favorites::FileSystem& fs_;
  favorites::IconTable& icons_;
  settings::SettingsStore& store_;
  services::ApiTimers& timers_;
  services::HotkeyPoll& hotkeys_;
  std::string app_dir_;
  ProgramState& state_;
  MainView& view_;
  controls::list::ListControl& process_list_;
  controls::list::ListControl& favorites_list_;
  TrayIcon& tray_;

  MainPanels& panels_;
  MainCommands& commands_;
  TrayIconPainter& tray_painter_;
  OtherWindows& windows_;

  settings::SettingsMirror mirror_;
  std::unique_ptr<EngineTimerOnApiTimers> engine_timer_;
  std::unique_ptr<favorites::AutoSetEngine> engine_;
  std::unique_ptr<favorites::ProfileStore> profiles_;
  std::unique_ptr<process::clsCPUUsage> cpu_usage_;

  bool mutex_held_ = false;
  bool already_running_ = false;
  bool restore_requested_ = false;
  bool was_maximized_ = false;
  bool layout_reset_pending_ = false;
  bool minimized_ = false;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool tray_added_ = false;
  // A balloon asked for before the start added the tray icon (the
  // favorites loader's report of missing files): shown once it is added.
  struct PendingBalloon {
    BalloonFields fields;
    favorites::BalloonIcon icon;
  };
  std::optional<PendingBalloon> balloon_before_tray_;
  bool dragging_ = false;
  int grab_x_ = 0;
  int splitter_left_ = kDefaultSplitter;
  int lists_height_ = kDesignClientHeight - kStatusHeight - kListsHeightLoss;
};

}  // namespace morv::mainwindow
