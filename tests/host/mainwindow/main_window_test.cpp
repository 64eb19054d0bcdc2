// The main window's decisions against fakes: the start-up where its order
// has effects, the single-instance rule and the wake-up, hiding to the tray
// and coming back, the close order and what it saves, the splitter, the
// normal and maximized layouts, and stored values out of range.
#include "mainwindow/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "services/tray_busy.h"

namespace morv::mainwindow {
namespace {

using controls::list::ListControl;
namespace key = settings::key;

constexpr char kApp[] = "C:\\Progs\\Morv\\";

struct Log {
  std::vector<std::string> events;
  void Add(const std::string& e) { events.push_back(e); }
  int Index(const std::string& e) const {
    auto it = std::find(events.begin(), events.end(), e);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
  }
  bool Has(const std::string& e) const { return Index(e) >= 0; }
};

struct FakeView : MainView {
  Log& log;
  explicit FakeView(Log& l) : log(l) {}
  MutexResult mutex = MutexResult::kOwned;
  bool other_found = true;
  bool maximized = false;
  bool stored_position = false;
  int client_w = kDesignClientWidth, client_h = kDesignClientHeight;
  MainLayout layout;
  bool checked[2][12] = {};
  bool enabled[2][12] = {{true, true, true, true, true, true, true, true, true, true, true, true},
                         {true, true, true, true, true, true, true}};
  controls::Color splitter_color = kSplitterColor;

  MutexResult CreateInstanceMutex() override {
    log.Add("mutex");
    return mutex;
  }
  void ReleaseInstanceMutex() override { log.Add("release mutex"); }
  void MarkInstance() override { log.Add("mark"); }
  bool WakeOtherCopy() override {
    log.Add("wake other");
    return other_found;
  }
  void ClearWakeUpBox() override { log.Add("clear box"); }
  void ShowNormal() override { log.Add("show normal"); }
  void Show() override { log.Add("show"); }
  void Hide() override { log.Add("hide"); }
  void Minimize() override { log.Add("minimize"); }
  void Foreground() override { log.Add("foreground"); }
  void Focus() override { log.Add("focus"); }
  // The messages a pump lets run (the first one: a click on the window
  // just shown, a choice in the tray menu).
  std::function<void()> on_pump;
  void PumpMessages() override {
    if (auto run = std::exchange(on_pump, nullptr)) run();
  }
  void DestroyWindow() override { log.Add("destroy"); }
  bool RestoreWindowPos() override {
    log.Add("restore pos");
    return stored_position;
  }
  void SaveWindowPos() override { log.Add("save pos"); }
  void PlaceDefault(int w, int h) override {
    log.Add("default " + std::to_string(w) + "x" + std::to_string(h));
  }
  void ClientSize(int* w, int* h) override {
    *w = client_w;
    *h = client_h;
  }
  void AddWindowShadow() override { log.Add("shadow"); }
  void SetTopMost(bool on) override { log.Add(on ? "topmost" : "not topmost"); }
  void PaintHeader() override { log.Add("header"); }
  void PlaceControls(const MainLayout& l) override { layout = l; }
  void SetSplitterColor(controls::Color c) override { splitter_color = c; }
  Box splitter_bar;
  void MoveSplitterBar(const Box& bar) override { splitter_bar = bar; }
  void BringSplitterToFront() override {}
  SystemColors ReadSystemColors() override { return {0x6A240A, 0xFFFFFF}; }
  void SetToolbarButton(int toolbar, int button, bool en, bool ch) override {
    enabled[toolbar - 1][button] = en;
    checked[toolbar - 1][button] = ch;
  }
  void WaitCursor(bool) override {}
  void Beep() override { log.Add("beep"); }
  void DestroyBalloon() override { log.Add("destroy balloon"); }
  void HookWindowProc(bool on) override { log.Add(on ? "hook" : "unhook"); }
  void AcceptFileDrops() override { log.Add("drops"); }
  void FreeShellLibrary() override { log.Add("free shell"); }
};

struct FakeTray : TrayIcon {
  Log& log;
  explicit FakeTray(Log& l) : log(l) {}
  std::vector<BalloonFields> balloons;
  int menu_choice = 0;
  void Add() override { log.Add("tray add"); }
  void Remove() override { log.Add("tray remove"); }
  void Balloon(const BalloonFields& f, favorites::BalloonIcon icon) override {
    balloons.push_back(f);
    log.Add("balloon " + std::to_string(static_cast<int>(icon)));
  }
  int TrackMenu() override {
    log.Add("tray menu");
    return menu_choice;
  }
};

// Records what the panels, the commands and the other windows are asked,
// and what ran while the close released the rows.
struct FakePanels : MainPanels, MainCommands, TrayIconPainter, OtherWindows {
  Log& log;
  services::ApiTimers& timers;
  services::HotkeyPoll& hotkeys;
  explicit FakePanels(Log& l, services::ApiTimers& t, services::HotkeyPoll& h)
      : log(l), timers(t), hotkeys(h) {}
  int rebuilds = 0, updates = 0, memory = 0;
  bool ticks_alive_at_release = false;
  std::vector<int> sel, bar1;
  int options_shown = 0;
  bool options_open = false;
  // MainPanels
  void PrepareEditor() override { log.Add("editor"); }
  void ResetProcessSort() override {}
  void DrawStatusStrip() override {}
  void SetCpuMeter(int) override {}
  void CloseComboDropDown() override {}
  void DeferRowIcons() override { log.Add("defer row icons"); }
  bool LoadPendingRowIcons(int) override {
    log.Add("row icons");
    return false;
  }
  void RebuildProcessList() override {
    ++rebuilds;
    log.Add("rebuild");
  }
  void ReadAllRowsAgain() override { log.Add("read all again"); }
  void UpdateProcessRows() override { ++updates; }
  void UpdateMemoryMeter() override { ++memory; }
  void ReleaseRows() override {
    log.Add("release rows");
    for (int t = 0; t < services::ApiTimers::kCount; ++t)
      ticks_alive_at_release = ticks_alive_at_release || timers.Running(t);
    ticks_alive_at_release = ticks_alive_at_release || hotkeys.Running();
  }
  // MainCommands
  void ToolBar1Click(int b) override { bar1.push_back(b); }
  void MnuMainSel(int c) override { sel.push_back(c); }
  void ProcessListMenu() override {}
  void MnuFavPick(int) override {}
  void SortFavs() override { log.Add("sort favs"); }
  // TrayIconPainter
  void DrawUsage(int) override {}
  void MenuCommand(int id) override { log.Add("tray command " + std::to_string(id)); }
  // OtherWindows
  bool OptionsWindowOpen() override { return options_open; }
  void ShowOptionsWindowOwned() override { ++options_shown; }
  void RefreshProfileLists() override {}
  void CloseFilterDialog() override { log.Add("close filter"); }
  void OpenTotalCpuMeter() override { log.Add("meter"); }
  void ResetCpuSampling() override {}
  bool FavOptionsVisible() override { return false; }
  void CloseFavOptions() override {}
  void CloseAll() override { log.Add("close all"); }
};

struct Icons : favorites::IconSource {
  Log* log = nullptr;
  favorites::IconHandle IconFromBitmapFile(const std::string&) override {
    if (log != nullptr) log->Add("icon from bitmap");
    return 7;
  }
  favorites::IconHandle DefaultIcon() override { return 8; }
  void DestroyIcon(favorites::IconHandle) override {}
};

class MainWindowTest : public ::testing::Test, protected testing::MainWindowWorld {
 protected:
  MainWindowTest() : icons(icon_source), view(log), tray(log), panels(log, timers, hotkeys) {}

  void Make() {
    main = std::make_unique<MainWindow>(
        MainWindowDeps{pa, sys, fs, icons, store, timers, hotkeys, kApp},
        MainParts{panels, panels, panels, panels}, state, view, procs, favs, tray);
  }
  bool Start() {
    Make();
    return main->Load();
  }
  void Store(const settings::IntegerKey& k, const std::string& text) {
    store.WriteSetting(k, text);
  }
  int Enumerations() const { return api.calls.enum_processes; }

  Icons icon_source;
  favorites::IconTable icons;
  Log log;
  FakeView view;
  FakeTray tray;
  FakePanels panels;
  ProgramState state;
  std::unique_ptr<MainWindow> main;
};

TEST_F(MainWindowTest, StartUpRunsItsStepsInOrderAndLeavesTheTimersRunning) {
  store.Set(key::Hotkey, 1);
  ASSERT_TRUE(Start());
  // The single-instance check comes first; the window is shown, then the
  // tray icon added (neither the first paint needs), then the window
  // procedure hooked; the file drops come next; what the first rows did
  // without (paths, settings, icons) comes last.
  const char* order[] = {"mutex", "mark",     "header", "editor", "defer row icons",
                         "restore pos",        "default 883x445", "show",   "focus",
                         "tray add", "hook",   "drops",  "row icons"};
  int last = -1;
  for (const char* e : order) {
    const int at = log.Index(e);
    EXPECT_GT(at, last) << e;
    last = at;
  }
  EXPECT_TRUE(main->InstanceMutexHeld());
  EXPECT_FALSE(main->AlreadyRunning());
  // One engine tick filled the list (Auto Set is off: a rebuild).
  EXPECT_GE(panels.rebuilds, 1);
  EXPECT_GE(Enumerations(), 1);
  for (int t : {kEngineTimer, kTrayTimer, kMemoryTimer}) EXPECT_TRUE(timers.Running(t)) << t;
  EXPECT_TRUE(hotkeys.Running());
  // The own process is raised to "Above".
  EXPECT_EQ(api.At(4000).priority, process::priority::kAbove);
  // Auto Set off: Enforce disabled, Set Now enabled.
  EXPECT_FALSE(view.enabled[0][button::kEnforce]);
  EXPECT_TRUE(view.enabled[0][button::kSetFavsNow]);
  EXPECT_EQ(state.current_profile, "My Favs 1");
  EXPECT_EQ(main->profiles().CurrentProfile(), "My Favs 1");
  EXPECT_TRUE(main->settings().SaveOnExit);
}

TEST_F(MainWindowTest, ASecondCopyWakesTheFirstAndEndsWithoutWritingAnything) {
  view.mutex = MutexResult::kAlreadyExists;
  EXPECT_FALSE(Start());
  EXPECT_TRUE(log.Has("wake other"));
  EXPECT_TRUE(log.Has("destroy"));
  EXPECT_TRUE(main->AlreadyRunning());
  main->Unload();
  EXPECT_FALSE(log.Has("tray add"));
  EXPECT_FALSE(log.Has("show"));
  EXPECT_FALSE(log.Has("save pos"));
  EXPECT_EQ(Enumerations(), 0);
  for (int t = 0; t < services::ApiTimers::kCount; ++t) EXPECT_FALSE(timers.Running(t));
  EXPECT_TRUE(registry.ReadString(store.SectionPath(), "FavColSort") == std::nullopt);
  EXPECT_TRUE(registry.ReadString(store.SectionPath(), "Splitter") == std::nullopt);
  // A second copy never hides to the tray: its close goes on.
  EXPECT_TRUE(main->QueryClose(true));
}

TEST_F(MainWindowTest, WithoutAnyMutexTheCopyRunsAloneAndHoldsNone) {
  view.mutex = MutexResult::kFailed;
  ASSERT_TRUE(Start());
  EXPECT_FALSE(main->InstanceMutexHeld());
  main->KillMutex();
  EXPECT_FALSE(log.Has("release mutex"));
}

TEST_F(MainWindowTest, KillMutexReleasesTheHeldMutexOnce) {
  ASSERT_TRUE(Start());
  main->KillMutex();
  main->KillMutex();
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "release mutex"), 1);
  EXPECT_FALSE(main->InstanceMutexHeld());
}

TEST_F(MainWindowTest, AMutexTakenAgainAfterAFailedRestartIsReleasedByTheNextRestart) {
  ASSERT_TRUE(Start());
  main->KillMutex();  // the restart gives the mutex up, its new copy does not start
  main->RetakeMutex();
  EXPECT_TRUE(main->InstanceMutexHeld());
  main->KillMutex();  // the second restart must find it held
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "release mutex"), 2);
  // Another copy took it meanwhile: nothing is held.
  view.mutex = MutexResult::kAlreadyExists;
  main->RetakeMutex();
  EXPECT_FALSE(main->InstanceMutexHeld());
}

TEST_F(MainWindowTest, OnlyTheExactWakeUpTextRestoresWithTheBalloon) {
  ASSERT_TRUE(Start());
  for (const char* text : {"wakeup", "WakeUp ", "", "Wake"}) main->WakeUpTextChanged(text);
  EXPECT_TRUE(tray.balloons.empty());
  const int rebuilds = panels.rebuilds;
  state.LastPidCount = 5;
  main->WakeUpTextChanged("WakeUp");
  ASSERT_EQ(tray.balloons.size(), 1u);
  EXPECT_EQ(tray.balloons[0].text,
            "A copy of Morvane 2 is already running,\r\nand has been restored to the desktop.");
  EXPECT_EQ(tray.balloons[0].title, "Morvane 2");
  EXPECT_TRUE(log.Has("balloon 1"));  // the information icon
  EXPECT_EQ(state.LastPidCount, 0);
  EXPECT_EQ(panels.rebuilds, rebuilds + 1);
  EXPECT_TRUE(timers.Running(kEngineTimer));
  EXPECT_TRUE(timers.Running(kMemoryTimer));
}

// Only the 32-bit build on 64-bit Windows with more than 32 CPUs points to
// the 64-bit download, once, at start.
TEST_F(MainWindowTest, TheThirtyTwoBitBuildOnALargerMachineNamesTheSixtyFourBitDownloadOnce) {
  api.mask_bits = 32;
  api.processors = 32;  // all a 32-bit process is told
  api.machine_processors = 48;
  api.wow64 = true;
  ASSERT_TRUE(Start());
  ASSERT_EQ(tray.balloons.size(), 1u);
  EXPECT_EQ(tray.balloons[0].title, "Morvane 2");
  EXPECT_EQ(tray.balloons[0].text,
            "This computer has 48 CPUs; this 32-bit Morvane 2 sets CPUs 0 to 31 only.\r\n"
            "The 64-bit download, Morvane-x64.zip, handles all of them.");
  main->ProcTimer();
  main->TrayTimer();
  EXPECT_EQ(tray.balloons.size(), 1u) << "said once";
}

TEST_F(MainWindowTest, NoDownloadBalloonWhereTheBuildReachesEveryCpu) {
  struct Case {
    int mask_bits;
    bool wow64;
    uint32_t machine;
  } cases[] = {{64, false, 64}, {32, true, 32}, {32, false, 48}, {64, false, 128}};
  for (const auto& c : cases) {
    api.mask_bits = c.mask_bits;
    api.wow64 = c.wow64;
    api.machine_processors = c.machine;
    tray.balloons.clear();
    main.reset();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(tray.balloons.empty()) << c.mask_bits << " " << c.wow64 << " " << c.machine;
  }
}

TEST(CutBalloonTest, TextAndTitleFitTheirFields) {
  struct Case {
    size_t text, title, want_text, want_title;
  } cases[] = {
      {0, 0, 0, 0}, {255, 63, 255, 63}, {256, 64, 255, 63}, {4000, 500, 255, 63}, {10, 5, 10, 5}};
  for (const Case& c : cases) {
    const BalloonFields f = CutBalloon(std::string(c.text, 'x'), std::string(c.title, 't'));
    EXPECT_EQ(f.text.size(), c.want_text) << c.text;
    EXPECT_EQ(f.title.size(), c.want_title) << c.title;
  }
  EXPECT_EQ(CutBalloon("Missing: a.exe, b.exe", "Morvane 2").text, "Missing: a.exe, b.exe");
}

TEST_F(MainWindowTest, TheEnginesAndLoadersBalloonsReachTheTrayCut) {
  ASSERT_TRUE(Start());
  main->TrayBalloon(std::string(1000, 'm'), std::string(100, 'T'),
                    favorites::BalloonIcon::kWarning);
  ASSERT_EQ(tray.balloons.size(), 1u);
  EXPECT_EQ(tray.balloons[0].text, std::string(255, 'm'));
  EXPECT_EQ(tray.balloons[0].title, std::string(63, 'T'));
}

TEST_F(MainWindowTest, TheCloseBoxHidesToTheTrayAndTheTrayBringsTheWindowBack) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(main->QueryClose(true));
  EXPECT_TRUE(log.Has("minimize"));
  main->Resize(WindowState::kMinimized);
  EXPECT_TRUE(log.Has("hide"));
  EXPECT_TRUE(main->Minimized());
  EXPECT_FALSE(timers.Running(kMemoryTimer));
  EXPECT_TRUE(timers.Running(kEngineTimer));  // Auto Set goes on while hidden
  EXPECT_TRUE(timers.Running(kTrayTimer));

  const int rebuilds = panels.rebuilds;
  EXPECT_FALSE(log.Has("read all again"));
  log.events.clear();
  main->TrayMouse(tray_mouse::kLeftDoubleClick);
  EXPECT_TRUE(log.Has("show normal"));
  EXPECT_TRUE(log.Has("foreground"));
  EXPECT_FALSE(main->Minimized());
  EXPECT_FALSE(main->RestoreRequested());
  EXPECT_EQ(panels.rebuilds, rebuilds + 1);
  // The rows may be stale against what other programs changed while the
  // window was hidden: the rebuild that shows it reads every row again.
  EXPECT_GE(log.Index("read all again"), 0);
  EXPECT_LT(log.Index("read all again"), log.Index("rebuild"));
  EXPECT_TRUE(timers.Running(kMemoryTimer));
  // A double click while the window is shown rebuilds from what is known.
  log.events.clear();
  main->TrayMouse(tray_mouse::kLeftDoubleClick);
  EXPECT_EQ(panels.rebuilds, rebuilds + 2);
  EXPECT_FALSE(log.Has("read all again"));
  // Any other close goes on to the unload.
  EXPECT_TRUE(main->QueryClose(false));
}

TEST_F(MainWindowTest, WhileADialogIsOpenTheTrayOnlyBeeps) {
  ASSERT_TRUE(Start());
  main->Resize(WindowState::kMinimized);
  services::TrayBusyScope busy;
  main->TrayMouse(tray_mouse::kLeftDoubleClick);
  main->TrayMouse(tray_mouse::kRightUp);
  EXPECT_FALSE(log.Has("show normal"));
  EXPECT_FALSE(log.Has("tray menu"));
  EXPECT_TRUE(log.Has("beep"));
}

TEST_F(MainWindowTest, ExitFromTheTrayMenuEndsTheProgramAndWritesTheSettings) {
  ASSERT_TRUE(Start());
  tray.menu_choice = kTrayExit;
  main->TrayMouse(tray_mouse::kRightUp);
  EXPECT_TRUE(log.Has("destroy"));
  for (int t : {kEngineTimer, kTrayTimer, kMemoryTimer, kFavOptionsTimer})
    EXPECT_FALSE(timers.Running(t));
  main->Unload();  // the window's destruction
  EXPECT_TRUE(log.Has("save pos"));
  EXPECT_TRUE(log.Has("tray remove"));
  for (const char* k : {"FavColSort", "FavSortDir", "TransLevel", "FileColWideMax", "FavColWideMax",
                        "SplitterMax", "FileColWide", "FavColWide", "Splitter"})
    EXPECT_TRUE(registry.ReadString(store.SectionPath(), k).has_value()) << k;
  EXPECT_EQ(store.Get(key::Splitter), 474);
  EXPECT_EQ(store.Get(key::FileColWide), "134,82,60,40,60,70,");
  EXPECT_EQ(store.Get(key::FavColWide), "134,82,70,50,50,");
}

TEST_F(MainWindowTest, ExitChosenAsSoonAsTheWindowShowsWritesTheSettingsAndEndsTheStart) {
  // The tray menu answers from the first pump after the show, while the
  // start still has steps to go.
  store.Set(key::Hotkey, 1);
  Make();
  view.on_pump = [this] {
    tray.menu_choice = kTrayExit;
    main->TrayMouse(tray_mouse::kRightUp);
    main->Unload();  // the window's destruction
  };
  main->Load();
  EXPECT_TRUE(log.Has("destroy"));
  EXPECT_TRUE(log.Has("save pos"));
  for (const char* k : {"FavColSort", "FavSortDir", "TransLevel", "FileColWide", "Splitter"})
    EXPECT_TRUE(registry.ReadString(store.SectionPath(), k).has_value()) << k;
  // Nothing of the start runs on what the close released.
  for (int t = 0; t < services::ApiTimers::kCount; ++t) EXPECT_FALSE(timers.Running(t)) << t;
  EXPECT_FALSE(hotkeys.Running());
  EXPECT_FALSE(log.Has("hook"));
  EXPECT_FALSE(log.Has("drops"));
  EXPECT_FALSE(log.Has("row icons"));
}

TEST_F(MainWindowTest, TheUnloadStopsEveryTickBeforeItReleasesAnything) {
  store.Set(key::Hotkey, 1);
  ASSERT_TRUE(Start());
  timers.Start(kFavOptionsTimer, 50);
  timers.Start(kMeterTimer, 500);
  ASSERT_TRUE(hotkeys.Running());
  // Not through "Exit": a close by the session ending or a restart.
  main->Unload();
  EXPECT_TRUE(log.Has("release rows"));
  EXPECT_FALSE(panels.ticks_alive_at_release);
  const int enumerations = Enumerations();
  timer_api.Advance(5000);
  EXPECT_EQ(Enumerations(), enumerations);
  EXPECT_LT(log.Index("unhook"), log.Index("release rows"));
  EXPECT_LT(log.Index("release rows"), log.Index("tray remove"));
}

TEST_F(MainWindowTest, RestoreDefaultsClearedSaveOnExitSoTheCloseWritesNothing) {
  ASSERT_TRUE(Start());
  main->settings().SaveOnExit = false;
  main->Unload();
  EXPECT_FALSE(log.Has("save pos"));
  EXPECT_FALSE(registry.ReadString(store.SectionPath(), "Splitter").has_value());
  EXPECT_TRUE(log.Has("tray remove"));
}

TEST_F(MainWindowTest, TheSplitterIsClampedToItsRange) {
  struct Case {
    int client_w;
    const char* stored;
    int want;
  } cases[] = {
      {878, "474", 474}, {878, "50", 108}, {878, "900", 778},
      {300, "474", 200}, {150, "474", 50},  // narrow: the right-hand rule wins
      {878, "abc", 474},
  };
  for (const Case& c : cases) {
    registry.DeleteKey(store.SectionPath());
    store.WriteSetting(key::Splitter, c.stored);
    view.client_w = c.client_w;
    log.events.clear();
    ASSERT_TRUE(Start());
    EXPECT_EQ(main->SplitterLeft(), c.want) << c.client_w << " " << c.stored;
    const MainLayout& l = view.layout;
    EXPECT_EQ(l.splitter.x, c.want);
    EXPECT_EQ(l.favorites_list.x, c.want + kSplitterWidth);
    EXPECT_EQ(l.process_list.w, std::max(0, c.want - kProcessListLeft));
    EXPECT_EQ(l.favorites_list.w, std::max(0, c.client_w - (kSplitterWidth + c.want) - 8));
    main->Unload();
  }
}

// The status strip's "Favorites:" figure stands where the favorites list
// starts, wherever the splitter puts it.
TEST_F(MainWindowTest, TheFavoritesFigureFollowsTheFavoritesList) {
  ASSERT_TRUE(Start());
  for (int grab_to : {0, 120, -300}) {
    main->SplitterDown(0);
    main->SplitterMove(grab_to);
    main->SplitterUp();
    EXPECT_EQ(main->FavoritesListLeft(), view.layout.favorites_list.x) << grab_to;
    EXPECT_EQ(view.layout.status.x, 0);
  }
}

TEST_F(MainWindowTest, ASplitterDraggedTooFarLeftJumpsBackOnRelease) {
  ASSERT_TRUE(Start());
  main->SplitterDown(2);
  EXPECT_EQ(view.splitter_color, kSplitterDragColor);
  const MainLayout before = view.layout;
  main->SplitterMove(-398);  // 400 pixels to the left
  EXPECT_EQ(main->SplitterLeft(), 74);
  // While dragging only the bar moves; the lists stay where they were.
  EXPECT_EQ(view.splitter_bar, (Box{74, kListsTop, kSplitterWidth, main->ListsHeight()}));
  EXPECT_EQ(view.layout.process_list, before.process_list);
  EXPECT_EQ(view.layout.favorites_list, before.favorites_list);
  main->SplitterUp();
  EXPECT_EQ(view.layout.splitter.x, 108);
  EXPECT_EQ(view.layout.process_list.w, 108 - kProcessListLeft);
  EXPECT_EQ(main->SplitterLeft(), 108);
  EXPECT_EQ(view.splitter_color, kSplitterColor);
  main->SplitterMove(100);  // no longer dragging
  EXPECT_EQ(main->SplitterLeft(), 108);
}

TEST_F(MainWindowTest, ListsFillTheHeightDownToTheStatusStrip) {
  ASSERT_TRUE(Start());
  view.client_h = 600;
  main->Resize(WindowState::kNormal);
  EXPECT_EQ(main->ListsHeight(), 600 - 17 - 42);
  EXPECT_EQ(view.layout.process_list.h, 541);
  EXPECT_EQ(view.layout.status.y, 583);
  view.client_h = 120;  // too low: the lists keep their height
  main->Resize(WindowState::kNormal);
  EXPECT_EQ(main->ListsHeight(), 541);
}

void SetWidth(ListControl& l, int column, int w) {
  l.model().SetColumnIndex(column);
  l.SetHeaderWidth(w);
}

TEST_F(MainWindowTest, MaximizedAndNormalLayoutsAreKeptApart) {
  ASSERT_TRUE(Start());
  // Maximize, change a width and the splitter, restore: the normal layout.
  view.maximized = true;
  view.client_w = 1024;
  main->OnSizeMaximized();
  main->Resize(WindowState::kMaximized);
  EXPECT_TRUE(main->WasMaximized());
  SetWidth(procs, 0, 200);
  main->SplitterDown(0);
  main->SplitterMove(100);
  main->SplitterUp();
  EXPECT_EQ(main->SplitterLeft(), 574);

  // Told again that it is maximized (the work area changed): nothing moves.
  main->OnSizeMaximized();
  EXPECT_EQ(procs.model().Column(0).header_width, 200);
  EXPECT_EQ(main->settings().ColumnWidths[0], "134,82,60,40,60,70,");

  view.maximized = false;
  view.client_w = 878;
  main->OnSizeRestored();
  main->Resize(WindowState::kNormal);
  EXPECT_FALSE(main->WasMaximized());
  EXPECT_EQ(procs.model().Column(0).header_width, 134);
  EXPECT_EQ(main->SplitterLeft(), 474);
  EXPECT_EQ(main->settings().ColumnWidthsMax[0], "200,82,60,40,60,70,");
  EXPECT_EQ(main->settings().ColumnWidthsMax[2], "574");

  // Maximize again: the changed maximized layout comes back.
  view.maximized = true;
  view.client_w = 1024;
  main->OnSizeMaximized();
  main->Resize(WindowState::kMaximized);
  EXPECT_EQ(procs.model().Column(0).header_width, 200);
  EXPECT_EQ(main->SplitterLeft(), 574);
  // Both lists are unfrozen after every store.
  EXPECT_FALSE(procs.model().Locked());
  EXPECT_FALSE(favs.model().Locked());

  // Closed while maximized: both layouts saved.
  main->Unload();
  EXPECT_EQ(store.Get(key::FileColWide), "134,82,60,40,60,70,");
  EXPECT_EQ(store.Get(key::FileColWideMax, ""), "200,82,60,40,60,70,");
  EXPECT_EQ(store.Get(key::SplitterMax, ""), "574");
}

// A minimized window is not maximized to the system: whichever way a
// maximized window then ends (the close box, the tray's "Exit"), each layout
// is stored only from its own state and the normal one is kept.
TEST_F(MainWindowTest, ClosingWhileHiddenAfterMaximizingKeepsTheNormalLayout) {
  struct Close {
    const char* name;
    bool close_box;  // the close box first (hides), then the tray's "Exit"
  } closes[] = {{"minimize, then Exit", false}, {"close box, then Exit", true}};
  for (const Close& c : closes) {
    log.events.clear();
    ASSERT_TRUE(Start()) << c.name;
    view.maximized = true;
    view.client_w = 1024;
    main->OnSizeMaximized();
    main->Resize(WindowState::kMaximized);
    SetWidth(procs, 0, 200);
    if (c.close_box) {
      EXPECT_FALSE(main->QueryClose(true));
    }
    view.maximized = false;  // iconic: no longer zoomed
    main->Resize(WindowState::kMinimized);
    main->ExitProgram();
    main->Unload();
    EXPECT_EQ(store.Get(key::FileColWide), "134,82,60,40,60,70,") << c.name;
    EXPECT_EQ(store.ReadStored(key::FileColWideMax).value_or(""), "200,82,60,40,60,70,") << c.name;
    main.reset();
  }
}

TEST_F(MainWindowTest, StoredLayoutsAreAppliedAndTheMaximizedOneDefaultsToTheNormal) {
  store.Set(key::FileColWide, "100,50,60");  // no final comma: two widths
  store.Set(key::Splitter, 300);
  ASSERT_TRUE(Start());
  EXPECT_EQ(procs.model().Column(0).header_width, 100);
  EXPECT_EQ(procs.model().Column(1).header_width, 50);
  EXPECT_EQ(procs.model().Column(2).header_width, 60);  // unchanged design width
  EXPECT_EQ(main->settings().ColumnWidthsMax[0], "100,50,60,40,60,70,");
  EXPECT_EQ(main->settings().ColumnWidthsMax[2], "300");
}

TEST_F(MainWindowTest, StoredValuesOutOfRangeReadAsTheirDefaults) {
  struct Case {
    const char* fav_name;
    const char* enforce_interval;
    const char* profile;
    int seconds;
  } cases[] = {
      {"0", "5", "My Favs 1", 60}, {"3", "2", "My Favs 4", 30},   {"4", "0", "My Favs 5", 10},
      {"5", "6", "My Favs 1", 60}, {"-1", "-1", "My Favs 1", 60}, {"x", "99", "My Favs 1", 60},
  };
  for (const Case& c : cases) {
    registry.DeleteKey(store.SectionPath());
    store.WriteSetting(key::FavName, c.fav_name);
    store.WriteSetting(key::EnforceInterval, c.enforce_interval);
    ASSERT_TRUE(Start());
    EXPECT_EQ(state.current_profile, c.profile) << c.fav_name;
    EXPECT_EQ(main->engine().EnforceIntervalSeconds, c.seconds) << c.enforce_interval;
    main->Unload();
  }
}

TEST_F(MainWindowTest, MiniMeStartsWithOnlyTheTrayIcon) {
  store.Set(key::MiniMe, 1);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(log.Has("tray add"));
  EXPECT_FALSE(log.Has("show"));
  EXPECT_TRUE(main->Minimized());
  EXPECT_FALSE(timers.Running(kMemoryTimer));
  EXPECT_TRUE(timers.Running(kEngineTimer));
  // Hidden with Auto Set off, the tick only enumerates.
  const int rebuilds = panels.rebuilds;
  state.LastPidCount = 0;
  timer_api.Advance(500);
  EXPECT_EQ(panels.rebuilds, rebuilds);
}

TEST_F(MainWindowTest, AutoSetAtStartChecksItsButtonAndEnforceFollowsReEnforce) {
  store.Set(key::AutoSet, 1);
  store.Set(key::ReEnforce, 1);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(main->engine().AutoSetOn);
  EXPECT_TRUE(view.checked[0][button::kAutoSet]);
  EXPECT_TRUE(view.enabled[0][button::kEnforce]);
  EXPECT_TRUE(view.checked[0][button::kEnforce]);
  EXPECT_FALSE(view.enabled[0][button::kSetFavsNow]);
  // Auto Set switched off: Enforce shown off and disabled.
  main->engine().AutoSetClicked(false);
  EXPECT_FALSE(main->engine().AutoSetOn);
  EXPECT_FALSE(view.enabled[0][button::kEnforce]);
  EXPECT_EQ(store.Get(key::ReEnforce), 1);
}

TEST_F(MainWindowTest, AHeldPointerOrAMovedWindowPausesTheEngine) {
  ASSERT_TRUE(Start());
  const int before = Enumerations();
  main->OnMoving();
  main->ProcTimer();
  EXPECT_EQ(Enumerations(), before);
  main->OnExitSizeMove();
  // A button held on a list: the lists share the program's flag.
  ASSERT_EQ(shared.pointer_held, &state.pointer_held);
  shared.pointer_held->Set(true);
  main->ProcTimer();
  EXPECT_EQ(Enumerations(), before);
  shared.pointer_held->Set(false);
  main->ProcTimer();
  EXPECT_GT(Enumerations(), before);
}

TEST_F(MainWindowTest, AClearedLastPidCountRebuildsAtTheNextTick) {
  ASSERT_TRUE(Start());
  for (int i = 0; i < 4; ++i) main->ProcTimer();  // the set is stable now
  const int rebuilds = panels.rebuilds, updates = panels.updates;
  main->ProcTimer();
  EXPECT_EQ(panels.rebuilds, rebuilds);
  EXPECT_EQ(panels.updates, updates + 1);
  main->ForceProcessRefresh();
  main->ProcTimer();
  EXPECT_EQ(panels.rebuilds, rebuilds + 1);
  EXPECT_EQ(state.LastPidCount, pa.Table().Count());
}

TEST_F(MainWindowTest, MinimizedWithTheOptionsWindowOpenShowsItAgain) {
  panels.options_open = true;
  ASSERT_TRUE(Start());
  main->Resize(WindowState::kMinimized);
  EXPECT_EQ(panels.options_shown, 1);
  EXPECT_TRUE(log.Has("destroy balloon"));
}

TEST_F(MainWindowTest, ResetColumnWidthsWhileHiddenWaitsForTheRestore) {
  store.Set(key::FileColWide, "90,90,90,90,90,90,");
  ASSERT_TRUE(Start());
  main->Resize(WindowState::kMinimized);
  main->ResetColumnWidths();
  EXPECT_TRUE(main->LayoutResetPending());
  EXPECT_EQ(procs.model().Column(0).header_width, 90);
  main->RequestRestore();
  main->RestoreMainWindow();
  EXPECT_FALSE(main->LayoutResetPending());
  EXPECT_EQ(procs.model().Column(0).header_width, 134);
  EXPECT_EQ(main->SplitterLeft(), 474);
}

// A favorite's icon made from its cached bitmap, and a process's icon read
// from its file, are slow (milliseconds each under Wine): the start shows the
// window first and reads them after it, every one of them.
TEST_F(MainWindowTest, TheFavoritesIconsComeAfterTheWindowIsShown) {
  fs.Put(std::string(kApp) + "App.exe", "MZ");
  fs.Put(std::string(kApp) + "Cache\\App.exe.bmp", "BM");
  fs.Put(std::string(kApp) + "My Favs 1", std::string(favorites::kProfileHeader) +
                                              "\r\nApp.exe\t01\tHigh\t" + kApp + "App.exe\t\r\n");
  icon_source.log = &log;
  ASSERT_TRUE(Start());
  ASSERT_EQ(favs.model().ListCount(), 1);
  EXPECT_GT(log.Index("icon from bitmap"), log.Index("show"));
  EXPECT_LT(log.Index("defer row icons"), log.Index("show"));
  EXPECT_GT(log.Index("row icons"), log.Index("show")) << "the process rows' icons too";
  EXPECT_EQ(main->profiles().PendingIconCount(), 0);
  icon_source.log = nullptr;
}

// The favorites loader reports missing files before the start adds the
// tray icon: the balloon waits for the icon, once.
TEST_F(MainWindowTest, TheLoadersBalloonAtTheStartComesWithTheTrayIcon) {
  fs.Put(std::string(kApp) + "App.exe", "MZ");
  fs.Put(std::string(kApp) + "My Favs 1",
         std::string(favorites::kProfileHeader) + "\r\nApp.exe\t01\tHigh\t" + kApp +
             "App.exe\t\r\nGone.exe\t01\tHigh\t" + kApp + "Gone.exe\t\r\n");
  ASSERT_TRUE(Start());
  ASSERT_EQ(tray.balloons.size(), 1u);
  EXPECT_EQ(tray.balloons[0].text,
            "1 favorites not found and removed from current profile!\r\nGone.exe");
  EXPECT_GT(log.Index("balloon 1"), log.Index("tray add"));
  main->TrayTimer();
  EXPECT_EQ(tray.balloons.size(), 1u);
}

TEST_F(MainWindowTest, AWindowPositionStoredIsUsedInsteadOfTheDefault) {
  view.stored_position = true;
  store.Set(key::Shadow, 1);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(log.Has("restore pos"));
  EXPECT_FALSE(log.Has("default 883x445"));
  EXPECT_TRUE(log.Has("shadow"));
}

TEST_F(MainWindowTest, TheSecondToolbarRunsItsCommandsThroughTheSeam) {
  ASSERT_TRUE(Start());
  for (int b = -1; b <= button::kToolBar2Count; ++b) main->ToolBar2Click(b);
  EXPECT_EQ(panels.sel, (std::vector<int>{1, 2, 4, 5, 6, 8, 10}));
  main->ToolBar1Click(12);
  main->ToolBar1Click(3);
  EXPECT_EQ(panels.bar1, (std::vector<int>{3}));
}

}  // namespace
}  // namespace morv::mainwindow
