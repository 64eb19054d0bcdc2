#include "mainwindow/process_list/process_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "favorites/engine.h"
#include "favorites/favorite.h"
#include "filter/filter_list.h"
#include "mainwindow/process_list/select_fav_match.h"
#include "process_panel_fixture.h"

namespace morv::mainwindow::testing {
namespace {

using controls::list::Rect;

class ProcessPanelTest : public ::testing::Test, public PanelFixture {};

TEST_F(ProcessPanelTest, ListsEveryReadableProcessFromPositionThreeWithItsColumns) {
  Add(0, "C:\\ghost.exe");  // id 0 at position 3: never listed
  Add(100, "C:\\Apps\\NOTEPAD.EXE").working_set = 1234567 * 1024ull;
  Add(104, "C:\\Apps\\calc.exe").affinity = 0x5;
  Add(108, "C:\\Apps\\secret.exe").denied_access = 0xFFFFFFFF;  // path unreadable
  Add(112, "C:\\Apps\\tiny.exe").working_set = 0;
  api.At(104).priority = 128;
  api.current_pid = 112;  // the program's own process is listed like any other
  Rebuild();

  EXPECT_EQ(Column(kProcFile), (std::vector<std::string>{"Calc.exe", "Notepad.exe", "Tiny.exe"}));
  EXPECT_EQ(Column(kProcAffinity), (std::vector<std::string>{"02", "0123", "0123"}));
  EXPECT_EQ(Column(kProcPriority), (std::vector<std::string>{"High", "Normal", "Normal"}));
  EXPECT_EQ(Column(kProcPid), (std::vector<std::string>{"104", "100", "112"}));
  EXPECT_EQ(Column(kProcCpu), (std::vector<std::string>{"00", "00", "00"}));
  EXPECT_EQ(Column(kProcMemory), (std::vector<std::string>{"", "1,234,567", ""}));
  for (const std::string& icon : Column(kProcIcon)) EXPECT_NE(icon, "0");
  EXPECT_EQ(panel.Rows().size(), 3u);
  EXPECT_EQ(host.status_draws, 1);
  EXPECT_TRUE(timer.running);
  EXPECT_EQ(api.OpenHandles(), 0);
}

TEST_F(ProcessPanelTest, FilterHidesOnlyWholeNamesIgnoringCaseOrShowsTheFilterIcon) {
  process::cList& filter = host.filter;
  filter.AddItem("notepad.exe", true);
  Add(100, "C:\\Apps\\notepad.exe");
  Add(104, "D:\\Other\\NotePad.EXE");
  Add(108, "C:\\Apps\\pad.exe");  // a substring of a filtered name: listed
  Add(112, "C:\\Apps\\e.exe");
  EXPECT_TRUE(filter.FindItem("pad.exe"));  // cList itself stays a substring search

  host.filter_checked = true;
  Rebuild();
  EXPECT_EQ(Column(kProcFile), (std::vector<std::string>{"E.exe", "Pad.exe"}));

  host.filter_checked = false;
  Rebuild();
  ASSERT_EQ(list().ListCount(), 4);
  EXPECT_EQ(list().List(RowOf(100), kProcIcon), "7");
  EXPECT_EQ(list().List(RowOf(104), kProcIcon), "7");
  EXPECT_NE(list().List(RowOf(108), kProcIcon), "7");
}

TEST_F(ProcessPanelTest, SelectionFollowsTheIdsAcrossRebuildsAndFallsBackToRowZero) {
  Add(100, "C:\\a.exe");
  Add(104, "C:\\b.exe");
  Add(108, "C:\\c.exe");
  Rebuild();
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});  // nothing was selected: row 0
  EXPECT_EQ(host.editor_syncs, 1);

  list().SelectItem(0, false);
  list().SelectItem(RowOf(104), true);
  list().SelectItem(RowOf(108), true);
  panel.HeaderClicked(kProcPid, false);  // sorted by id, descending
  Add(90, "C:\\0first.exe");
  Rebuild();
  EXPECT_EQ(Column(kProcPid), (std::vector<std::string>{"108", "104", "100", "90"}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(host.editor_syncs, 1);

  api.Remove(104);
  api.Remove(108);
  Rebuild();
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(list().List(0, kProcPid), "100");
  EXPECT_EQ(host.editor_syncs, 2);
}

TEST_F(ProcessPanelTest, ThousandProcessesAreAllListedAndRefreshed) {
  for (process::Pid id = 1000; id < 2000; ++id)
    Add(id * 4, "C:\\P\\proc" + std::to_string(id) + ".exe").working_set = id * 1024ull;
  Rebuild();
  ASSERT_EQ(list().ListCount(), 1000);
  EXPECT_EQ(reader.SamplerCount(), 1000u);
  panel.UpdateProcessRows();
  ASSERT_EQ(list().ListCount(), 1000);
  EXPECT_EQ(list().List(999, kProcFile), "Proc1999.exe");
  EXPECT_EQ(list().List(999, kProcMemory), "1,999");
  EXPECT_EQ(api.OpenHandles(), 0);
}

TEST_F(ProcessPanelTest, RefreshKeepsEveryRowOfTheLastRebuildWhateverItsIcon) {
  shell.small_icons["noicon.exe"] = 0;
  shell.generic = false;
  Add(100, "C:\\a.exe");
  Add(104, "C:\\noicon.exe");  // icon handle 0
  Add(108, "C:\\z.exe").working_set = 2048;
  Rebuild();
  ASSERT_EQ(list().List(RowOf(104), kProcIcon), "0");

  api.At(108).working_set = 4096 * 1024;
  const auto reads = api.calls;
  panel.UpdateProcessRows();
  ASSERT_EQ(list().ListCount(), 3);
  EXPECT_EQ(list().List(RowOf(108), kProcMemory), "4,096");
  // Paths, affinities and priorities are not read again by a refresh.
  EXPECT_EQ(api.calls.module_file_name, reads.module_file_name);
  EXPECT_EQ(api.calls.get_affinity, reads.get_affinity);
  EXPECT_EQ(api.calls.get_priority, reads.get_priority);
  EXPECT_EQ(host.status_draws, 1);  // a refresh does not redraw the strip
}

TEST_F(ProcessPanelTest, RefreshKeepsTheSelectionAndTheSort) {
  Add(100, "C:\\a.exe").working_set = 1024;
  Add(104, "C:\\b.exe").working_set = 3072;
  Add(108, "C:\\c.exe").working_set = 2048;
  panel.HeaderClicked(kProcMemory, false);
  Rebuild();
  list().SelectItem(0, false);
  list().SelectItem(RowOf(108), true);
  api.At(100).working_set = 9 * 1024;
  panel.UpdateProcessRows();
  EXPECT_EQ(Column(kProcPid), (std::vector<std::string>{"100", "104", "108"}));
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

// The affinity column shows the compact form and sorts by the CPUs named,
// both ways, from a header click and across rebuilds.
TEST_F(ProcessPanelTest, AffinityColumnShowsRangesAndSortsByCpus) {
  api.processors = 15;
  pa.ReadSystemFacts();
  Add(100, "C:\\a.exe").affinity = 0x7FFF;
  Add(104, "C:\\b.exe").affinity = 0x4;
  Add(108, "C:\\c.exe").affinity = 0x3;
  Add(112, "C:\\d.exe").affinity = 0x700F;
  Add(116, "C:\\e.exe").affinity = 0x1;
  Rebuild();
  EXPECT_EQ(list().List(RowOf(100), kProcAffinity), "0-14");
  list().SelectItem(0, false);
  list().SelectItem(RowOf(112), true);
  panel.HeaderClicked(kProcAffinity, true);
  EXPECT_EQ(Column(kProcAffinity), (std::vector<std::string>{"0", "01", "2", "0-3,12-14", "0-14"}));
  EXPECT_TRUE(list().Column(kProcAffinity).sort_column);
  EXPECT_EQ(list().SortColumn(), kProcAffinity);
  EXPECT_EQ(SelectedRows(), std::vector<int>{3});
  panel.HeaderClicked(kProcAffinity, false);
  Rebuild();
  EXPECT_EQ(Column(kProcAffinity), (std::vector<std::string>{"0-14", "0-3,12-14", "2", "01", "0"}));
  EXPECT_FALSE(list().Column(kProcAffinity).ascending);
  // Another column takes the sort back to the list's own order.
  panel.HeaderClicked(kProcPid, true);
  Rebuild();
  EXPECT_EQ(Column(kProcPid), (std::vector<std::string>{"100", "104", "108", "112", "116"}));
  EXPECT_FALSE(list().Column(kProcAffinity).sort_column);
}

// The stable tick clears and re-adds every row; the list repaints only the
// rows that look different, and after a scroll all of them. Either way
// the surface is the picture a full repaint gives.
TEST_F(ProcessPanelTest, StableRefreshRepaintsOnlyTheRowsThatChanged) {
  for (int i = 0; i < 30; ++i)
    Add(static_cast<process::Pid>(100 + 4 * i), "C:\\P\\p" + std::to_string(i) + ".exe")
        .working_set = 1024ull * (i + 1);
  Rebuild();
  const Rect lr = ctl.ListRect();
  // The refresh, then the deferred repaint when one is pending (a scroll
  // between two ticks schedules one; the refresh itself paints at once).
  bool scheduled = false;
  auto repaint_when_due = [&] {
    if (list_host.running.count(controls::list::timers::kRepaint) != 0)
      ctl.OnTimer(controls::list::timers::kRepaint);
  };
  auto tick = [&] {
    repaint_when_due();  // what came before the tick is on the canvas
    canvas.ClearLog();
    list_host.log.clear();
    Refresh();
    scheduled = list_host.running.count(controls::list::timers::kRepaint) != 0;
    repaint_when_due();
  };
  auto full = [&] {
    return std::find(canvas.invalidated.begin(), canvas.invalidated.end(), lr.Grown(1)) !=
           canvas.invalidated.end();
  };
  auto same_as_full_repaint = [&] {
    const std::vector<uint32_t> now = canvas.Pixels();
    ctl.ForgetPainted();
    ctl.ReDraw();
    return canvas.Pixels() == now;
  };

  tick();
  EXPECT_EQ(canvas.calls, 0);  // nothing changed: nothing drawn
  EXPECT_FALSE(scheduled);     // and no repaint left for later

  api.At(108).working_set = 9000 * 1024;  // one memory cell
  tick();
  ASSERT_EQ(canvas.clips.size(), 1u);
  EXPECT_EQ(canvas.clips[0].t, lr.t + 17 * (RowOf(108) - list().TopIndex()));
  EXPECT_EQ(canvas.texts.size(), 6u);
  EXPECT_FALSE(full());
  EXPECT_FALSE(scheduled);
  EXPECT_TRUE(same_as_full_repaint());

  list().SetTopIndex(5);  // scrolled between two ticks, repainted 10 ms later
  canvas.ClearLog();
  repaint_when_due();
  EXPECT_TRUE(full());
  tick();
  EXPECT_EQ(canvas.calls, 0);
  EXPECT_FALSE(scheduled);
  EXPECT_EQ(list().TopIndex(), 5);
  EXPECT_TRUE(same_as_full_repaint());

  canvas.ClearLog();
  Rebuild();  // a rebuild repaints everything
  EXPECT_TRUE(full());
}

TEST_F(ProcessPanelTest, PathsAreResolvedOncePerProcessLife) {
  Add(100, "C:\\a.exe").creation = 1;
  Add(104, "C:\\b.exe").creation = 2;
  Rebuild();
  const int names = api.calls.module_file_name;
  Rebuild();
  EXPECT_EQ(api.calls.module_file_name, names);
  api.Remove(104);
  Add(104, "C:\\reused.exe").creation = 3;  // the id comes back for another program
  Rebuild();
  EXPECT_EQ(api.calls.module_file_name, names + 1);
  EXPECT_NE(RowOf(104), -1);
  EXPECT_EQ(list().List(RowOf(104), kProcFile), "Reused.exe");
}

TEST_F(ProcessPanelTest, WithTheSnapshotAStableTickOpensNothingAndARebuildOneHandlePerRow) {
  UseSnapshot();
  Add(100, "C:\\a.exe").creation = 11;
  Add(104, "C:\\b.exe").creation = 12;
  Add(108, "C:\\c.exe").creation = 13;
  api.At(104).working_set = 5000 * 1024;
  Rebuild();
  ASSERT_EQ(list().ListCount(), 3);

  // Stable ticks: CPU and memory from the tick's snapshot, no process opened.
  int opens = api.calls.open_process;
  api.At(104).working_set = 6000 * 1024;
  api.At(104).user += 5000000;  // half a second of CPU
  sys.counter += 10000000;      // in one second, on 4 CPUs: 12.5 %
  Refresh();
  EXPECT_EQ(api.calls.open_process, opens);
  EXPECT_EQ(list().List(RowOf(104), kProcMemory), "6,000");
  EXPECT_EQ(list().List(RowOf(104), kProcCpu), "13");

  // A change: only the new process is opened, once for its path and once
  // for its affinity and priority; the others keep what was read.
  Add(112, "C:\\d.exe").creation = 14;
  api.At(112).priority = 64;
  opens = api.calls.open_process;
  const int paths = api.calls.module_file_name;
  Rebuild();
  ASSERT_EQ(list().ListCount(), 4);
  EXPECT_EQ(api.calls.module_file_name, paths + 1);
  EXPECT_EQ(api.calls.open_process, opens + 2);
  EXPECT_EQ(list().List(RowOf(112), kProcPriority), "Low");
  EXPECT_EQ(api.OpenHandles(), 0);

  // An id used again by another program is that program, read afresh.
  api.Remove(104);
  Add(104, "C:\\e.exe").creation = 15;
  api.At(104).affinity = 0x2;
  opens = api.calls.open_process;
  Rebuild();
  EXPECT_EQ(api.calls.open_process, opens + 2);
  EXPECT_EQ(list().List(RowOf(104), kProcFile), "E.exe");
  EXPECT_EQ(list().List(RowOf(104), kProcAffinity), "1");
}

// The rows' affinity and priority after changes: the program's own writes
// (the editor's apply, the engine's passes: ProcessAccess's SetAffinity
// and SetPriority) show at the next rebuild with an open of the written
// processes only; what another program changed shows after ReadAllAgain
// ("File List Refresh"); without the snapshot every rebuild reads all.
TEST_F(ProcessPanelTest, RebuildsReadAgainWhatTheProgramChangedAndAllAfterReadAllAgain) {
  UseSnapshot();
  for (process::Pid id = 100; id < 120; id += 4)
    Add(id, "C:\\p" + std::to_string(id) + ".exe").creation = id;
  Rebuild();
  const auto opens_of_rebuild = [&] {
    const int before = api.calls.open_process;
    Rebuild();
    return api.calls.open_process - before;
  };
  EXPECT_EQ(opens_of_rebuild(), 0);

  pa.SetAffinity(104, process::AffinityMask{0x1});
  pa.SetPriority(108, process::priority::kHigh);
  pa.SetPriority(108, process::priority::kHigh);  // no write: it has it already
  EXPECT_EQ(opens_of_rebuild(), 2);
  EXPECT_EQ(list().List(RowOf(104), kProcAffinity), "0");
  EXPECT_EQ(list().List(RowOf(108), kProcPriority), "High");
  EXPECT_EQ(opens_of_rebuild(), 0);

  // A refused write is read again too: the row shows what the process has.
  api.At(112).refuse_set_priority = true;
  pa.SetPriority(112, process::priority::kLow);
  EXPECT_EQ(opens_of_rebuild(), 1);
  EXPECT_EQ(list().List(RowOf(112), kProcPriority), "Normal");

  // Another program's change: unseen until every process is read again.
  api.At(100).priority = process::priority::kBelow;
  EXPECT_EQ(opens_of_rebuild(), 0);
  EXPECT_EQ(list().List(RowOf(100), kProcPriority), "Normal");
  panel.ReadAllAgain();
  EXPECT_EQ(opens_of_rebuild(), 5);
  EXPECT_EQ(list().List(RowOf(100), kProcPriority), "Below");

  // More writes than the journal names: everything is read again.
  for (size_t i = 0; i <= process::ProcessAccess::kSettingsJournal; ++i)
    pa.SetAffinity(116, process::AffinityMask{i % 2 == 0 ? 0x3u : 0x5u});
  api.At(100).priority = process::priority::kNormal;
  EXPECT_EQ(opens_of_rebuild(), 5);
  EXPECT_EQ(list().List(RowOf(100), kProcPriority), "Normal");
  EXPECT_EQ(list().List(RowOf(116), kProcAffinity), "01");

  // Without a snapshot there is no creation time to know a process by.
  pa.AttachSnapshot(nullptr);
  const int reads = api.calls.get_priority;
  Rebuild();
  EXPECT_EQ(api.calls.get_priority, reads + 5);
  EXPECT_EQ(api.OpenHandles(), 0);
}

// The engine's pass as the program joins it: a favorite's process it
// changed shows its new settings in the rebuild the pass makes.
TEST_F(ProcessPanelTest, TheEnginesChangesShowInItsRebuild) {
  struct PanelEngineHost : morv::testing::FakeEngineHost {
    ProcessPanel* panel = nullptr;
    void RebuildProcessList() override { panel->RebuildProcessList(); }
  } engine_host;
  engine_host.panel = &panel;
  const std::vector<favorites::Favorite> favs = {
      *favorites::ParseFavoriteLine("Fav.exe\t1\tBelow\tC:\\fav.exe\t")};
  favorites::AutoSetEngine engine(pa, favs, engine_host, timer, pointer_held);
  UseSnapshot();
  Add(100, "C:\\other.exe").creation = 1;
  Add(104, "C:\\fav.exe").creation = 2;
  Rebuild();
  EXPECT_EQ(list().List(RowOf(104), kProcAffinity), "0123");
  engine.AutoSetOn = true;
  engine.ProcTimer();
  EXPECT_EQ(list().List(RowOf(104), kProcAffinity), "1");
  EXPECT_EQ(list().List(RowOf(104), kProcPriority), "Below");
  EXPECT_EQ(list().List(RowOf(100), kProcAffinity), "0123");

  // A new process: the pass opens it for its path and the favorite's
  // process once for its settings; the rebuild shares the path the pass
  // read and opens the new process once more for its settings.
  Add(108, "C:\\new.exe").creation = 3;
  const int opens = api.calls.open_process;
  engine.ProcTimer();
  EXPECT_EQ(api.calls.open_process, opens + 3);
  EXPECT_EQ(list().List(RowOf(108), kProcFile), "New.exe");
  EXPECT_EQ(api.OpenHandles(), 0);
}

TEST_F(ProcessPanelTest, IconsAreSharedByFileNameAndReadOnce) {
  shell.small_icons["bare.exe"] = 0;
  shell.generic = false;
  Add(100, "C:\\One\\tool.exe");
  Add(104, "D:\\Two\\TOOL.exe");
  Add(108, "C:\\bare.exe");
  Rebuild();
  EXPECT_EQ(list().List(RowOf(100), kProcIcon), list().List(RowOf(104), kProcIcon));
  EXPECT_EQ(shell.extracts, 2);
  Rebuild();
  EXPECT_EQ(shell.extracts, 2);  // the file without an icon is not asked again
  icons.ClearIconCache();
  table.DestroyRetired();
  EXPECT_TRUE(shell.live.empty());
}

// The start's first rows show the names the system lists, without one open
// of a process; the paths and settings come after the window is shown, a
// few processes at a time, then a rebuild from them (a process whose path
// cannot be read leaves the list, as at any rebuild; a file name the path
// spells otherwise replaces the listed one), then the icons not cached
// yet. Later rebuilds read everything at once again.
TEST_F(ProcessPanelTest, TheFirstRowsShowListedNamesAndTheRestComesAfterTheFirstPaint) {
  UseSnapshot();
  Add(100, "C:\\One\\tool.exe").creation = 1;
  Add(104, "C:\\Two\\other.exe").creation = 2;
  Add(108, "C:\\Two\\third.exe").creation = 3;
  Add(112, "C:\\Two\\hidden.exe").creation = 4;
  api.At(112).module_hidden = true;
  api.has_query_full_name = false;   // its path cannot be read
  names.names[108] = "THIRD~1.EXE";  // the system lists a short name
  panel.DeferDetails();
  Rebuild();
  EXPECT_EQ(api.calls.open_process, 0);
  EXPECT_EQ(names.lists, 1);
  EXPECT_EQ(Column(kProcFile),
            (std::vector<std::string>{"Hidden.exe", "Other.exe", "Third~1.exe", "Tool.exe"}));
  for (int c : {kProcAffinity, kProcPriority})
    for (const std::string& cell : Column(c)) EXPECT_EQ(cell, "") << c;
  EXPECT_EQ(list().List(RowOf(104), kProcPid), "104");
  EXPECT_TRUE(panel.PathsPending());
  list().SelectItem(0, false);
  list().SelectItem(RowOf(104), true);
  list().SelectItem(RowOf(112), true);
  EXPECT_TRUE(panel.SelectedProcesses().empty()) << "no path to offer a command yet";

  EXPECT_TRUE(panel.LoadPending(2));
  EXPECT_TRUE(panel.PathsPending()) << "rows unchanged until every path is read";
  ASSERT_EQ(panel.SelectedProcesses().size(), 1u) << "the rows read so far: 100 and 104";
  EXPECT_EQ(panel.SelectedProcesses()[0].path, "C:\\Two\\other.exe");
  EXPECT_EQ(shell.extracts, 0);
  EXPECT_TRUE(panel.LoadPending(2));  // the paths are done; the icons come next
  EXPECT_FALSE(panel.PathsPending());
  EXPECT_EQ(names.lists, 1);
  EXPECT_EQ(Column(kProcFile), (std::vector<std::string>{"Other.exe", "Third.exe", "Tool.exe"}));
  EXPECT_EQ(list().List(RowOf(104), kProcAffinity), "0123");
  EXPECT_EQ(list().List(RowOf(104), kProcPriority), "Normal");
  EXPECT_EQ(SelectedRows(), (std::vector<int>{RowOf(104)})) << "the selection stays";
  EXPECT_EQ(shell.extracts, 0);
  while (panel.LoadPending(2)) {
  }
  for (const std::string& icon : Column(kProcIcon)) EXPECT_NE(icon, "0");
  const int extracts = shell.extracts;
  const int opens = api.calls.open_process;
  Add(116, "C:\\Two\\fourth.exe").creation = 5;
  Rebuild();
  EXPECT_EQ(shell.extracts, extracts + 1) << "no longer deferred";
  EXPECT_NE(list().List(RowOf(116), kProcIcon), "0");
  EXPECT_EQ(names.lists, 1) << "only the names-first rebuild asks for names";
  EXPECT_GT(api.calls.open_process, opens);
}

// A profile load clears the icon table while the rows still show its icons
// (a failed save reloads the profile with no process change): they stay
// alive until the rows are read again, and the next tick reads them again.
TEST_F(ProcessPanelTest, RowsNeverShowAnIconTheTableDestroyed) {
  Add(100, "C:\\One\\tool.exe");
  Add(104, "C:\\Two\\other.exe");
  Rebuild();
  auto alive = [&](const std::string& cell) {
    return shell.live.count(static_cast<IconHandle>(std::stoull(cell))) == 1;
  };
  const std::vector<std::string> before = Column(kProcIcon);
  table.ClearIconCache();  // as the profile load does
  for (const std::string& icon : before) EXPECT_TRUE(alive(icon)) << icon;
  Refresh();  // the next stable tick
  const std::vector<std::string> after = Column(kProcIcon);
  ASSERT_EQ(after.size(), 2u);
  for (const std::string& icon : after) EXPECT_TRUE(alive(icon)) << icon;
  for (const std::string& icon : before) EXPECT_FALSE(alive(icon)) << "retired once shown nowhere";
}

// The list draws no column of the program's own: the CPU bar comes from the
// panel, 29 pixels for 50 % in the 60-pixel column, none for 0 %.
TEST_F(ProcessPanelTest, TheCpuBarIsThePanelsDrawingInTheList) {
  Add(100, "C:\\One\\tool.exe");
  Add(104, "C:\\Two\\other.exe");
  Rebuild();
  list().SetList(0, kProcCpu, "50");
  list().SetList(1, kProcCpu, "0");
  canvas.ClearLog();
  ctl.ReDraw();
  const int left = list().Column(kProcCpu).left;
  const int row0 = 20 + 1, row1 = 20 + 17 + 1;
  const controls::Color bar = controls::BlendColor(0xC0C0FF, 0x8080FF, 1, 16);
  EXPECT_EQ(canvas.At(left, row0), bar);
  EXPECT_EQ(canvas.At(left + 28, row0), bar);
  EXPECT_NE(canvas.At(left + 29, row0), bar);
  EXPECT_NE(canvas.At(left, row1), bar);
}

TEST_F(ProcessPanelTest, LetterKeysSelectEveryRowStartingWithTheLetter) {
  process::Pid id = 100;
  for (const char* name : {"alpha.exe", "Nano.exe", "beta.exe", "notepad.exe", "zeta.exe"})
    Add(id += 4, std::string("C:\\") + name);
  Rebuild();
  struct Case {
    int key;
    std::vector<std::string> selected;
  };
  const Case cases[] = {{'N', {"Nano.exe", "Notepad.exe"}}, {'Z', {"Zeta.exe"}}, {'Q', {}}};
  for (const Case& c : cases) {
    panel.KeyClicked(c.key);
    std::vector<std::string> names;
    for (int r : SelectedRows()) names.push_back(list().List(r, kProcFile));
    EXPECT_EQ(names, c.selected) << static_cast<char>(c.key);
    EXPECT_FALSE(pointer_held.IsSet());
  }
  panel.KeyClicked('A');
  const std::vector<int> before = SelectedRows();
  panel.KeyClicked('1');  // not a letter: nothing changes
  EXPECT_EQ(SelectedRows(), before);
}

TEST_F(ProcessPanelTest, TypeAheadScrollsTheFirstMatchToTheTop) {
  for (int i = 0; i < 40; ++i)
    Add(static_cast<process::Pid>(1000 + 4 * i),
        std::string("C:\\") + (i < 30 ? "a" : "n") + std::to_string(i) + ".exe");
  Rebuild();
  ASSERT_GT(list().ListCount() - ctl.VisibleRows(), 0);
  panel.KeyClicked('N');
  const int first = SelectedRows().front();
  EXPECT_EQ(list().TopIndex(), std::min(first, list().ListCount() - ctl.VisibleRows()));
}

TEST_F(ProcessPanelTest, RowTipTitles) {
  struct Case {
    const char* file;
    std::string caption;
    std::string title;
  };
  const Case cases[] = {
      {"Explorer.exe", "Program Manager", "Windows Explorer"},
      {"explorer.exe", "Desktop", "Desktop"},  // only the exact name
      {"Game.exe", "Level 1\r\nloading", "Level 1"},
      {"Game.exe", "", "Game.exe"},
      {"Game.exe", "\r\nrest", "Game.exe"},
      {"Edit.exe", std::string(64, 't'), std::string(64, 't')},
      {"Edit.exe", std::string(70, 't'), std::string(64, 't') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(RowTipTitle(c.file, c.caption), c.title) << c.file;
}

TEST_F(ProcessPanelTest, RowTipShowsPathAndUpTimeOnlyWhileFileTipsAreOn) {
  Add(100, "C:\\Windows\\Explorer.exe");
  Rebuild();
  panel.MouseTip(0);
  EXPECT_TRUE(host.tips.empty());

  panel.show_file_tips = true;
  panel.MouseTip(0);
  ASSERT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(host.tips[0].second, "Windows Explorer");
  EXPECT_EQ(host.tips[0].first.rfind("C:\\Windows\\Explorer.exe\r\nUpTime: ", 0), 0u);
  panel.MouseTip(0);  // the same row: nothing new
  EXPECT_EQ(host.tips.size(), 1u);
  const int hides = host.hides;
  panel.MouseTip(-1);
  EXPECT_EQ(host.hides, hides + 1);
  EXPECT_EQ(panel.last_tip_row, -1);
  panel.MouseTip(-1);
  EXPECT_EQ(host.hides, hides + 1);
}

TEST_F(ProcessPanelTest, ColumnWidthsFromTheStoredList) {
  SetColW(ctl, "100,50,40,30,20,25,");
  std::vector<int> widths;
  for (int c = 0; c < 6; ++c) widths.push_back(list().Column(c).header_width);
  EXPECT_EQ(widths, (std::vector<int>{100, 50, 40, 30, 20, 25}));
  SetColW(ctl, "");  // nothing changes
  EXPECT_EQ(list().Column(0).header_width, 100);
  SetColW(ctl, "90,45.7,33");  // no final comma: the last width is lost
  EXPECT_EQ(list().Column(0).header_width, 90);
  EXPECT_EQ(list().Column(1).header_width, 46);  // rounded, as the stored list reads
  EXPECT_EQ(list().Column(2).header_width, 40);
  EXPECT_FALSE(list().Locked());
}

TEST(ProcessPanelFormat, CellTexts) {
  EXPECT_EQ(FormatCpuCell(0), "00");
  EXPECT_EQ(FormatCpuCell(7.4), "07");
  EXPECT_EQ(FormatCpuCell(99.6), "100");
  EXPECT_EQ(FormatMemoryCell("0"), "");
  EXPECT_EQ(FormatMemoryCell(""), "");
  EXPECT_EQ(FormatMemoryCell("999"), "999");
  EXPECT_EQ(FormatMemoryCell("1000"), "1,000");
  EXPECT_EQ(FormatMemoryCell("24508"), "24,508");
  EXPECT_EQ(FormatMemoryCell("100000"), "100,000");
  EXPECT_EQ(FormatMemoryCell("123456789"), "123,456,789");
  EXPECT_EQ(FormatMemoryCell("12x"), "");
}

// The selection is read from the panel's records, whatever the cells show.
TEST_F(ProcessPanelTest, TheSelectionComesFromTheRecordsNotTheCells) {
  Add(100, "C:\\Tools\\app.exe");
  Add(104, "C:\\Tools\\bee.exe");
  Rebuild();
  for (int i = 0; i < list().ListCount(); ++i) list().SelectItem(i, false);
  list().SelectItem(RowOf(104), true);
  const int row = RowOf(104);
  list().SetList(row, kProcPid, "999");  // a cell no record holds
  list().SetList(row, kProcAffinity, "7");
  const std::vector<ProcessRow> selected = panel.SelectedProcesses();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].pid, 104u);
  EXPECT_EQ(selected[0].name, "Bee.exe");
  EXPECT_EQ(selected[0].path, "C:\\Tools\\bee.exe");
  EXPECT_EQ(selected[0].affinity, list().List(RowOf(100), kProcAffinity));
}

TEST_F(ProcessPanelTest, SelectFavMatchSelectsTheFavoritesOfTheSelectedProcesses) {
  Add(100, "C:\\Tools\\app.exe");
  Add(104, "D:\\Other\\app.exe");
  Add(108, "C:\\Games\\game.exe");
  Rebuild();
  // The records and the list that shows them; the paths come from the
  // records, not from the list's cells.
  std::vector<favorites::Favorite> records;
  controls::ListModel favs;
  favs.SetColumnCount(6);
  favs.SetColumnMaxSeen(5);
  auto add = [&](const favorites::Favorite& f) {
    records.push_back(f);
    favs.AddItem(f.name + "\t\t\tnot the path");
  };
  for (int i = 0; i < 8; ++i)
    add({"X" + std::to_string(i), "0", "Normal", "C:\\x" + std::to_string(i) + ".exe", ""});
  add({"App.exe", "01", "High", "c:\\TOOLS\\App.exe", ""});    // row 8
  add({"Game.exe", "01", "High", "C:\\Games\\game.exe", ""});  // row 9
  favs.SetTopIndex(3);
  for (int i = 0; i < list().ListCount(); ++i)
    list().SelectItem(i, list().List(i, kProcPid) != "108");
  SelectFavMatch(panel.SelectedProcesses(), {records, favs});
  std::vector<int> sel;
  for (int i = 0; i < favs.ListCount(); ++i)
    if (favs.Selected(i)) sel.push_back(i);
  EXPECT_EQ(sel, std::vector<int>{8});  // the other folder's app.exe is no favorite
  EXPECT_EQ(favs.TopIndex(), 8);
}

}  // namespace
}  // namespace morv::mainwindow::testing
