// The program object against fakes of its views: the paths where one part
// reaches another through it, which a connection forgotten or wired to the
// wrong part would break (the tray's commands reaching the commands, a
// hotkey's profile reaching the engine and the process list, the filter's
// toggle and icons, the graphs' questions, a restart that fails).
#include "mainwindow/main_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "favorites_fixture.h"
#include "main_window_fixture.h"
#include "process_panel_fixture.h"

namespace morv::mainwindow {
namespace {

constexpr char kApp[] = "C:\\Progs\\Morv\\";

// Every view of the program object in one, recording what it is asked.
struct Views final : PanelsView, ListsView, DialogsView, GraphsView, TrayView, ProgramView {
  // One log serves all six interfaces, so the positions of two entries give the order of the calls
  // even when they reached different parts.
  std::vector<std::string> log;
  std::vector<int> graphs;
  int status_listed = -1, status_favorites = -1;
  bool toolbar_checked[2][16] = {};
  process::cList filter;
  std::vector<std::pair<process::Pid, process::OleDate>> shown_graphs;
  // The answer StartProgram gives. It stays false, which is the failed start the restart test
  // needs.
  bool start_succeeds = false;

  void Add(const std::string& e) { log.push_back(e); }
  // Gives the position of the first matching entry, or -1 when there is none. A result of at least
  // 0 therefore says that the call happened, and comparing two results says which came first.
  int Index(const std::string& e) const {
    auto it = std::find(log.begin(), log.end(), e);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
  }

  // PanelsView
  void DrawStatusStrip(int listed, int, int favorites, int) override {
    status_listed = listed;
    status_favorites = favorites;
  }
  void UpdateMemoryMeter() override {}
  void SetCpuMeter(int) override {}
  void CloseComboDropDown() override {}
  void ShowRowTip(const std::string&, const std::string&) override {}
  void HideTip() override {}
  IconHandle FilterIcon() override { return 0; }
  void ShowMessage(const std::string& text, const std::string&) override { Add("message " + text); }
  // ListsView
  int PopupListMenu(const std::vector<ListMenuEntry>&) override { return 0; }
  bool ProcessListHasRows() override { return false; }
  void FocusProcessList() override {}
  void SetToolbarChecked(Toolbar bar, int index, bool checked) override {
    toolbar_checked[bar == Toolbar::kMain ? 0 : 1][index] = checked;
  }
  void EnableToolbarButton(Toolbar, int, bool) override {}
  bool ShowExtensions() override { return false; }
  void SetShowExtensions(bool) override {}
  void RepaintLists() override {}
  void CompanionMenuAnchor(int* x, int* y) override { *x = *y = 0; }
  bool FavOptionsVisible() override { return false; }
  // DialogsView
  void LoadFilterList() override { Add("load filter"); }
  process::cList& filter_list() override { return filter; }
  void SaveFilterList() override {}
  bool OptionsWindowOpen() override { return false; }
  void ShowOptionsWindowOwned() override {}
  void OpenOptionsWindow() override { Add("open options"); }
  void CloseOptionsWindow() override { Add("close options"); }
  void RefreshProfileLists() override {}
  void OpenFilterDialog() override {}
  void ReloadFilterDialog() override {}
  void CloseFilterDialog() override { Add("close filter"); }
  void ShowHelp(bool) override {}
  void CompanionMenu(int, int) override {}
  void CloseAll() override { Add("close dialogs"); }
  void HideForRestart() override { Add("hide dialogs"); }
  void ShowAgainAfterRestart() override { Add("show dialogs"); }
  // GraphsView
  int GraphCount() override { return static_cast<int>(graphs.size()); }
  bool HasGraph(process::Pid pid) override {
    return std::find(graphs.begin(), graphs.end(), static_cast<int>(pid)) != graphs.end();
  }
  void ShowGraphFor(process::Pid pid, const std::string&, process::OleDate start) override {
    shown_graphs.emplace_back(pid, start);
  }
  void ShowGraphWindows() override { Add("show graphs"); }
  void ShowMeter() override {}
  void ResetCpuSampling() override {}
  void SetCaptionColour(uint32_t) override {}
  void SetTranslucency(int) override {}
  void SetSeeThrough(bool) override {}
  void KeepOnScreen() override {}
  void SaveMeterPosition() override { Add("save meter"); }
  void CloseAllGraphs() override { Add("close graphs"); }
  void HideGraphsForRestart() override { Add("hide graphs"); }
  void ShowGraphsAgain() override { Add("show graphs again"); }
  // TrayView
  void DrawUsage(int) override {}
  void MenuCommand(int) override {}
  void SetTrayType(TrayType) override {}
  void SetTrayColor(uint32_t) override {}
  void SetBorderColor(uint32_t) override {}
  void IconOff() override {}
  // ProgramView
  std::string ProgramPath() override { return std::string(kApp) + "Morvane2.exe"; }
  bool StartProgram(const std::string&, const std::string&) override {
    Add("start program");
    return start_succeeds;
  }
  void PumpMessages() override {}
};

// The main window itself: only what these paths read back.
struct Window final : MainView {
  // Both start as true, so a false read back later must have come from SetToolbarButton.
  bool filter_enabled = true, filter_checked = true;
  MutexResult CreateInstanceMutex() override { return MutexResult::kOwned; }
  void ReleaseInstanceMutex() override {}
  void MarkInstance() override {}
  bool WakeOtherCopy() override { return false; }
  void ClearWakeUpBox() override {}
  void ShowNormal() override {}
  void Show() override {}
  void Hide() override {}
  int minimized = 0;
  void Minimize() override { ++minimized; }
  void Foreground() override {}
  void Focus() override {}
  void PumpMessages() override {}
  void DestroyWindow() override {}
  bool RestoreWindowPos() override { return false; }
  void SaveWindowPos() override {}
  void PlaceDefault(int, int) override {}
  void ClientSize(int* w, int* h) override {
    *w = kDesignClientWidth;
    *h = kDesignClientHeight;
  }
  void AddWindowShadow() override {}
  void SetTopMost(bool) override {}
  void PaintHeader() override {}
  void PlaceControls(const MainLayout&) override {}
  void SetSplitterColor(controls::Color) override {}
  void MoveSplitterBar(const Box&) override {}
  void BringSplitterToFront() override {}
  SystemColors ReadSystemColors() override { return {0x6A240A, 0xFFFFFF}; }
  void SetToolbarButton(int toolbar, int button, bool enabled, bool checked) override {
    // Toolbars are numbered from 1 here, unlike the rows of Views::toolbar_checked. Updates of
    // other buttons are dropped so that they cannot overwrite the filter's two flags.
    if (toolbar != 1 || button != button::kFileFilter) return;
    filter_enabled = enabled;
    filter_checked = checked;
  }
  void WaitCursor(bool) override {}
  void Beep() override {}
  void DestroyBalloon() override {}
  void HookWindowProc(bool) override {}
  void AcceptFileDrops() override {}
  void FreeShellLibrary() override {}
};

struct CommandWindows final : CommandsView {
  int PopupProfileMenu(const std::string&, const std::vector<ProfileMenuEntry>&) override {
    return -1;
  }
  std::string OpenFileDialog(const std::string&, const std::string&, const std::string&,
                             WindowHandle) override {
    return "";
  }
  std::string ProgramFilesFolder() override { return ""; }
  bool FolderExists(const std::string&) override { return false; }
  void SetTopMost(bool) override {}
  void FocusMainWindow() override {}
};

struct Tray final : TrayIcon {
  void Add() override {}
  void Remove() override {}
  void Balloon(const BalloonFields&, favorites::BalloonIcon) override {}
  int TrackMenu() override { return 0; }
};

struct Editor final : EditorView {
  int boxes = 0;
  void ShowCpuBoxes(int count) override { boxes = count; }
  int CpuBoxValue(int) override { return 0; }
  void SetCpuBoxValue(int, int) override {}
  bool CpuBoxEnabled(int) override { return true; }
  void SetCpuBoxEnabled(int, bool) override {}
  int PriorityIndex() override { return 0; }
  bool PriorityOpen() override { return false; }
  void SelectPriority(int) override {}
  void FocusProcessList() override {}
};

struct FixedClock final : graphs::Clock {
  process::OleDate Now() override { return 45000.5; }
};

// Joins the fakes of the world base to one MainApp. The world's key source never reports a key
// down, so no hotkey fires by itself and the test of a hotkey's profile calls HotkeyProfile
// directly.
class MainAppTest : public ::testing::Test, protected testing::MainWindowWorld {
 protected:
  MainAppTest()
      : icons(shell),
        app(MainAppDeps{pa, sys, windows, names, clock, fs, icons, shell, store, timers, hotkeys,
                        kApp},
            MainAppViews{views, views, views, views, views}) {
    // The main window's parts are handed over in a second step, before a test calls Start. The
    // same Views object goes in again here, which keeps those calls in the same log.
    app.AttachMainWindow(MainWindowParts{window, procs, favs, tray, editor, favorites_view,
                                         command_windows, ui, views});
  }
  // Runs before the members are destroyed, so the unload still finds its views, timers and lists
  // alive, and a test needs no Unload of its own.
  ~MainAppTest() override { app.main().Unload(); }

  testing::FakeWindowApi windows;
  morv::testing::FakeProcessNames names{api};
  FixedClock clock;
  testing::FakeShell shell;
  favorites::IconTable icons;
  Views views;
  Window window;
  Tray tray;
  Editor editor;
  favorites_testing::FakeFavoritesView favorites_view;
  favorites_testing::FakeMessageUi ui;
  CommandWindows command_windows;
  // Declared last because it is given the members above: it is built after them and destroyed
  // before them. In the same way icons follows the shell it is built on.
  MainApp app;
};

TEST_F(MainAppTest, TheStartReadsTheFilterBeforeTheFirstTickAndTheTrayReachesTheCommands) {
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(views.Index("load filter"), 0);
  ASSERT_FALSE(app.main().engine().AutoSetOn);
  // "Auto Set" in the tray is the main toolbar's Auto Set: the engine's
  // state flips and the button shows it.
  MnuTraySel(kTrayAutoSet, app);
  EXPECT_TRUE(app.main().engine().AutoSetOn);
  EXPECT_TRUE(views.toolbar_checked[0][button::kAutoSet]);
  // The same command again must undo the first, so the state is toggled and not just set to on.
  MnuTraySel(kTrayAutoSet, app);
  EXPECT_FALSE(app.main().engine().AutoSetOn);
  EXPECT_FALSE(views.toolbar_checked[0][button::kAutoSet]);
  MnuTraySel(kTrayOptions, app);
  MnuTraySel(kTrayShowGraphs, app);
  EXPECT_GE(views.Index("open options"), 0);
  EXPECT_GE(views.Index("show graphs"), 0);
}

TEST_F(MainAppTest, AHotkeysProfileReachesTheEngineAndTheProcessList) {
  // The loader removes favorites whose file is missing, so without this entry the count after the
  // switch would be 0 and not 1.
  fs.Put("C:\\Apps\\beta.exe", "MZ");
  fs.Put(std::string(kApp) + favorites::ProfileName(3),
         favorites_testing::kHeaderLine + "Beta.exe\t23\tNormal\tC:\\Apps\\beta.exe\t-w1\r\n");
  ASSERT_TRUE(app.Start());
  // Start finds no file for its first profile, so the one favorite counted below can only come
  // from the switch.
  ASSERT_EQ(app.main().profiles().FavoriteCount(), 0);
  // The hotkey's index counts from 0 and ProfileName from 1, so 2 stands for ProfileName(3).
  // kProfileCount is thus the first index past the end, which the last call of this test uses.
  app.HotkeyProfile(2);
  // The name is read from two places, the program's state and the profile loader; both must follow
  // the switch or they would disagree on the profile in use.
  EXPECT_EQ(app.state().current_profile, favorites::ProfileName(3));
  EXPECT_EQ(app.main().profiles().CurrentProfile(), favorites::ProfileName(3));
  ASSERT_EQ(app.main().profiles().FavoriteCount(), 1);
  EXPECT_EQ(app.main().profiles().favorites()[0].path, "C:\\Apps\\beta.exe");
  // The status strip counts the new profile's favorites.
  EXPECT_EQ(views.status_favorites, 1);
  // The engine's tick runs again after the switch.
  EXPECT_TRUE(timers.Running(kEngineTimer));
  // One out of range changes nothing.
  app.HotkeyProfile(favorites::kProfileCount);
  EXPECT_EQ(app.state().current_profile, favorites::ProfileName(3));
}

TEST_F(MainAppTest, TheTrayMenuShowsTheEngineAndTheOpenGraphs) {
  ASSERT_TRUE(app.Start());
  // Asks for the menu anew on each call, so a check sees the state at that moment; an id not found
  // gives a default entry.
  auto entry = [this](int id) {
    for (const TrayMenuEntry& e : app.TrayMenu())
      if (e.id == id) return e;
    return TrayMenuEntry{};
  };
  EXPECT_TRUE(entry(kTrayShowGraphs).greyed);
  EXPECT_FALSE(entry(kTrayAutoSet).checked);
  views.graphs = {100};
  // Set on the engine directly, past the toolbar: the menu must read the engine itself and not a
  // button's state.
  app.main().engine().AutoSetOn = true;
  EXPECT_FALSE(entry(kTrayShowGraphs).greyed);
  EXPECT_TRUE(entry(kTrayAutoSet).checked);
  // Set Now is greyed while Auto Set is on, the same rule the main toolbar keeps for its own Set
  // Now button.
  EXPECT_TRUE(entry(kTraySetNow).greyed);
}

TEST_F(MainAppTest, TheFilterToggleIsTheStateAndNamesAddedGetTheirIcons) {
  ASSERT_TRUE(app.Start());
  filter::FilterHost& host = app;
  // The first argument enables the button and the second checks it. The state follows the second,
  // so here the button stays usable while the filter is off.
  host.SetFilterToggle(true, false);
  EXPECT_FALSE(app.state().file_filter_on);
  EXPECT_TRUE(window.filter_enabled);
  EXPECT_FALSE(window.filter_checked);
  host.SetFilterToggle(true, true);
  EXPECT_TRUE(app.state().file_filter_on);
  EXPECT_TRUE(window.filter_checked);
  // The dialog's names and the process list's both reach the icon cache.
  host.CacheFilterIcon("C:\\Apps\\tool.exe");
  const favorites::Folders& folders = app.main().profiles().folders();
  EXPECT_TRUE(fs.Has(*favorites::IconBitmapPath(folders.filter_dir, "tool.exe")));
  CommandHost& commands = app;
  EXPECT_FALSE(commands.FilterHolds("app.exe"));
  commands.AddToFilter("app.exe", 100);
  EXPECT_TRUE(fs.Has(*favorites::IconBitmapPath(folders.filter_dir, "app.exe")));
  // Added in lower case and found in upper case: names in the filter compare without regard to
  // case.
  EXPECT_TRUE(commands.FilterHolds("APP.EXE"));
  // A change of the filter makes the next tick rebuild the list.
  app.state().LastPidCount = 5;
  host.ResetProcessCount();
  EXPECT_EQ(app.state().LastPidCount, 0);
}

TEST_F(MainAppTest, TheGraphsFindTheirProcessByItsTagAndReadTheProgramsFigures) {
  ASSERT_TRUE(app.Start());
  CpuGraphs& graphs = app;
  views.graphs = {100};
  // The tag is the process id written as decimal text. No graph is open for 77, so the call
  // reports false and must not show one.
  EXPECT_FALSE(graphs.ShowExisting("77"));
  EXPECT_TRUE(views.shown_graphs.empty());
  EXPECT_TRUE(graphs.ShowExisting("100"));
  ASSERT_EQ(views.shown_graphs.size(), 1u);
  EXPECT_EQ(views.shown_graphs[0].first, 100u);
  EXPECT_EQ(graphs.OpenCount(), 1);
  // The graphs' host answers from the program's clock and process table.
  graphs::GraphHost& host = app;
  EXPECT_EQ(host.Now(), 45000.5);
  // Compares addresses: the host must hand out the program's own table, since a copy would go
  // stale after the next enumeration.
  EXPECT_EQ(&host.ProcessIds(), &pa.Table());
  windows.windows.push_back({11, "The App", "AppWnd"});
  windows.windows.back().pid = 100;
  EXPECT_EQ(host.WindowCaption(100), "The App");
  // The meter's figures are the program's state.
  graphs::CpuFigures& figures = app;
  // Starts the sum and the count from zero: 40 and 60 then give 2 samples with a sum of 100.
  figures.Zero();
  figures.Record(40);
  figures.Record(60);
  EXPECT_EQ(figures.CpuNow(), app.state().CpuNow);
  EXPECT_EQ(figures.CpuSamples(), 2.0);
  EXPECT_EQ(figures.CpuSum(), 100.0);
}

TEST_F(MainAppTest, ARestartThatFailsBringsBackEveryTimerAndEveryWindowItStoppedAndHid) {
  // Turns the hotkey poll on, so that the restart has a poll to stop and to bring back.
  store.Set(settings::key::Hotkey, 1);
  ASSERT_TRUE(app.Start());
  std::vector<int> running;
  for (int t = 0; t < services::ApiTimers::kCount; ++t)
    if (timers.Running(t)) running.push_back(t);
  // An empty set would make the comparison at the end pass without proving anything.
  ASSERT_FALSE(running.empty());
  ASSERT_TRUE(hotkeys.Running());
  // The options window's restart, in its order, with a start that fails.
  options::OptionsHost& host = app;
  // The timers stop first, so that no tick runs while the windows are hidden and the settings
  // written.
  host.StopProgramTimers();
  for (int t = 0; t < services::ApiTimers::kCount; ++t) EXPECT_FALSE(timers.Running(t)) << t;
  EXPECT_FALSE(hotkeys.Running());
  host.HideProgramWindows();
  host.SaveSettingsNow();
  // Given up before the new copy starts, because a copy that finds the mutex taken wakes the first
  // one and ends.
  host.KillMutex();
  EXPECT_FALSE(app.main().InstanceMutexHeld());
  ASSERT_FALSE(host.StartProgram(host.ProgramPath(), kApp));
  // Takes back the earlier steps in one call: it starts the timers and the poll, takes the mutex
  // again and shows the windows. Without it a failed start would leave this copy hidden and idle.
  host.ResumeRunning();
  std::vector<int> again;
  for (int t = 0; t < services::ApiTimers::kCount; ++t)
    if (timers.Running(t)) again.push_back(t);
  // Both lists are filled in rising timer order, so equality means exactly the same timers run,
  // neither one fewer nor one more.
  EXPECT_EQ(again, running);
  EXPECT_TRUE(hotkeys.Running());
  EXPECT_TRUE(app.main().InstanceMutexHeld());
  // The first write holds the meter's place; what was hidden comes back.
  EXPECT_GE(views.Index("save meter"), 0);
  for (const char* e : {"hide dialogs", "hide graphs", "show graphs again", "show dialogs"})
    EXPECT_GE(views.Index(e), 0) << e;
  EXPECT_LT(views.Index("hide graphs"), views.Index("show graphs again"));
}

TEST_F(MainAppTest, TheCloseAndALaunchCloseTheOtherWindows) {
  ASSERT_TRUE(app.Start());
  OtherWindows& windows_part = app;
  // One call on the program object must reach two views, the dialogs and the graphs.
  windows_part.CloseAll();
  EXPECT_GE(views.Index("close dialogs"), 0);
  EXPECT_GE(views.Index("close graphs"), 0);
  // A launch from the favorites closes the dialogs and minimizes.
  FavoritesPanelHost& favorites = app;
  favorites.CloseDialogsAndMinimize();
  // Closing goes to the dialogs view and minimizing to the main window; the count shows that the
  // window was asked just once.
  EXPECT_EQ(window.minimized, 1);
  EXPECT_GE(views.Index("close options"), 0);
  EXPECT_GE(views.Index("close filter"), 0);
}

}  // namespace
}  // namespace morv::mainwindow
