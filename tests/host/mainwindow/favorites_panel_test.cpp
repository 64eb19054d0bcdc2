/*
 * Checks the favorites list from its option rules up to the files it writes. The first tests drive
 * a bare options model and free helper functions. The later ones go through a fixture whose fake
 * file system, host, view and message box record what the panel does to them. A typical one writes
 * profile files, calls Load, selects rows by name, sends clicks, keys or menu commands to the
 * panel, and then compares the file's bytes and the recorded calls. Order matters there: profiles
 * have to exist before Load, and rows have to be selected before a command acts on them.
 */
#include "mainwindow/favorites/favorites_panel.h"

#include <gtest/gtest.h>

#include "favorites_fixture.h"
#include "mainwindow/process_list/icon_cache.h"

namespace morv::mainwindow {
namespace {

using favorites_testing::FavoritesFixture;
using favorites_testing::kApp;
using favorites_testing::kHeaderLine;

// Fields are split by tabs: name, CPUs, priority, path, parameter. The line end is left out here,
// so the tests append "\r\n" when they compare a whole file. An empty parameter still keeps the
// tab before it, as in kBeta.
const std::string kAlpha = "Alpha.exe\t01\tHigh\tC:\\Apps\\alpha.exe\t-fast";
const std::string kBeta = "Beta.exe\t23\tNormal\tC:\\Apps\\beta.exe\t";
const std::string kGamma = "Gamma.exe\t0123\tDefault\tC:\\Games\\gamma.exe\t";

// ------------------------------------------------------------ options model

TEST(FavOptionsModelTest, CheckBoxRulesAndApplyEnabling) {
  // Each case: the clicks in order (box, value after the click; box -1 is an
  // option button), then the boxes 0..8 as "x"/"." and whether Apply is on.
  struct Click {
    int box;
    // For a CPU box or "No Set", 1 means checked and 0 unchecked. With box -1 it is the number of
    // the option button instead, so {-1, 5} picks priority option 5.
    int value;
  };
  struct Case {
    const char* name;
    std::vector<Click> clicks;
    const char* boxes;
    bool apply;
  } cases[] = {
      {"fresh", {}, "........x", false},
      {"a CPU clears No Set", {{1, 1}}, ".x.......", true},
      {"last CPU off checks No Set", {{1, 1}, {1, 0}}, "........x", false},
      {"No Set on clears the CPUs",
       {{0, 1}, {2, 1}, {FavOptionsModel::kNoSetBox, 1}},
       "........x",
       false},
      {"No Set off with no CPU stays on", {{FavOptionsModel::kNoSetBox, 0}}, "........x", false},
      {"a disabled CPU cannot be checked", {{5, 1}}, "........x", false},
      {"priority alone enables Apply", {{-1, 5}}, "........x", true},
      {"priority No Set again disables", {{-1, 5}, {-1, 7}}, "........x", false},
  };
  for (const Case& c : cases) {
    // The argument is the highest CPU index, not a count: 3 gives CPUs 0 to 3, which is why box 5
    // is a disabled one in the table.
    FavOptionsModel m(3);
    for (const Click& k : c.clicks) {
      if (k.box < 0)
        m.OptionClicked(k.value);
      else
        m.CheckClicked(k.box, k.value == 1);
    }
    // Nine characters result: CPU boxes 0 to 7, then "No Set" as the last. ".x......." therefore
    // reads as CPU 1 checked and "No Set" cleared.
    std::string boxes;
    for (int i = 0; i < 8; ++i) boxes += m.Checked(i) ? 'x' : '.';
    boxes += m.Checked(FavOptionsModel::kNoSetBox) ? 'x' : '.';
    EXPECT_EQ(boxes, c.boxes) << c.name;
    EXPECT_EQ(m.ApplyEnabled(), c.apply) << c.name;
  }
}

// Several favorites may be selected at once, so the panel opens on their combined CPUs: "01" and
// "23" give "0123". Apply is on at once because a CPU is checked, without a click.
TEST(FavOptionsModelTest, OpeningChecksTheUnionOfTheSelectedAffinities) {
  FavOptionsModel m(3);
  m.OpenFor({"01", "23"});
  EXPECT_EQ(m.AffinityText(), "0123");
  EXPECT_FALSE(m.Checked(FavOptionsModel::kNoSetBox));
  EXPECT_TRUE(m.ApplyEnabled());
  // Digits beyond MaxCpuIndex are not offered.
  FavOptionsModel two(1);
  // Index 1 is the highest here, so CPU 3 has no box to check. Nothing remains of the selection
  // and the model falls back to "No Set", the same state as a fresh panel.
  two.OpenFor({"3"});
  EXPECT_EQ(two.AffinityText(), "");
  EXPECT_TRUE(two.Checked(FavOptionsModel::kNoSetBox));
  EXPECT_FALSE(two.BoxEnabled(2));
  // The hover look only while Apply is enabled.
  two.SetApplyHot(true);
  // Apply is disabled at this point, so the request to look hot has to be dropped rather than
  // stored and shown.
  EXPECT_FALSE(two.ApplyHot());
}

// ApplyTo takes a favorite's current affinity and priority and replaces just the halves that were
// chosen. Starting from "01" and "Normal", CPUs 1 and 2 with option 1 give "12" and "High". No CPU
// keeps "01", and option 7 keeps "Normal".
TEST(FavOptionsModelTest, TheThreeApplyCombinations) {
  struct Case {
    std::vector<int> cpus;  // empty: "No Set"
    int option;
    const char* affinity;
    const char* priority;
  } cases[] = {
      {{1, 2}, 1, "12", "High"},  // both chosen
      {{}, 5, "01", "Low"},       // priority only
      {{3}, 7, "3", "Normal"},    // affinity only
      {{}, 6, "01", "Default"},   // "Default" is stored as such
  };
  for (const Case& c : cases) {
    FavOptionsModel m(3);
    for (int cpu : c.cpus) m.CheckClicked(cpu, true);
    m.OptionClicked(c.option);
    const auto s = m.ApplyTo({"01", "Normal"});
    EXPECT_EQ(s.affinity, c.affinity);
    EXPECT_EQ(s.priority, c.priority);
  }
}

// Beyond eight CPUs every CPU has a box; a favorite's text keeps its bytes
// until its CPUs change, and its CPUs past the machine's are told.
TEST(FavOptionsModelTest, ManyCpusAndTextsKeptUntilTheirCpusChange) {
  // Fifteen CPUs, 0 to 14, so there are fifteen boxes and index 15 is the first one past the end.
  FavOptionsModel m(14);
  EXPECT_EQ(m.Boxes(), 15);
  EXPECT_TRUE(m.BoxEnabled(14));
  EXPECT_FALSE(m.BoxEnabled(15));
  m.OpenFor({"0-3,12-14"});
  for (int i = 0; i < 15; ++i) EXPECT_EQ(m.Checked(i), i < 4 || i >= 12) << i;
  EXPECT_EQ(m.AffinityText(), "0-3,12-14");
  EXPECT_EQ(m.MissingCpus(), 0u);
  // This click is what makes the model write the text anew from the boxes. CPU 12 leaves the range
  // 12-14, so the second part becomes 13-14.
  m.CheckClicked(12, false);
  EXPECT_EQ(m.AffinityText(), "0-3,13-14");

  const struct {
    int max_cpu;
    const char* affinity;     // the favorite's text
    std::vector<int> clicks;  // CPU boxes flipped after opening
    const char* want;         // after "Apply" with priority "Low"
    // One bit per CPU index: CPUs 20 to 23 are bits 20 to 23, which is 0xF00000. Zero means the
    // machine has all the CPUs that the text names.
    process::CpuSet missing;
  } cases[] = {
      {3, "3210", {}, "3210", 0},  // digits in any order stay
      {3, "abc", {}, "abc", 0},    // as old copies read it: CPU 0
      {3, "3210", {3}, "012", 0},
      {15, "0-3,20-23", {}, "0-3,20-23", 0xF00000},  // from a larger machine
      {15, "0-3,20-23", {4}, "01234", 0xF00000},     // the boxes now decide
      {14, "0-14", {0}, "1-14", 0},
      {14, "0", {10}, "0,10", 0},
      {31, "31-31", {}, "31-31", 0},
  };
  // The clicks flip boxes relative to what opening checked. For "3210" with CPU 3 flipped off,
  // CPUs 0 to 2 remain and the text is rebuilt as "012". Without a flip the stored text must come
  // back byte for byte, even though the priority changes in the same Apply.
  for (const auto& c : cases) {
    FavOptionsModel o(c.max_cpu);
    o.OpenFor({c.affinity});
    EXPECT_EQ(o.MissingCpus(), c.missing) << c.affinity;
    for (int cpu : c.clicks) o.CheckClicked(cpu, !o.Checked(cpu));
    o.OptionClicked(5);
    EXPECT_EQ(o.ApplyTo({c.affinity, "Normal"}).affinity, c.want) << c.affinity;
    EXPECT_EQ(o.ApplyTo({c.affinity, "Normal"}).priority, "Low") << c.affinity;
  }
}

TEST(FavoritesPanelGeometry, PanelPlacementAndStripTiles) {
  struct Case {
    Point pointer;
    Point want;
  } cases[] = {
      {{10, 20}, {10, 20}},
      {{800, 20}, {878 - 161, 20}},
      {{10, 400}, {10, 431 - 182}},
      {{900, 500}, {878 - 161, 431 - 182}},
  };
  // The panel opens at the pointer unless it would stick out of the window, and then it is pushed
  // back to the edge. A pointer at x 800 with a 161 wide panel would end at 961, past 878, so x
  // becomes 717. Each axis is limited by itself.
  for (const Case& c : cases) {
    const Point p = PlaceOptionsPanel(c.pointer, {161, 182}, {878, 431});
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
  }
  // A window lower than the panel: its top stays at 0.
  EXPECT_EQ(PlaceOptionsPanel({5, 50}, {161, 182}, {878, 100}).y, 0);
  // Tiles are 16 pixels wide and numbered 0 to 9. Pixel 15 is still tile 0, 16 begins tile 1, and
  // positions off either end count as the nearest tile.
  EXPECT_EQ(TileAt(0), 0);
  EXPECT_EQ(TileAt(15), 0);
  EXPECT_EQ(TileAt(16), 1);
  EXPECT_EQ(TileAt(159), 9);
  EXPECT_EQ(TileAt(400), 9);
  EXPECT_EQ(TileAt(-3), 0);
}

// The outcome and the message flag are separate. A wrong extension is refused with a message,
// while a path without any dot is refused silently. The dot is looked for in the whole path, so
// the folder "a.b" makes "C:\\a.b\\prog" count as a wrong extension.
TEST(FavoritesPanelNames, ExtensionsAndParameters) {
  struct Case {
    const char* path;
    bool ok;
    bool message;
  } cases[] = {
      {"C:\\a\\b.exe", true, false},  {"C:\\a\\B.SCR", true, false},
      {"C:\\a\\b.txt", false, true},  {"C:\\a\\b.exe.lnk", false, true},
      {"C:\\a\\noext", false, false}, {"", false, false},
      {"C:\\a.b\\prog", false, true},
  };
  for (const Case& c : cases) {
    bool message = false;
    EXPECT_EQ(IsExeOrScrName(c.path, &message), c.ok) << c.path;
    EXPECT_EQ(message, c.message) << c.path;
  }
  // Tabs separate the fields and line ends separate the favorites in a profile file, so a
  // parameter that kept them would break the line it is saved in.
  EXPECT_EQ(CleanParameter("-a\t-b\r\n-c"), "-a-b-c");
  // The second argument is the number of boxes: with 8 there is room for "CPU 2", with 16 the
  // caption is the bare number.
  EXPECT_EQ(CpuBoxCaption(2, 8), "CPU 2");
  EXPECT_EQ(CpuBoxCaption(12, 16), "12");
  EXPECT_EQ(CpuBoxCaption(FavOptionsModel::kNoSetBox, 32), "No Set");
}

// --------------------------------------------------------------- the panel

// The pop-up menus' item ids and what they mean, both ways: the copy and
// move sub-menus' entries for profiles 1..5, and a profile menu's items.
TEST(FavoritesMenus, ItemIdsMapToTheirProfilesAndBack) {
  // The index starts at 0 and the profile number at 1, so index 0 stands for "My Favs 1". A result
  // of 0 is free to mean "not this kind of command".
  for (int index = 0; index < favorites::kProfileCount; ++index) {
    EXPECT_EQ(FavMenuCopyProfile(FavMenuCopyCommand(index)), index + 1);
    EXPECT_EQ(FavMenuMoveProfile(FavMenuMoveCommand(index)), index + 1);
    EXPECT_EQ(FavMenuMoveProfile(FavMenuCopyCommand(index)), 0) << "a copy is never a move";
    EXPECT_EQ(FavMenuCopyProfile(FavMenuMoveCommand(index)), 0);
  }
  // An item id is its base plus the profile number, so base + 1 to base + 5 are the valid ones.
  // The base itself and base + 6 are the nearest values outside and must map to nothing.
  for (int command : {0, kFavMenuChange, kFavMenuRemove, kFavMenuCopyBase, kFavMenuCopyBase + 6,
                      kFavMenuMoveBase, kFavMenuMoveBase + 6, -1}) {
    EXPECT_EQ(FavMenuCopyProfile(command), 0) << command;
    EXPECT_EQ(FavMenuMoveProfile(command), 0) << command;
  }
  const struct {
    int item;
    size_t entries;
    int choice;
  } picks[] = {{0, 5, -1}, {1, 5, 0}, {5, 5, 4}, {6, 5, -1}, {-3, 5, -1}, {1, 0, -1}};
  // Menu items count from 1 and the choice from 0. Item 5 of 5 gives 4, while 0, negative items
  // and items past the entries give -1.
  for (const auto& p : picks) EXPECT_EQ(ProfileMenuChoice(p.item, p.entries), p.choice) << p.item;
}

// What the list showed at its last repaint: the selected rows' count.
struct PaintedSelection : controls::ListModelView {
  // The list is borrowed, not owned. The constructor registers this object as the list's view and
  // the destructor takes it off again, so it must be destroyed before the list is.
  controls::ListModel& list;
  int selected_at_last_paint = -1;
  explicit PaintedSelection(controls::ListModel& l) : list(l) { list.SetView(this); }
  ~PaintedSelection() override { list.SetView(nullptr); }
  void ReDraw() override { selected_at_last_paint = list.SelectedCount(); }
  // Both kinds of row repaint are treated as an immediate full one, so the recorded count is that
  // of the last request, whichever form it took.
  void RepaintRows() override { ReDraw(); }
  void ScheduleRowsRepaint() override { ReDraw(); }
  int VisibleRows() const override { return 20; }
};

TEST_F(FavoritesFixture, OptionsPanelApplyWritesOnlyWhatWasChosen) {
  Profile(1, {kAlpha, kBeta, kGamma});
  PaintedSelection painted(list);
  Load();
  Select({"Alpha.exe", "Beta.exe", "Gamma.exe"});
  // Set before the click, because the panel opens later where the pointer was at that click and
  // not where it is when the menu command arrives.
  view.pointer = {800, 400};
  panel.ListClick(2);  // records where the pointer was
  panel.MenuCommand(kFavMenuChange);
  EXPECT_TRUE(view.panel_visible);
  EXPECT_EQ(view.opened_at.x, 878 - 161);
  EXPECT_EQ(view.opened_at.y, 431 - 182);
  EXPECT_TRUE(host.watch_running);
  // The union of "01", "23" and "0123". Choosing "No Set" below clears these boxes, so that each
  // favorite keeps its own CPUs in the file.
  EXPECT_EQ(view.shown.AffinityText(), "0123");
  // "No Set" for the affinity, "Low" for the priority.
  panel.CheckClicked(FavOptionsModel::kNoSetBox, true);
  panel.OptionClicked(5);
  panel.ApplyClicked();
  EXPECT_EQ(fs.Get(ProfilePath(1)), kHeaderLine +
                                        "Alpha.exe\t01\tLow\tC:\\Apps\\alpha.exe\t-fast\r\n" +
                                        "Beta.exe\t23\tLow\tC:\\Apps\\beta.exe\t\r\n" +
                                        "Gamma.exe\t0123\tLow\tC:\\Games\\gamma.exe\t\r\n");
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Alpha.exe", "Beta.exe", "Gamma.exe"}));
  // The save reloads the list, so a selection restored after the last repaint would be right in
  // the model yet missing on the screen. Comparing with the painted count catches that order.
  EXPECT_EQ(painted.selected_at_last_paint, 3) << "the selection kept is the selection drawn";
  EXPECT_FALSE(view.panel_visible);
  EXPECT_FALSE(host.watch_running);
  EXPECT_TRUE(host.engine_running);
  EXPECT_EQ(host.resets, 1);
  // Closing put the panel back to "No Set" / "No Set".
  EXPECT_TRUE(view.shown.Checked(FavOptionsModel::kNoSetBox));
  EXPECT_EQ(view.shown.SelectedPriorityOption(), 7);
  EXPECT_FALSE(view.shown.ApplyEnabled());
}

TEST_F(FavoritesFixture, OptionsPanelNamesTheCpusTheMachineLacks) {
  Profile(1, {"Wide.exe\t0-3,20-23\tHigh\tC:\\Apps\\wide.exe\t", kAlpha});
  Load();
  // Indexes 0 to 15 exist, so Alpha's "01" fits and brings no note, while Wide's 20-23 lie past
  // the end and are named in one.
  host.max_cpu = 15;
  Select({"Alpha.exe"});
  panel.OpenOptionsPanel();
  EXPECT_TRUE(view.notes.empty());
  panel.PicFavOpts_Close();
  Select({"Wide.exe"});
  panel.OpenOptionsPanel();
  EXPECT_EQ(view.notes, std::vector<std::string>{"CPUs not available here: 20-23"});
  // The boxes can show just CPUs 0 to 3, yet this is only the view of the selection. The stored
  // text with 20-23 has to survive the Apply that follows.
  EXPECT_EQ(view.shown.AffinityText(), "0123");
  // Only the priority changed: the text stays as the file has it.
  panel.OptionClicked(5);
  panel.ApplyClicked();
  EXPECT_NE(fs.Get(ProfilePath(1)).find("Wide.exe\t0-3,20-23\tLow\t"), std::string::npos)
      << fs.Get(ProfilePath(1));
}

TEST_F(FavoritesFixture, PanelWatchClosesOnAClickOutsideOnly) {
  Profile(1, {kAlpha});
  Load();
  Select({"Alpha.exe"});
  panel.OpenOptionsPanel();
  // Leaves a pending change in the panel, so the file comparison at the end can tell closing from
  // applying.
  panel.CheckClicked(2, true);
  view.pointer_inside = true;
  view.buttons_down = true;
  panel.WatchTick();
  EXPECT_TRUE(view.panel_visible) << "a click inside the panel is the panel's";
  // Outside but with no button down: moving the pointer away is not enough to close the panel.
  // Both conditions are needed, as the next tick shows.
  view.pointer_inside = false;
  view.buttons_down = false;
  panel.WatchTick();
  EXPECT_TRUE(view.panel_visible);
  view.buttons_down = true;
  panel.WatchTick();
  EXPECT_FALSE(view.panel_visible);
  EXPECT_FALSE(host.watch_running);
  EXPECT_EQ(fs.Get(ProfilePath(1)), kHeaderLine + kAlpha + "\r\n") << "closing applies nothing";
  // A hidden panel stops its watch.
  host.watch_running = true;
  panel.WatchTick();
  EXPECT_FALSE(host.watch_running);
}

// The name column is rewritten with a capital first letter and the rest small, so "NEW.EXE" shows
// as "New.exe", while the path keeps the spelling it was given. Duplicates are found by path
// without regard to case, and refusing one must not touch the file at all, hence the check on the
// write count.
TEST_F(FavoritesFixture, AddFavTakesAllCpusAndDefaultAndRefusesDuplicatesInAnyCase) {
  Profile(1, {kAlpha});
  Load();
  Exe("C:\\Tools\\NEW.EXE");
  panel.AddFav("C:\\Tools\\NEW.EXE");
  EXPECT_EQ(fs.Get(ProfilePath(1)),
            kHeaderLine + kAlpha + "\r\n" + "New.exe\t0123\tDefault\tC:\\Tools\\NEW.EXE\t\r\n");
  EXPECT_EQ(host.cached_icons, std::vector<std::string>{"C:\\Tools\\NEW.EXE"});
  EXPECT_TRUE(host.engine_running);
  const std::string before = fs.Get(ProfilePath(1));
  const int writes = fs.replaces;
  Exe("c:\\apps\\ALPHA.exe");
  panel.AddFav("c:\\apps\\ALPHA.exe");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            "Morvane - Info|The file ALPHA.exe at the selected path\r\nis already in your "
            "favorites list!|0");
  EXPECT_EQ(fs.Get(ProfilePath(1)), before);
  EXPECT_EQ(fs.replaces, writes);
  EXPECT_EQ(list.ListCount(), 2);
  // On a machine of fifteen CPUs a new favorite gets all fifteen.
  host.max_cpu = 14;
  Exe("C:\\Tools\\wide.exe");
  panel.AddFav("C:\\Tools\\wide.exe");
  EXPECT_NE(fs.Get(ProfilePath(1)).find("Wide.exe\t0-14\tDefault\tC:\\Tools\\wide.exe\t\r\n"),
            std::string::npos)
      << fs.Get(ProfilePath(1));
}

TEST_F(FavoritesFixture, AddFavRefusals) {
  Load();
  struct Case {
    const char* path;
    bool exists;
    // The total since the start of the test, not per case. It stays at 1 because only the first
    // case adds a message.
    size_t messages;
  } cases[] = {
      {"C:\\Tools\\readme.txt", true, 1},  // the extension message
      {"C:\\Tools\\gone.exe", false, 1},   // a missing file: silently
      {"C:\\Tools\\noext", true, 1},       // no ".": silently
      {"", false, 1},                      // a cancelled dialog
  };
  for (const Case& c : cases) {
    if (c.exists) Exe(c.path);
    panel.AddFav(c.path);
    EXPECT_EQ(ui.messages.size(), c.messages) << c.path;
  }
  EXPECT_EQ(ui.messages[0],
            "Morvane - Info|Files must have an extension of \".Exe\" or \".Scr\"|0");
  EXPECT_EQ(list.ListCount(), 0);
  // A refused file must not leave an empty profile behind: no file is created when nothing was
  // added.
  EXPECT_FALSE(fs.Has(ProfilePath(1)));
}

TEST_F(FavoritesFixture, FileDropsAndLetterKeys) {
  Load();
  Exe("C:\\Tools\\drop.scr");
  panel.FileDropped("C:\\Tools\\drop.scr");
  EXPECT_EQ(Column(favorites::kFavName), std::vector<std::string>{"Drop.scr"});
  Exe("C:\\Tools\\dash.exe");
  panel.AddFav("C:\\Tools\\dash.exe");
  // A letter key selects all favorites whose name begins with it, so both "D" names are selected.
  // A letter without a match clears the selection, while a digit leaves it alone.
  panel.ListKey(68);  // "D"
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Dash.exe", "Drop.scr"}));
  panel.ListKey(49);  // "1" changes nothing
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Dash.exe", "Drop.scr"}));
  panel.ListKey(90);  // "Z": nothing starts with it
  EXPECT_TRUE(SelectedNames().empty());
  EXPECT_FALSE(pointer_held.IsSet());
}

TEST_F(FavoritesFixture, FailedSaveTellsTheUserAndShowsWhatTheFileHolds) {
  Profile(1, {kAlpha});
  Load();
  Exe("C:\\Tools\\new.exe");
  // From here on writes fail, so the new favorite never reaches the file. The list must then go
  // back to what is stored, Alpha alone, and be unlocked again even on this path.
  fs.fail_writes = true;
  panel.AddFav("C:\\Tools\\new.exe");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            "Morvane - Info|The favorites could not be saved to the file My Favs 1.\r\nThe list "
            "shows the favorites as the file holds them.|0");
  EXPECT_EQ(Column(favorites::kFavName), std::vector<std::string>{"Alpha.exe"});
  EXPECT_FALSE(list.Locked());
}

TEST_F(FavoritesFixture, ParameterEditorEscapeAndUnchangedEnterWriteNothing) {
  Profile(1, {kAlpha, kBeta});
  Load();
  Select({"Alpha.exe"});
  // Button 4 is the middle one and opens the parameter editor for the selected favorite, filled
  // with its stored parameter.
  panel.ListClick(4);
  ASSERT_TRUE(view.editor_visible);
  EXPECT_EQ(view.editor_text, "-fast");
  panel.EditorEscape();
  EXPECT_FALSE(view.editor_visible);
  panel.ListClick(4);
  panel.EditorFocusLost();
  EXPECT_FALSE(view.editor_visible);
  panel.ListClick(4);
  // Enter with the same text counts as no change, so the write count stays 0 and the selection
  // stays without a save and reload.
  panel.EditorEnter("-fast");
  EXPECT_EQ(fs.replaces, 0);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Alpha.exe"});
  EXPECT_TRUE(host.engine_running);
  EXPECT_EQ(view.focus_list, 1);
  // Enter after Escape does nothing.
  panel.EditorEnter("-slow");
  EXPECT_EQ(fs.replaces, 0);
}

TEST_F(FavoritesFixture, ParameterEditorEnterWritesCleansAndReselectsByPath) {
  Profile(1, {kAlpha, kBeta, kGamma});
  Load();
  Select({"Beta.exe"});
  ASSERT_EQ(Row("Beta.exe"), 1);
  panel.ListClick(4);
  // Alpha's file goes away meanwhile: the reload after the save drops it,
  // and row 1 becomes Gamma.
  fs.RemoveFile("C:\\Apps\\alpha.exe");
  // The tab and the line end are removed before saving, so the field becomes "-w1". Alpha is gone
  // from the saved file as well as from the list, and Beta moves up to row 0. A selection kept by
  // row number would now be on Gamma.
  panel.EditorEnter("-w\t1\r\n");
  EXPECT_EQ(fs.Get(ProfilePath(1)),
            kHeaderLine + "Beta.exe\t23\tNormal\tC:\\Apps\\beta.exe\t-w1\r\n" + kGamma + "\r\n");
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Beta.exe"})
      << "the edited favorite stays selected, not whatever landed at its old row";
  EXPECT_EQ(host.resets, 1);
  EXPECT_FALSE(list.Locked());
  EXPECT_TRUE(host.engine_running);
}

TEST_F(FavoritesFixture, MiddleClickNeedsExactlyOneFavorite) {
  Profile(1, {kAlpha, kBeta});
  Load();
  Select({"Alpha.exe", "Beta.exe"});
  panel.ListClick(4);
  EXPECT_FALSE(view.editor_visible);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "File Parameter|Please select one file to change file parameter.|0");
  // Released elsewhere than over the list: nothing.
  view.over_list = false;
  panel.ListClick(4);
  panel.ListClick(2);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(view.menus, 0);
}

TEST_F(FavoritesFixture, ProfileSwitchClosesTheEditorsAndTakesTheNameFromTheIndex) {
  Profile(1, {kAlpha});
  Profile(3, {kBeta});
  Load();
  Select({"Alpha.exe"});
  panel.ListClick(4);
  panel.OpenOptionsPanel();
  host.auto_set = true;
  // A hotkey picks profile 3 while the editor and the panel are open.
  panel.MnuFavPick_Click(2);
  EXPECT_EQ(store.CurrentProfile(), "My Favs 3");
  EXPECT_EQ(Column(favorites::kFavName), std::vector<std::string>{"Beta.exe"});
  EXPECT_FALSE(view.editor_visible);
  EXPECT_FALSE(view.panel_visible);
  EXPECT_EQ(host.set_favs, 1);
  EXPECT_EQ(host.rebuilds, 1);
  EXPECT_EQ(host.fav_matches, 1);
  EXPECT_EQ(host.redraws, 1);
  EXPECT_TRUE(host.engine_running);
  // The Enter that follows belongs to the closed editor: it writes nothing.
  list.SelectItem(0, true);
  panel.EditorEnter("-x");
  EXPECT_EQ(fs.Get(ProfilePath(3)), kHeaderLine + kBeta + "\r\n");
  EXPECT_EQ(fs.Get(ProfilePath(1)), kHeaderLine + kAlpha + "\r\n");
  // Picking the profile already shown does nothing.
  panel.MnuFavPick_Click(2);
  // Index 7 is beyond the five profiles and is ignored. The rebuild count stays at 1 after both
  // calls.
  panel.MnuFavPick_Click(7);
  EXPECT_EQ(host.rebuilds, 1);
  // The menu's entries: "(Empty)" marks, the current one checked.
  const auto entries = panel.ProfileMenuEntries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].caption, "My Favs 1");
  EXPECT_EQ(entries[1].caption, "My Favs 2 (Empty)");
  EXPECT_TRUE(entries[2].checked);
  EXPECT_FALSE(entries[0].checked);
}

TEST_F(FavoritesFixture, EnterChecksTheRowStillHoldsItsFavorite) {
  Profile(1, {kAlpha, kBeta});
  Load();
  Select({"Alpha.exe"});
  panel.ListClick(4);
  // The list was sorted the other way round meanwhile: row 0 is Beta now.
  panel.SetSortState(0, false);
  panel.SortFavs();
  panel.EditorEnter("-changed");
  EXPECT_EQ(fs.replaces, 0);
  EXPECT_FALSE(view.editor_visible);
}

TEST_F(FavoritesFixture, CopyMenuNeverOffersTheCurrentProfile) {
  Profile(1, {kAlpha});
  Profile(4, {kBeta});
  Load(4);
  Select({"Beta.exe"});
  // The fake menu answers with profile 4, whose entry is disabled because it is the one shown. The
  // command has to be refused by the panel too, not just by the menu.
  view.menu_choice = kFavMenuCopyBase + 4;
  panel.ListClick(2);
  ASSERT_EQ(view.copy_entries.size(), 5u);
  const char* captions[] = {"My Favs 1", "My Favs 2 (Empty)", "My Favs 3 (Empty)", "My Favs 4",
                            "My Favs 5 (Empty)"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(view.copy_entries[static_cast<size_t>(i)].caption, captions[i]);
    EXPECT_EQ(view.copy_entries[static_cast<size_t>(i)].enabled, i != 3);
    EXPECT_EQ(view.move_entries[static_cast<size_t>(i)].enabled, i != 3);
  }
  EXPECT_EQ(fs.replaces, 0) << "the current profile chosen anyway changes nothing";
  // Nothing selected: no menu.
  Select({});
  panel.ListClick(2);
  EXPECT_EQ(view.menus, 1);
}

TEST_F(FavoritesFixture, CopyAndMoveCompareThePathFieldWhole) {
  // Profile 2 holds a favorite whose parameter names alpha.exe's path.
  Profile(1, {kAlpha, kBeta});
  Profile(2, {"Tool.exe\t0\tHigh\tC:\\Apps\\tool.exe\t/watch C:\\Apps\\alpha.exe"});
  Load();
  Select({"Alpha.exe"});
  // A move appends the line to the target and then drops it from the source. If the search for
  // duplicates matched any part of a line, Tool's parameter would pass for Alpha, and the favorite
  // would be left out of profile 2.
  panel.MenuCommand(kFavMenuMoveBase + 2);
  EXPECT_EQ(fs.Get(ProfilePath(2)),
            kHeaderLine + "Tool.exe\t0\tHigh\tC:\\Apps\\tool.exe\t/watch C:\\Apps\\alpha.exe\r\n" +
                kAlpha + "\r\n");
  EXPECT_EQ(fs.Get(ProfilePath(1)), kHeaderLine + kBeta + "\r\n");
  // The target's path in another letter case is the same favorite: not
  // copied twice.
  Profile(3, {"BETA.EXE\t1\tLow\tc:\\apps\\BETA.exe\t"});
  Select({"Beta.exe"});
  panel.MenuCommand(kFavMenuCopyBase + 3);
  EXPECT_EQ(fs.Get(ProfilePath(3)), kHeaderLine + "BETA.EXE\t1\tLow\tc:\\apps\\BETA.exe\t\r\n");
}

TEST_F(FavoritesFixture, RemoveSelected) {
  Profile(1, {kAlpha, kBeta});
  Load();
  panel.RemoveSelected();
  EXPECT_EQ(ui.messages.back(), "Morvane - Info|Please select one or more favorites to remove!|0");
  Select({"Beta.exe"});
  // 7 is the Windows answer for No and 6 the one for Yes. Each answer is queued before the call
  // that asks the question.
  ui.answers = {7};
  panel.RemoveSelected();
  EXPECT_EQ(ui.messages.back(), "Morvane - Info|Remove selected items from favorites?|4");
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_FALSE(list.Locked()) << "No leaves the list usable and repainting";
  // A cached icon for Beta, so that the removal has a bitmap to delete together with the
  // favorite's line.
  fs.Put(std::string(kApp) + "Cache\\beta.exe.bmp", "BM");
  ui.answers = {6};
  panel.MenuCommand(kFavMenuRemove);
  EXPECT_EQ(fs.Get(ProfilePath(1)), kHeaderLine + kAlpha + "\r\n");
  EXPECT_FALSE(fs.Has(std::string(kApp) + "Cache\\beta.exe.bmp"));
  EXPECT_EQ(host.resets, 1);
  EXPECT_FALSE(list.Locked());
  EXPECT_TRUE(host.engine_running);
  // Removing the last one deletes the file.
  Select({"Alpha.exe"});
  ui.answers = {6};
  panel.RemoveSelected();
  EXPECT_FALSE(fs.Has(ProfilePath(1)));
}

TEST_F(FavoritesFixture, AProfileSwitchDuringTheRemoveQuestionRemovesNothingElsewhere) {
  Profile(1, {kAlpha});
  Profile(2, {kBeta, kGamma});
  Load();
  Select({"Alpha.exe"});
  // A hotkey picks profile 2 while the question is open; the process list's
  // selection then selects Beta there.
  ui.during_message = [this] {
    // Runs while the question is still waiting for its answer. When Yes arrives, the selected row
    // is Beta of profile 2, not the Alpha that was asked about, so the panel must notice the
    // change and drop the removal.
    panel.MnuFavPick_Click(1);
    Select({"Beta.exe"});
  };
  ui.answers = {6};
  panel.RemoveSelected();
  EXPECT_EQ(fs.Get(ProfilePath(2)), kHeaderLine + kBeta + "\r\n" + kGamma + "\r\n");
  EXPECT_EQ(fs.Get(ProfilePath(1)), kHeaderLine + kAlpha + "\r\n");
  EXPECT_FALSE(list.Locked());
  EXPECT_TRUE(host.engine_running);
}

TEST_F(FavoritesFixture, LaunchStartsTheFavoritesOwnFileByItsFullPath) {
  Profile(1, {kAlpha, kBeta});
  Load();
  Select({"Alpha.exe"});
  panel.ListDblClick(1);
  ASSERT_EQ(view.launches.size(), 1u);
  // The fake view records path, parameter and working folder. The folder is the path up to and
  // including its last backslash.
  EXPECT_EQ(view.launches[0], "C:\\Apps\\alpha.exe|-fast|C:\\Apps\\");
  EXPECT_EQ(host.closed_dialogs, 1);
  EXPECT_TRUE(host.engine_running);
  EXPECT_FALSE(list.Locked());
  // "LaunchFav" 0, another button, or a file that has gone: nothing.
  host.launch_fav = false;
  panel.ListDblClick(1);
  host.launch_fav = true;
  panel.ListDblClick(2);
  fs.RemoveFile("C:\\Apps\\beta.exe");
  Select({"Beta.exe"});
  panel.ListDblClick(1);
  EXPECT_EQ(view.launches.size(), 1u);
}

TEST_F(FavoritesFixture, IconStripWritesBitmapsOnlyInsideTheCache) {
  // The names become bitmap file names, and these two would lead out of the cache: one climbs up
  // two folders, the other names a drive. Both are valid list rows, so the test can select them
  // together with Alpha.
  Profile(1, {kAlpha, "..\\..\\evil.exe\t0\tHigh\tC:\\Apps\\evil.exe\t",
              "C:x.exe\t0\tHigh\tC:\\Apps\\x.exe\t"});
  Load();
  Select({"Alpha.exe", "..\\..\\evil.exe", "C:x.exe"});
  panel.OpenOptionsPanel();
  // Pixel 53 lies in tile 3, since 53 / 16 is 3. The click then takes the tile last moved over, so
  // StripMove has to come before StripClicked.
  panel.StripMove(3 * 16 + 5);
  panel.StripClicked();
  const std::string cache = std::string(kApp) + "Cache\\";
  EXPECT_EQ(fs.Get(cache + "Alpha.exe.bmp"), EncodeIconBitmap(std::vector<uint32_t>(256, 0x301)));
  EXPECT_EQ(fs.ListFiles(cache, ".bmp"), std::vector<std::string>{"Alpha.exe.bmp"});
  EXPECT_FALSE(fs.Has(std::string(kApp) + "evil.exe.bmp"));
  for (const std::string& w : fs.written) EXPECT_EQ(w.find(".."), std::string::npos) << w;
  EXPECT_FALSE(view.panel_visible);
  EXPECT_TRUE(host.engine_running);
  EXPECT_EQ(host.resets, 1);
  Select({"Alpha.exe"});
  // Tile 9 is the last one and works differently: the icon is read from the favorite's own program
  // file, and it replaces the bitmap written before.
  panel.StripMove(9 * 16);
  panel.StripClicked();
  EXPECT_EQ(host.icons_read, std::vector<std::string>{"C:\\Apps\\alpha.exe"});
  EXPECT_EQ(fs.Get(cache + "Alpha.exe.bmp"),
            EncodeIconBitmap(std::vector<uint32_t>(256, 0xABCDEF)));
  // The path builder itself returns no path for such names, including one with a forward slash, so
  // a caller has nothing to write to.
  EXPECT_EQ(favorites::IconBitmapPath("C:\\Morv\\Cache\\", ".."), std::nullopt);
  EXPECT_EQ(favorites::IconBitmapPath("C:\\Morv\\Cache\\", "a/b.exe"), std::nullopt);
}

TEST_F(FavoritesFixture, HeaderClickKeepsTheSortState) {
  Profile(1, {kAlpha, kBeta, kGamma});
  Load();
  // Column 2 is the priority and false means descending. The order is by text, not by rank:
  // Normal, High, Default, and it still holds after another Load.
  panel.ListHeaderClick(2, false);
  EXPECT_EQ(panel.FavColSort(), 2);
  EXPECT_FALSE(panel.FavSortDir());
  Load();
  EXPECT_EQ(Column(favorites::kFavPriority),
            (std::vector<std::string>{"Normal", "High", "Default"}));
}

}  // namespace
}  // namespace morv::mainwindow
