// Favorites and commands gallery: the favorites list with its options panel
// open (drop shadow, CPU union of two favorites), the affinity editor on a
// header strip as the main window has it (a process on CPUs 0-3 and 12-14
// selected), both toolbars in their states driven through the real
// commands and engine, and the two pop-up menus. MORV_GALLERY_CPUS=n in
// the environment makes the machine one of n CPUs (1..32) for the
// pictures of the CPU boxes. A stand-in for the main window: the panels and commands get a
// small host of their own over a temporary program folder.
// Besides the frame's runs (gallery_frame_win32.h; --shot: the options
// panel and the toolbars):
//   favorites_gallery.exe --favmenu FILE    the screen with MnuFav and its
//                                           copy sub-menu open
//   favorites_gallery.exe --listmenu FILE   the screen with the process
//                                           list's pop-up menu open
#include <windows.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "art/artwork_ids.h"
#include "bitmap_capture_win32.h"
#include "gallery_frame_win32.h"
#include "controls/gradient_win32.h"
#include "controls/list/list_control_win32.h"
#include "controls/toolbar_win32.h"
#include "favorites/engine.h"
#include "favorites/file_system_win32.h"
#include "favorites/icon_source_win32.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/commands/commands_win32.h"
#include "mainwindow/editor/editor_panel.h"
#include "mainwindow/editor/editor_panel_win32.h"
#include "mainwindow/engine_timer.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/favorites/favorites_panel_win32.h"
#include "mainwindow/main_window.h"
#include "mainwindow/hook_errors_win32.h"
#include "process/process_api_win32.h"
#include "services/balloon_win32.h"
#include "services/timers_win32.h"

namespace {

using namespace morv;
using namespace morv::mainwindow;
using controls::ToolBar;
using controls::list::ListDesign;
using controls::list::ListIdentity;
using controls::list::ListInstance;
using controls::list::UcList1;

// The fixed layout in Build() depends on these sizes: the favorites list ends at y 440 (110 +
// 330), the header strip starts at 452, and the two main toolbars sit side by side, the second
// ending at x 870 (450 + 420).
constexpr int kWidth = 880;
constexpr int kHeight = 500;
// The header strip with the editor, as the main window draws it.
constexpr int kStripTop = 452;

// Shared by the hosts' PumpMessages() and by the set-up steps, which need queued paints and posted
// messages handled before they go on.
void Pump() {
  morv::testing::PumpGalleryMessages();
}

// Returns the path with its trailing backslash, so callers append file names directly. An existing
// folder is no obstacle: the result of CreateDirectoryA is not looked at, and Build() writes its
// profiles anew on each run.
std::string TempAppDir() {
  char tmp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, tmp);
  std::string dir = std::string(tmp) + "morv_favorites_gallery\\";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

// GetWindowsDirectoryA normally gives no trailing backslash, so one is added here; the profile
// text in Build() joins file names straight onto the result.
std::string WinDir() {
  char w[MAX_PATH] = {};
  ::GetWindowsDirectoryA(w, MAX_PATH);
  return std::string(w) + "\\";
}

// The default favorite icon of the artwork, as the main window makes it.
HICON DefaultFavIcon() {
  // The bitmap is only a source and is released when this function returns. The icon made from it
  // passes to Gallery::default_icon, which owns it from then on.
  win32::UniqueGdiObject bmp(
      ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(art::kDefaultFavIcon)));
  return favorites::BitmapToIcon(static_cast<HBITMAP>(bmp.Get()));
}

// The main window's stand-in: every host interface the panels need.
struct Gallery : favorites::FavoritesHost,
                 favorites::EngineHost,
                 FavoritesPanelHost,
                 CommandHost,
                 CpuGraphs,
                 EditorHost,
                 ProcessSelection {
  // WinMain sets this before Build(), which creates the child controls under it. Members below are
  // initialised in declaration order and destroyed in reverse, so each one that takes another by
  // reference or handle (pa from api, favs from shared and hook_errors, the toolbars from
  // balloons, icon_source from default_icon) has to stay below it.
  HWND hwnd = nullptr;
  favorites::Win32FileSystem fs;
  process::Win32ProcessApi api;
  process::ProcessAccess pa{api, process::Variant::kMain};
  controls::list::ListShared shared;
  MsgBoxHookErrors hook_errors;
  UcList1 favs{ListInstance::kFavoritesList, &shared, hook_errors};
  services::ProgramBalloonRemover balloons;
  ToolBar tb1_off{balloons}, tb1_on{balloons}, tb2{balloons};
  win32::UniqueIcon default_icon{DefaultFavIcon()};
  favorites::Win32IconSource icon_source{default_icon.Get()};
  favorites::IconTable icons{icon_source};
  // Empty until Build() fills them in order of dependence. Host methods that go through store,
  // engine or panel can therefore run only after that object has been made.
  std::unique_ptr<favorites::ProfileStore> store;
  EngineTimerOnApiTimers timer{services::ProgramApiTimers()};
  PointerHeld pointer_held;
  ListSort sort;
  ProgramState state;
  std::unique_ptr<favorites::AutoSetEngine> engine;
  std::unique_ptr<FavoritesPanelWindow> panel_window;
  std::unique_ptr<FavoritesPanel> panel;
  std::unique_ptr<Win32CommandsView> commands_view;
  std::unique_ptr<Commands> commands;
  EditorPanelWindow editor_window;
  std::unique_ptr<EditorPanel> editor;
  // Which toolbar the engine's state machine drives.
  ToolBar* engine_bar = nullptr;
  bool show_extensions = false, show_file_tips = false;

  // favorites::FavoritesHost
  void TrayBalloon(const std::string&, const std::string&, favorites::BalloonIcon) override {}
  void PumpMessages() override { Pump(); }
  void StopEngineTimer() override { timer.StopTimer0(); }
  void StartEngineTimer() override { timer.StartTimer0(500); }
  void BusyPointer(bool) override {}
  void RefreshProfileLists() override {}
  void ResetProcessCount() override { engine->LastPidCount = 0; }
  void SortFavs() override { panel->SortFavs(); }
  // favorites::EngineHost
  bool IsMinimized() override { return ::IsIconic(hwnd) != 0; }
  void RebuildProcessList() override {}
  void UpdateProcessRows() override {}
  void SetToolbarButton(favorites::EngineButton b, bool enabled, bool checked) override {
    if (engine_bar == nullptr) return;
    // Translates the engine's button to its index on the toolbar; any value other than the first
    // two ends up as the Enforce button.
    const int k = b == favorites::EngineButton::kSetFavsNow ? button::kSetFavsNow
                  : b == favorites::EngineButton::kAutoSet  ? button::kAutoSet
                                                            : button::kEnforce;
    engine_bar->EnableButton(k, enabled);
    engine_bar->SetChecked(k, checked);
  }
  void WriteReEnforce(int) override {}
  // FavoritesPanelHost
  void StartWatchTimer() override {
    // The callback captures this and uses panel, so the timer must be stopped before the gallery
    // is destroyed. WinMain does that with StopProgramTimers().
    services::StartApiTimer(kFavOptionsTimer, kWatchMs, [this] { panel->WatchTick(); });
  }
  void StopWatchTimer() override { services::StopApiTimer(kFavOptionsTimer); }
  void SetCurrentProfile(const std::string& name) override { store->SetCurrentProfile(name); }
  bool AutoSetOn() override { return engine->AutoSetOn; }
  void SetFavs() override { engine->SetFavs(); }
  void SelectFavMatch() override {}
  void DrawStatusStrip() override {}
  void ListProfiles() override {}
  void RedrawFavorites() override { favs.model().ReDraw(); }
  favorites::IconHandle CacheFavoriteIcon(const std::string&) override { return 0; }
  std::vector<uint32_t> FileIconPixels(const std::string&) override { return {}; }
  int MaxCpuIndex() override { return pa.MaxCpuIndex(); }
  std::string AllCpusText() override { return pa.AllCpusText(); }
  bool LaunchFavOn() override { return false; }
  void CloseDialogsAndMinimize() override {}
  // CommandHost
  void ProcTimer() override { engine->ProcTimer(); }
  // The commands are told that no process is selected; the sample process is given to the editor
  // alone, through SelectedProcesses().
  std::vector<ProcessRow> SelectedProcessRows() override { return {}; }
  void FocusProcessList() override {}
  void ApplyToSelection() override {}
  // The main toolbar is looked up at each call, so one Commands object can act on either tb1_off
  // or tb1_on, depending on where engine_bar points.
  ToolBar& Bar(Toolbar b) { return b == Toolbar::kMain ? *engine_bar : tb2; }
  void SetToolbarChecked(Toolbar b, int i, bool on) override { Bar(b).SetChecked(i, on); }
  void EnableToolbarButton(Toolbar b, int i, bool on) override { Bar(b).EnableButton(i, on); }
  bool ShowExtensions() override { return show_extensions; }
  void SetShowExtensions(bool on) override { show_extensions = on; }
  bool ShowFileTips() override { return show_file_tips; }
  void SetShowFileTips(bool on) override { show_file_tips = on; }
  void RepaintLists() override { favs.model().ReDraw(); }
  bool FilterHolds(const std::string&) override { return false; }
  void AddToFilter(const std::string&, process::Pid) override {}
  void SaveFilter() override {}
  void ReloadFilterDialog() override {}
  void OpenOptionsWindow() override {}
  void OpenFilterDialog() override {}
  void ShowMainHelp() override {}
  void CompanionMenu() override {}
  // EditorHost
  void ShowMessage(const std::string&, const std::string&) override {}
  void SetApplyButtonEnabled(bool) override {}
  void SetBusyCursor(bool) override {}
  // ProcessSelection: a process on CPUs 0-3 and 12-14 (those of them the
  // machine has).
  std::vector<ProcessRow> SelectedProcesses() const override {
    // The mask 0x700F is 0x000F, bits 0 to 3, plus 0x7000, bits 12 to 14. It goes through
    // AffinityToString() because the row carries its CPUs as text.
    return {{"Wide.exe", pa.AffinityToString(0x700F), 1, "C:\\Wide.exe"}};
  }
  // CpuGraphs
  int OpenCount() override { return 0; }
  bool ShowExisting(const std::string&) override { return false; }
  void Open(const std::string&, const std::string&, process::Pid) override {}
};

// Lets the window procedure reach the gallery. It is null during the first paint, which
// UpdateWindow() forces before the gallery is made, so PaintBackground() checks it and then leaves
// out the editor's label.
Gallery* g_gallery = nullptr;

// Used for both WM_PAINT and WM_PRINTCLIENT, so a window printed into another device context gets
// the same background and labels as the one on the screen.
void PaintBackground(HWND hwnd, HDC dc) {
  RECT rc{};
  ::GetClientRect(hwnd, &rc);
  HBRUSH back = ::CreateSolidBrush(0xE0E0E0);
  ::FillRect(dc, &rc, back);
  ::DeleteObject(back);
  ::SetBkMode(dc, TRANSPARENT);
  auto text = [dc](int x, int y, const char* s) { ::TextOutA(dc, x, y, s, lstrlenA(s)); };
  text(10, 4, "ToolBar1, Auto Set off: 5 enabled, 7 disabled");
  text(450, 4, "ToolBar1: Auto Set, Enforce, File Filter, On Top down");
  text(10, 88, "ToolBar2: extensions and file tips on");
  // The strip is two gradients, edge to middle and middle back to edge. The second takes the
  // height minus the first half, so an odd height loses no row: 45 would split into 22 and 23.
  const int half = kHeaderHeight / 2;
  controls::VerticalGradient(dc, kHeaderEdgeColor, kHeaderMiddleColor, 0, kStripTop, rc.right,
                             half);
  controls::VerticalGradient(dc, kHeaderMiddleColor, kHeaderEdgeColor, 0, kStripTop + half,
                             rc.right, kHeaderHeight - half);
  if (g_gallery != nullptr) {
    // MaxCpuIndex() counts from zero, hence the 1 added: an index of 7 is labelled as 8 CPUs.
    const std::string cpus = "Editor, " + std::to_string(g_gallery->pa.MaxCpuIndex() + 1) +
                             " CPUs (process on 0-3,12-14)";
    text(10, kStripTop + 13, cpus.c_str());
  }
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the erase as done. PaintBackground() fills the whole client area anyway, and a
      // separate erase before it would flicker.
      return 1;
    case WM_PRINTCLIENT:
      // For this message wParam carries the target device context, so there is no
      // BeginPaint/EndPaint pair here.
      PaintBackground(hwnd, reinterpret_cast<HDC>(wp));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      PaintBackground(hwnd, dc);
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(hwnd, msg, wp, lp);
  }
}

// The order follows the dependencies: controls first, because the store works on the list's model
// and the views need window handles; then store, engine, views, panel, commands and editor. Bind()
// and Connect() close the loops between a window and its logic once both exist.
void Build(Gallery& g) {
  const std::array<int, 12> p1 = {art::kTbApply,     art::kTbFileFilter, art::kTbOptions,
                                  art::kTbBrowse,    art::kTbRemoveFav,  art::kTbSetFavsNow,
                                  art::kTbAutoSet,   art::kTbEnforce,    art::kTbProfiles,
                                  art::kTbCompanion, art::kTbHelp,       art::kTbOnTop};
  const std::array<int, 7> p2 = {art::kPtAddFav,     art::kPtAddFilter, art::kPtFilterDialog,
                                 art::kPtExtensions, art::kPtFileTips,  art::kPtCpuGraph,
                                 art::kPtEndProcess};
  g.tb1_off.Create(g.hwnd, 10, 24, 420, 40);
  g.tb1_off.LoadProperties(controls::ToolBar1Design(p1));
  g.tb1_on.Create(g.hwnd, 450, 24, 420, 40);
  g.tb1_on.LoadProperties(controls::ToolBar1Design(p1));
  g.tb2.Create(g.hwnd, 10, 110, 27, 215);
  g.tb2.LoadProperties(controls::ToolBar2Design(p2));
  g.favs.Create(g.hwnd, 50, 110, 520, 330, ListDesign(ListInstance::kFavoritesList));

  // A temporary program folder with one profile of four favorites.
  const std::string app = TempAppDir();
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string win = WinDir();
  // One tab-separated line per favorite after the header: name, CPUs as digits, priority, path and
  // arguments. Notepad has "01" and Regedit "23", which gives the options panel two different CPU
  // sets to unite. Lines without arguments still keep the last tab.
  const std::string profile = std::string(favorites::kProfileHeader) + "\r\n" +
                              "Notepad.exe\t01\tHigh\t" + win + "notepad.exe\t-fast\r\n" +
                              "Regedit.exe\t23\tNormal\t" + win + "regedit.exe\t\r\n" +
                              "Explorer.exe\t0\tLow\t" + win + "explorer.exe\t\r\n" +
                              "Favorites_gallery.exe\t0123\tDefault\t" + self + "\t/demo\r\n";
  g.fs.WriteFileAtomic(app + "My Favs 1", profile);
  g.fs.WriteFileAtomic(app + "My Favs 3", profile);
  // The real machine's facts are read first, so the override below replaces them only when the
  // variable holds a usable number.
  g.pa.ReadSystemFacts();
  char cpus[8] = {};
  if (::GetEnvironmentVariableA("MORV_GALLERY_CPUS", cpus, sizeof cpus) > 0) {
    const int n = std::atoi(cpus);
    // Text that is not a number becomes 0 in atoi and is refused here. SetSystemFacts() takes the
    // highest index, not the count: a value of 6 is passed on as 5.
    if (n >= 1 && n <= kMaxCpuBoxes) g.pa.SetSystemFacts(win, n - 1);
  }
  g.store = std::make_unique<favorites::ProfileStore>(g.fs, favorites::Folders::ForAppDir(app),
                                                      g.favs.model(), g.icons, g);
  g.store->CreateFolders();
  g.engine =
      std::make_unique<favorites::AutoSetEngine>(g.pa, g.store->favorites(), g, g.timer, g.pointer_held);
  g.commands_view = std::make_unique<Win32CommandsView>(g.hwnd, g.favs.hwnd());
  g.panel_window = std::make_unique<FavoritesPanelWindow>(g.hwnd, g.favs);
  g.panel_window->Create();
  g.panel = std::make_unique<FavoritesPanel>(*g.store, g.favs.model(), g.fs, *g.panel_window, g,
                                             *g.commands_view, g.pointer_held, g.sort);
  g.panel_window->Bind(g.panel.get());
  g.commands = std::make_unique<Commands>(g, *g.commands_view, *g.commands_view, *g.panel,
                                          *g.engine, g.timer, g.pa, g, g.state, app);
  g.panel->Reload();
  g.editor_window.Create(g.hwnd, g.favs.hwnd());
  g.editor_window.PlaceRow(kEditorLeft, kStripTop + kEditorTop);
  g.editor = std::make_unique<EditorPanel>(g.pa, g.editor_window, g, g.timer, g, g.store->favorites());
  g.editor_window.Connect(*g.editor);
  g.editor->Prepare();
  g.editor->SyncEditorFromProcess();

  // Toolbar states through the commands, as clicks would leave them.
  g.engine_bar = &g.tb1_off;
  g.engine->Start(false);
  g.engine_bar = &g.tb1_on;
  g.tb1_on.on_click = [&g](int i) { g.commands->MainToolbarClick(i); };
  g.tb2.on_click = [&g](int i) {
    // The index is checked because it is used directly to look up the command in
    // kToolBar2Commands.
    if (i >= 0 && i < button::kToolBar2Count) g.commands->MnuMainSel(kToolBar2Commands[i]);
  };
  g.engine->EnforceOn = 1;
  // MainToolbarClick() is called directly, without a real click, so the button is put down by hand
  // first.
  g.tb1_on.SetChecked(button::kAutoSet, true);
  g.commands->MainToolbarClick(button::kAutoSet);
  // These two get only their pressed look; their commands are not run.
  g.tb1_on.SetChecked(button::kFileFilter, true);
  g.tb1_on.SetChecked(button::kOnTop, true);
  // Both flags start as false in Gallery, so one run of each command is enough to turn them on.
  g.commands->MnuMainSel(command::kExtensions);
  g.commands->MnuMainSel(command::kFileTips);
  // Stopped only after the commands above have run, so that its ticks do not change the toolbars
  // while the pictures are taken.
  services::StopApiTimer(0);
  Pump();
}

// The options panel opened on Notepad (01) and Regedit (23), with the
// pointer where the right button was released.
void OpenOptionsPanel(Gallery& g) {
  // Rows are found by name rather than by number, so the order in which the list holds them does
  // not matter. Passing false for the other rows clears any earlier selection.
  auto& m = g.favs.model();
  for (int r = 0; r < m.ListCount(); ++r) {
    const std::string n = m.List(r, 0);
    m.SelectItem(r, n == "Notepad.exe" || n == "Regedit.exe");
  }
  m.ReDraw();
  // The pointer is moved before ListClick(), which records where it is; in the other order the
  // panel would get the old position.
  RECT lr{};
  ::GetWindowRect(g.favs.hwnd(), &lr);
  ::SetCursorPos(lr.left + 300, lr.top + 60);
  g.panel->ListClick(1);  // records the pointer (a left release opens nothing)
  g.panel->MenuCommand(kFavMenuChange);
  g.panel->OptionClicked(2);
  Pump();
}

// While a menu is open: presses keys, then saves the screen and closes it.
struct MenuShot {
  // Not owned: it points into WinMain's args, which outlives the menu.
  const char* path = nullptr;
  std::vector<WORD> keys;
  // Stays false if MenuSave() never runs or cannot save, and WinMain then returns 2.
  bool ok = false;
};
// Global because a timer procedure receives no pointer of the caller's own.
MenuShot g_menu_shot;

// Sends the press and the release together. SendInput() feeds the input of the foreground window,
// which is why WinMain brings the gallery to the front first.
void PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, in, sizeof(INPUT));
}

void CALLBACK MenuSave(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // Copies the whole screen, since pop-up menus are windows of their own and would be absent from
  // a picture of the gallery window. EndMenu() afterwards lets the blocked menu call in WinMain
  // return.
  HDC screen = ::GetDC(nullptr);
  g_menu_shot.ok = morv::testing::SaveDcArea(screen, 0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                                             ::GetSystemMetrics(SM_CYSCREEN), g_menu_shot.path);
  ::ReleaseDC(nullptr, screen);
  ::EndMenu();
}

void CALLBACK MenuKeys(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // Runs about 400 ms after arming, when the menu is up. The next timer leaves 700 ms for the
  // selection to move and a sub-menu to open and paint before the picture. Each timer is killed on
  // its first tick, so it fires once.
  for (WORD k : g_menu_shot.keys) PressKey(k);
  ::SetTimer(nullptr, 0, 700, MenuSave);
}

void ArmMenuShot() {
  ::SetTimer(nullptr, 0, 400, MenuKeys);
}

}  // namespace

// Returns 1 if the window cannot be created and 2 if a menu picture was not saved; the other runs
// return what FinishGallery() gives.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmd, int show) {
  const morv::testing::GalleryArgs args = morv::testing::ParseGalleryArgs(cmd);
  HWND hwnd = morv::testing::CreateGalleryWindow("MorvFavoritesGallery", "Favorites gallery",
                                                 kWidth, kHeight, WndProc, nullptr);
  if (hwnd == nullptr) return 1;
  ::ShowWindow(hwnd, args.option.empty() ? show : SW_SHOWNORMAL);
  ::UpdateWindow(hwnd);
  auto gallery = std::make_unique<Gallery>();
  g_gallery = gallery.get();
  gallery->hwnd = hwnd;
  Build(*gallery);
  ::SetForegroundWindow(hwnd);
  Pump();

  int rc = 0;
  if (args.option == "--favmenu") {
    auto& m = gallery->favs.model();
    m.SelectItem(0, true);
    m.ReDraw();
    RECT lr{};
    ::GetWindowRect(gallery->favs.hwnd(), &lr);
    ::SetCursorPos(lr.left + 120, lr.top + 50);
    // Two steps down and one to the right open the sub-menu of the item reached.
    g_menu_shot = {args.file.c_str(), {VK_DOWN, VK_DOWN, VK_RIGHT}, false};
    // The timer fires inside the menu's loop.
    ArmMenuShot();
    gallery->panel->PopupMenu();
    rc = g_menu_shot.ok ? 0 : 2;
  } else if (args.option == "--listmenu") {
    RECT lr{};
    ::GetWindowRect(gallery->favs.hwnd(), &lr);
    g_menu_shot = {args.file.c_str(), {VK_DOWN, VK_DOWN}, false};
    ArmMenuShot();
    // Does not return until the menu closes, so the timer has to be armed before it. The position
    // is in screen coordinates, 40 pixels in from the favorites list's corner.
    ShowListMenu(hwnd, lr.left + 40, lr.top + 40, gallery->commands->ListMenu(true));
    rc = g_menu_shot.ok ? 0 : 2;
  } else {
    // Only the picture run opens the panel by itself; an interactive run starts with it closed.
    if (args.option == "--shot") OpenOptionsPanel(*gallery);
    rc = morv::testing::FinishGallery(hwnd, args, 300);
  }
  // Timers go first because their callbacks use the gallery, then the gallery, then its window.
  // The window may already be gone if the user closed it, hence the IsWindow() check.
  services::StopProgramTimers();
  gallery.reset();
  g_gallery = nullptr;
  if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  return rc;
}
