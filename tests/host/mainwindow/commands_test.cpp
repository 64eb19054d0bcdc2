/*
 * Drives the main window's commands by toolbar index and by menu number, then checks what reached
 * the host, the view, the timer and the files. The process access, favorites store and engine are
 * real code on top of fakes, so a command can be followed from a selected row to the line saved in
 * a profile. Host callbacks lead back into the engine: a process reset zeroes its last process
 * count and a timer call runs its pass. Tests that need favorites load them first, and processes
 * added later must be enumerated before a command can find them by table.
 */
#include "mainwindow/commands/commands.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/pointer_held.h"
#include "fake_engine.h"
#include "fake_process_api.h"
#include "favorites_fixture.h"

namespace morv::mainwindow {
namespace {

using favorites_testing::kApp;
using favorites_testing::kHeaderLine;
using morv::testing::FakeEngineHost;
using morv::testing::FakeProcessApi;
using process::Pid;

// Keeps settings and selection as plain variables and notes the other requests in calls, in order.
// ResetProcessCount and ProcTimer are not noted there; they run the functions the fixture sets,
// and calling them while those are empty would throw.
struct FakeCommandHost : CommandHost {
  std::vector<ProcessRow> selected;
  std::vector<std::string> calls;
  // Keyed by toolbar and button index, with 1 for the main toolbar and 2 for the other. Reading a
  // button that was never set creates it as false, so a false result alone does not prove that a
  // call was made.
  std::map<std::pair<int, int>, bool> checked;
  std::map<std::pair<int, int>, bool> enabled;
  bool show_extensions = false, show_file_tips = false;
  std::set<std::string> filter;
  bool minimized = false;

  std::function<void()> reset, proc_timer;
  int process_resets = 0;
  static int Bar(Toolbar b) { return b == Toolbar::kMain ? 1 : 2; }
  void ResetProcessCount() override {
    ++process_resets;
    reset();
  }
  void ProcTimer() override { proc_timer(); }
  std::vector<ProcessRow> SelectedProcessRows() override { return selected; }
  void RebuildProcessList() override { calls.push_back("rebuild"); }
  void SelectFavMatch() override { calls.push_back("select fav match"); }
  void FocusProcessList() override { calls.push_back("focus process list"); }
  void ApplyToSelection() override { calls.push_back("apply"); }
  bool IsMinimized() override { return minimized; }
  void SetToolbarChecked(Toolbar b, int i, bool on) override { checked[{Bar(b), i}] = on; }
  void EnableToolbarButton(Toolbar b, int i, bool on) override { enabled[{Bar(b), i}] = on; }
  bool ShowExtensions() override { return show_extensions; }
  void SetShowExtensions(bool on) override { show_extensions = on; }
  bool ShowFileTips() override { return show_file_tips; }
  void SetShowFileTips(bool on) override { show_file_tips = on; }
  void RepaintLists() override { calls.push_back("repaint lists"); }
  // An exact look-up, letter case included; it does not stand in for the real filter's comparison.
  bool FilterHolds(const std::string& name) override { return filter.count(name) != 0; }
  void AddToFilter(const std::string& name, Pid pid) override {
    filter.insert(name);
    calls.push_back("filter " + name + " " + std::to_string(pid));
  }
  void SaveFilter() override { calls.push_back("save filter"); }
  void ReloadFilterDialog() override { calls.push_back("reload filter dialog"); }
  void ListProfiles() override { calls.push_back("list profiles"); }
  void OpenOptionsWindow() override { calls.push_back("options"); }
  void OpenFilterDialog() override { calls.push_back("filter dialog"); }
  void ShowMainHelp() override { calls.push_back("help"); }
  void CompanionMenu() override { calls.push_back("companion menu"); }
};

// Answers the commands' questions from values the test sets beforehand. A menu choice of -1 and an
// empty dialog result both mean that the user cancelled.
struct FakeCommandsView : CommandsView {
  std::string menu_title;
  std::vector<ProfileMenuEntry> menu;
  int menu_choice = -1;
  std::vector<std::string> dialogs;  // "title|initial folder"
  std::string dialog_result;
  std::string program_files = "C:\\Program Files";
  std::set<std::string> folders;
  // -1 means never called, which keeps it apart from a call that turned the setting off.
  int top_most = -1;
  int focus_main = 0;

  int PopupProfileMenu(const std::string& title,
                       const std::vector<ProfileMenuEntry>& entries) override {
    menu_title = title;
    menu = entries;
    return menu_choice;
  }
  std::string OpenFileDialog(const std::string& title, const std::string& filter,
                             const std::string& initial_folder, WindowHandle) override {
    // The filter text contains NUL characters, so its length is given: 12 characters, a NUL, 11
    // characters and a NUL make 25. Built from the literal alone, the string would end at the
    // first NUL.
    EXPECT_EQ(filter, std::string("*.Exe, *.Src\0*.exe;*.scr\0", 25));
    dialogs.push_back(title + "|" + initial_folder);
    return dialog_result;
  }
  std::string ProgramFilesFolder() override { return program_files; }
  bool FolderExists(const std::string& path) override { return folders.count(path) != 0; }
  void SetTopMost(bool on) override { top_most = on ? 1 : 0; }
  void FocusMainWindow() override { ++focus_main; }
};

// Stands in for the open graph windows, keyed by the process id as text. Hidden windows count as
// open too, which is what the limit test relies on.
struct FakeGraphs : CpuGraphs {
  std::map<std::string, bool> windows;  // tag -> visible
  int shown = 0;
  int OpenCount() override { return static_cast<int>(windows.size()); }
  bool ShowExisting(const std::string& tag) override {
    auto it = windows.find(tag);
    if (it == windows.end()) return false;
    // Only a change from hidden to visible is counted; a window already visible still makes the
    // call succeed.
    if (!it->second) ++shown;
    it->second = true;
    return true;
  }
  void Open(const std::string& tag, const std::string&, Pid) override { windows[tag] = true; }
};

// Adds the command side to the favorites fixture, which brings the store, panel, file system and
// message recorder. The engine and the commands share one fake timer, so a pause by either shows
// in the same record.
class CommandsTest : public favorites_testing::FavoritesFixture {
 protected:
  CommandsTest() {
    // The processor count has to be set before ReadSystemFacts below, which takes it over. With
    // four processors the full affinity is written "0123", as the browse test expects.
    api.processors = 4;
    api.Add(0, "");
    api.Add(4, "C:\\WINDOWS\\System32\\smss.exe");
    pa.ReadSystemFacts();
    // Both functions reach into the engine, which exists by now because members are built before
    // the constructor's body runs.
    chost.reset = [this] { engine.LastPidCount = 0; };
    chost.proc_timer = [this] { engine.ProcTimer(); };
  }
  void Run(int16_t n) { commands.MnuMainSel(n); }

  FakeProcessApi api;
  process::ProcessAccess pa{api, process::Variant::kMain};
  FakeEngineHost engine_host;
  morv::testing::FakeTimer0 timer;
  PointerHeld pointer_held;
  favorites::AutoSetEngine engine{pa, store.favorites(), engine_host, timer, pointer_held};
  FakeCommandHost chost;
  FakeCommandsView cview;
  FakeGraphs graphs;
  ProgramState state;
  Commands commands{chost, cview, ui, panel, engine, timer, pa, graphs, state, kApp};
};

// With nothing selected the menu shrinks to the filter dialog's entry. The full menu has 11
// places, four of them separators with command 0 and bitmap -1. The bitmaps count on from 0 to 6
// across the separators, so an entry's bitmap is not its position.
TEST(CommandTables, ListMenuEntries) {
  const auto empty = ListMenuEntries(false, true, true);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].command, command::kFilterDialog);
  EXPECT_STREQ(empty[0].caption, "Show File Filter Dialog");
  EXPECT_EQ(empty[0].bitmap, 2);

  const auto full = ListMenuEntries(true, true, false);
  // (command, bitmap) by position; 0 marks a separator.
  const std::pair<int, int> want[] = {{1, 0}, {0, -1}, {2, 1}, {0, -1}, {4, 2}, {5, 3},
                                      {6, 4}, {0, -1}, {8, 5}, {0, -1}, {10, 6}};
  ASSERT_EQ(full.size(), 11u);
  for (size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(full[i].command, want[i].first) << i;
    EXPECT_EQ(full[i].bitmap, want[i].second) << i;
  }
  // The two check marks follow the second and third arguments, passed here as true and false so
  // that a mix-up would show.
  EXPECT_TRUE(full[5].checked);
  EXPECT_FALSE(full[6].checked);
  EXPECT_STREQ(full[10].caption, "Terminate Selected (Kill Process)");
}

// Enforce is remembered while Auto Set is off: the third step shows it unchecked and disabled, and
// the fourth brings the check mark back without another click on button 7.
TEST_F(CommandsTest, AutoSetAndEnforceButtonsFollowTheStateMachine) {
  // Each step: the button clicked and the state it switched to (the
  // engine's, never read back from a check mark), then buttons 5 and 7 as
  // (enabled, checked).
  struct Step {
    int button;
    bool checked;
    bool set_now_enabled;
    bool enforce_enabled;
    bool enforce_checked;
  } steps[] = {
      {6, true, false, true, false},   // Auto Set on, Enforce off
      {7, true, false, true, true},    // Enforce on
      {6, false, true, false, false},  // Auto Set off: Enforce shown off
      {6, true, false, true, true},    // back on: Enforce checked again
  };
  engine.Start(false);
  EXPECT_FALSE(engine_host.buttons[favorites::EngineButton::kEnforce].first);
  for (const Step& s : steps) {
    // A stale check mark on the button changes nothing.
    chost.checked[{1, s.button}] = !s.checked;
    commands.MainToolbarClick(s.button);
    // AutoSetOn is a plain yes or no, while EnforceOn is a number and has to be compared with 1.
    EXPECT_EQ(s.button == 6 ? engine.AutoSetOn : engine.EnforceOn == 1, s.checked) << s.button;
    EXPECT_EQ(engine_host.buttons[favorites::EngineButton::kSetFavsNow].first, s.set_now_enabled)
        << s.button << s.checked;
    EXPECT_EQ(engine_host.buttons[favorites::EngineButton::kEnforce].first, s.enforce_enabled)
        << s.button << s.checked;
    // The button clicked shows the state; Auto Set's state machine shows
    // Enforce's.
    EXPECT_EQ((chost.checked[{1, s.button}]), s.checked) << s.button;
    const bool enforce_shown = s.button == 7
                                   ? chost.checked[{1, 7}]
                                   : engine_host.buttons[favorites::EngineButton::kEnforce].second;
    EXPECT_EQ(enforce_shown, s.enforce_checked) << s.button << s.checked;
  }
  EXPECT_EQ(engine_host.re_enforce, 1);
  EXPECT_EQ(engine.EnforceOn, 1) << "Auto Set off keeps the stored Enforce";
  EXPECT_TRUE(engine.AutoSetOn);
  EXPECT_EQ(engine.passes(), 2);
  // One click on button 5 adds a single pass to the two already made.
  commands.MainToolbarClick(5);
  EXPECT_EQ(engine.passes(), 3);
}

TEST_F(CommandsTest, MainToolbarActionsThatHandOver) {
  struct Case {
    int button;
    const char* call;
  } cases[] = {{0, "apply"}, {2, "options"}, {10, "help"}};
  for (const Case& c : cases) {
    // Cleared for each button, so the comparison below proves that the click made this one call
    // and no other.
    chost.calls.clear();
    commands.MainToolbarClick(c.button);
    EXPECT_EQ(chost.calls, std::vector<std::string>{c.call});
  }
  // "Always On Top" and "File Filter" flip the program's state, and the
  // buttons show it.
  commands.MainToolbarClick(11);
  EXPECT_EQ(cview.top_most, 1);
  EXPECT_TRUE(state.always_on_top);
  EXPECT_TRUE((chost.checked[{1, 11}]));
  commands.MainToolbarClick(11);
  EXPECT_EQ(cview.top_most, 0);
  EXPECT_FALSE(state.always_on_top);
  commands.MainToolbarClick(1);
  EXPECT_TRUE(state.file_filter_on);
  EXPECT_TRUE((chost.checked[{1, 1}]));
  commands.MainToolbarClick(1);
  EXPECT_FALSE(state.file_filter_on);
  chost.calls.clear();
  // 12 lies past the last button and -1 before the first; neither may reach the host.
  commands.MainToolbarClick(12);
  commands.MainToolbarClick(-1);
  EXPECT_TRUE(chost.calls.empty());
}

// 0, 3, 7 and 9 are the numbers of separators or gaps in the list menu. The timer is stopped
// before the number is looked at and started again with 500 afterwards, so an unknown one costs a
// pause and nothing more.
TEST_F(CommandsTest, UnknownCommandNumbersOnlyPauseTheEngine) {
  for (int16_t n : {0, 3, 7, 9, 11, -1, 200}) {
    timer.calls.clear();
    chost.calls.clear();
    Run(n);
    EXPECT_EQ(timer.calls, (std::vector<std::string>{"stop", "start 500"})) << n;
    EXPECT_TRUE(chost.calls.empty()) << n;
    EXPECT_TRUE(ui.messages.empty()) << n;
  }
}

TEST_F(CommandsTest, AddSelectedToFavorites) {
  // Affinity 0x5 has bits 0 and 2 set, which the row and the saved line write as "02".
  api.Add(100, "C:\\Tools\\app.exe").affinity = 0x5;
  api.Add(104, "C:\\Tools\\dup.exe");
  // The path differs from the running process's only in letter case. It must still count as the
  // same file, and its High priority must survive the command.
  Profile(1, {"Dup.exe\t0\tHigh\tc:\\tools\\DUP.EXE\t"});
  Load();
  pa.EnumProcessIds();
  // One new process, one that is already a favorite and one whose id does not exist. Only the
  // first becomes a line; the other two are passed over without stopping the run.
  chost.selected = {
      {"App.exe", "02", 100, ""}, {"Dup.exe", "0123", 104, ""}, {"Gone.exe", "", 999, ""}};
  Run(command::kAddToFavorites);
  EXPECT_EQ(fs.Get(ProfilePath(1)), kHeaderLine + "App.exe\t02\tDefault\tC:\\Tools\\app.exe\t\r\n" +
                                        "Dup.exe\t0\tHigh\tc:\\tools\\DUP.EXE\t\r\n");
  EXPECT_EQ(host.fav_matches, 1);
  EXPECT_EQ(host.status, 1);
  EXPECT_TRUE(timer.running);
  // Only ended and known processes: nothing added, no file written.
  const int writes = fs.replaces;
  chost.selected = {{"Gone.exe", "", 999, ""}, {"Dup.exe", "0123", 104, ""}};
  Run(command::kAddToFavorites);
  EXPECT_EQ(fs.replaces, writes);
  EXPECT_EQ(list.ListCount(), 2);
  // The list must be unlocked on this path too, where nothing was added.
  EXPECT_FALSE(list.Locked());
  // With Auto Set on the new favorite is applied at once.
  api.Add(108, "C:\\Tools\\new.exe");
  host.auto_set = true;
  chost.selected = {{"New.exe", "0", 108, ""}};
  Run(command::kAddToFavorites);
  EXPECT_EQ(host.set_favs, 1);
}

TEST_F(CommandsTest, GraphLimitAppliesOnlyToNewWindows) {
  // Sixteen windows with the tags 1000 to 1015, of which only 1005 is hidden.
  for (int i = 0; i < 16; ++i) graphs.windows[std::to_string(1000 + i)] = (i != 5);
  chost.selected = {
      {"Hidden.exe", "0", 1005, ""}, {"New.exe", "0", 2000, ""}, {"Next.exe", "0", 2001, ""}};
  Run(command::kCpuGraph);
  EXPECT_EQ(graphs.shown, 1) << "the hidden window of a process is shown even with 16 open";
  // Both 2000 and 2001 are over the limit, yet there is one message: the run ends at the first
  // process that gets no window.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Morvane - Info|CPU graphs limit reached (16 max).|0");
  EXPECT_EQ(graphs.windows.size(), 16u);
  EXPECT_EQ(cview.focus_main, 1);
  // Closing one window leaves 15, so there is room for exactly one more.
  graphs.windows.erase("1000");
  chost.selected = {{"New.exe", "0", 2000, ""}};
  Run(command::kCpuGraph);
  EXPECT_EQ(graphs.windows.count("2000"), 1u);
}

TEST_F(CommandsTest, TerminateSkipsTheProgramItselfAndStopsAtTheFirstFailure) {
  api.Add(100, "C:\\a.exe");
  api.Add(104, "C:\\b.exe");
  api.Add(108, "C:\\c.exe");
  api.Add(api.current_pid, "C:\\Morv\\Morvane2.exe");
  // Refuses every access right, so the process cannot be opened for termination and the run breaks
  // off at the third row.
  api.At(104).denied_access = 0xFFFFFFFF;
  Load();
  chost.selected = {{"Morvane2.exe", "0", api.current_pid, ""},
                    {"A.exe", "0", 100, ""},
                    {"B.exe", "0", 104, ""},
                    {"C.exe", "0", 108, ""}};
  // The answers are the Windows message box results: 7 is No and 6 is Yes.
  ui.answers = {7};
  Run(command::kTerminate);
  EXPECT_TRUE(api.Has(100)) << "No ends nothing";
  ui.answers = {6};
  Run(command::kTerminate);
  EXPECT_TRUE(api.Has(api.current_pid));
  EXPECT_FALSE(api.Has(100));
  EXPECT_TRUE(api.Has(108)) << "the rows after a failure are left alone";
  // Two questions, one for each run, and the failure message. The skipped row of the program
  // itself adds none.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[1],
            "Morvane - Info|Are you sure you want to Terminate the selected files?|4");
  EXPECT_EQ(ui.messages[2], "Morvane - Info|Aborting, Terminate process failed for: B.exe|0");
  EXPECT_EQ(chost.process_resets, 1);
  EXPECT_EQ(engine_host.rebuilds, 1) << "the list is rebuilt after a failure as after success";
  // The rebuild is counted at the engine's host and not here, so only the new selection of the
  // favorites' matches is left in this record.
  EXPECT_EQ(chost.calls, std::vector<std::string>{"select fav match"});
  // Only the program itself selected: no message about it.
  ui.messages.clear();
  chost.selected = {{"Morvane2.exe", "0", api.current_pid, ""}};
  ui.answers = {6};
  Run(command::kTerminate);
  // The single message is the question; after Yes nothing is ended and no failure is reported.
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(CommandsTest, ExtensionsFileTipsFilterAndDialogCommands) {
  Run(command::kExtensions);
  EXPECT_TRUE(chost.show_extensions);
  EXPECT_TRUE((chost.checked[{2, 3}]));
  EXPECT_EQ(chost.calls, std::vector<std::string>{"repaint lists"});
  // The same command again turns the setting off, so the check mark on the second toolbar has to
  // follow the new value.
  Run(command::kExtensions);
  EXPECT_FALSE((chost.checked[{2, 3}]));
  Run(command::kFileTips);
  EXPECT_TRUE(chost.show_file_tips);
  EXPECT_TRUE((chost.checked[{2, 4}]));
  chost.calls.clear();
  Run(command::kFilterDialog);
  EXPECT_EQ(chost.calls, std::vector<std::string>{"filter dialog"});

  chost.calls.clear();
  chost.filter = {"Known.exe"};
  chost.selected = {{"Known.exe", "0", 100, ""}, {"New.exe", "0", 104, ""}};
  Run(command::kAddToFilter);
  // Known.exe is in the filter already and is skipped. The order matters: the filter is saved and
  // the process list rebuilt before the matches are selected, because a selection made earlier
  // would be lost with the old rows.
  EXPECT_EQ(chost.calls, (std::vector<std::string>{"filter New.exe 104", "save filter", "rebuild",
                                                   "select fav match", "focus process list",
                                                   "reload filter dialog"}));
  // Adding a name also switches the filter on and enables its button; otherwise the new name would
  // have no effect in the list.
  EXPECT_TRUE((chost.checked[{1, 1}]));
  EXPECT_TRUE((chost.enabled[{1, 1}]));
  EXPECT_TRUE(state.file_filter_on);
}

TEST_F(CommandsTest, BrowseForFileRemembersTheLastFolder) {
  // The result comes back as a dialog buffer might hold it, with blanks around the path and NULs
  // after it. Both must be gone from the returned path and from the folder remembered.
  cview.dialog_result = std::string("  C:\\Games\\run.exe  ") + std::string(5, '\0');
  EXPECT_EQ(commands.BrowseForFile("Pick"), "C:\\Games\\run.exe");
  EXPECT_EQ(cview.dialogs.back(), "Pick|C:\\Program Files");
  EXPECT_EQ(commands.LastBrowseFolder(), "C:\\Games\\");
  // The folder is kept with its trailing backslash and is offered again only if it still exists at
  // the next call, so the fake has to know it in exactly this spelling.
  cview.folders.insert("C:\\Games\\");
  cview.dialog_result = "";
  EXPECT_EQ(commands.BrowseForFile("Pick"), "");
  EXPECT_EQ(cview.dialogs.back(), "Pick|C:\\Games\\");
  EXPECT_EQ(commands.LastBrowseFolder(), "C:\\Games\\") << "cancelling keeps the last folder";
  // The folder went away: Program Files again.
  cview.folders.clear();
  commands.BrowseForFile("Pick");
  EXPECT_EQ(cview.dialogs.back(), "Pick|C:\\Program Files");
}

// A browsed file has no running process to copy settings from, so it gets Default priority and all
// four processors, "0123". Its name is stored as "Run.exe" while the path keeps its own spelling.
TEST_F(CommandsTest, BrowseForFavoriteAddsTheChosenFile) {
  Load();
  Exe("C:\\Games\\run.exe");
  cview.dialog_result = "C:\\Games\\run.exe";
  commands.MainToolbarClick(button::kBrowse);
  EXPECT_EQ(cview.dialogs.back(), "Add File To Favorites|C:\\Program Files");
  EXPECT_EQ(fs.Get(ProfilePath(1)),
            kHeaderLine + "Run.exe\t0123\tDefault\tC:\\Games\\run.exe\t\r\n");
  EXPECT_EQ(chost.calls, std::vector<std::string>{"list profiles"});
  EXPECT_TRUE(timer.running);
}

TEST_F(CommandsTest, ProfileMenus) {
  Profile(1, {"A.exe\t0\tHigh\tC:\\a.exe\t"});
  Profile(3, {"B.exe\t0\tHigh\tC:\\b.exe\t"});
  Load();
  // The choice counts from 0, so 2 stands for the third profile.
  cview.menu_choice = 2;
  commands.MainToolbarClick(button::kProfiles);
  EXPECT_EQ(cview.menu_title, "Favorite Profile");
  ASSERT_EQ(cview.menu.size(), 5u);
  EXPECT_TRUE(cview.menu[0].checked);
  EXPECT_EQ(cview.menu[3].caption, "My Favs 4 (Empty)");
  EXPECT_EQ(store.CurrentProfile(), "My Favs 3");
  // A cancelled menu must leave the current profile alone instead of taking -1 as an index.
  cview.menu_choice = -1;
  commands.MainToolbarClick(button::kProfiles);
  EXPECT_EQ(store.CurrentProfile(), "My Favs 3");

  commands.MainToolbarClick(button::kCompanion);
  EXPECT_EQ(chost.calls.back(), "companion menu");
}

TEST_F(CommandsTest, FileFilterButtonReloadsAndRebuilds) {
  Profile(1, {"A.exe\t0\tHigh\tC:\\a.exe\t"});
  // Load() has not been called here: the one favorite found afterwards was read from the profile
  // by the click itself.
  commands.MainToolbarClick(button::kFileFilter);
  EXPECT_EQ(list.ListCount(), 1);
  EXPECT_EQ(chost.calls,
            (std::vector<std::string>{"rebuild", "select fav match", "focus process list"}));
  // While the window is minimized the focus step is left out, but the rebuild and the selection
  // still take place.
  chost.minimized = true;
  chost.calls.clear();
  commands.MainToolbarClick(button::kFileFilter);
  EXPECT_EQ(chost.calls, (std::vector<std::string>{"rebuild", "select fav match"}));
}

}  // namespace
}  // namespace morv::mainwindow
