// The file filter: its file read and written as the names stand, and the
// dialog's decisions (adding, refusing, removing, icons, the toolbar toggle).
#include <gtest/gtest.h>

#include "fake_engine.h"
#include "fake_file_system.h"
#include "filter/filter_dialog.h"
#include "filter/filter_list.h"

namespace morv::filter {
namespace {

// The trailing backslash is part of the value, because the tests form the list's path by appending
// "FileFilter" straight to it.
constexpr char kApp[] = "C:\\Morv\\";

using morv::testing::FakeTimer0;

// Hands out a new handle on each call, 101 first, and keeps it in live until DestroyIcon takes it
// out. What stays in live is therefore what the dialog still has to destroy. Only bitmap loads are
// noted in loaded; a default icon shows up in live alone.
struct FakeIcons : favorites::IconSource {
  int next = 100;
  std::vector<std::string> loaded;
  std::vector<favorites::IconHandle> live;
  favorites::IconHandle IconFromBitmapFile(const std::string& path) override {
    loaded.push_back(path);
    live.push_back(++next);
    return next;
  }
  favorites::IconHandle DefaultIcon() override {
    live.push_back(++next);
    return next;
  }
  void DestroyIcon(favorites::IconHandle h) override {
    for (size_t i = 0; i < live.size(); ++i) {
      if (live[i] == h) {
        live.erase(live.begin() + static_cast<long>(i));
        return;
      }
    }
    // Reached only when no live handle matched. ADD_FAILURE marks the running test as failed but
    // lets it go on, so the later expectations still report.
    ADD_FAILURE() << "icon destroyed twice or never made: " << h;
  }
};

// Keeps the last toggle state and counts the calls. The count is needed because enabled and
// checked start out false: only toggles == 0 tells "never called" from "called with false, false".
struct FakeHost : FilterHost {
  bool enabled = false, checked = false;
  int toggles = 0, resets = 0;
  std::vector<std::string> cached;
  void SetFilterToggle(bool e, bool c) override {
    enabled = e;
    checked = c;
    ++toggles;
  }
  void ResetProcessCount() override { ++resets; }
  void CacheFilterIcon(const std::string& path) override { cached.push_back(path); }
};

// Records what the dialog would show. The count text holds just the latest value, while messages
// and tiles pile up until a test clears them.
struct FakeView : FilterDialogView {
  std::string count;
  std::vector<std::string> messages;
  std::vector<std::pair<int, std::string>> tiles;
  void SetCountText(const std::string& t) override { count = t; }
  void ShowMessage(const std::string& t) override { messages.push_back(t); }
  void SaveTileBitmap(int tile, const std::string& path) override { tiles.emplace_back(tile, path); }
};

// The text has five lines: two padded names, an empty line, one of blanks only, and a clean name.
// Three entries must remain, since a line that trims to nothing is no name, and the order is
// alphabetical although Notepad.exe comes first in the file.
TEST(FilterListTest, FileWithBlankAndPaddedLinesLoadsTrimmedAndSorted) {
  testing::FakeFileSystem fs;
  fs.Put(std::string(kApp) + "FileFilter",
         "  Notepad.exe  \r\n\r\n   \r\nCalc.exe\r\nIexplore.exe   \r\n");
  process::cList list;
  ASSERT_TRUE(LoadFilterList(fs, kApp, list));
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "Calc.exe");
  EXPECT_EQ(list.List(1), "Iexplore.exe");
  EXPECT_EQ(list.List(2), "Notepad.exe");
  // Added with the search text rebuilt: the process list's look-up sees them.
  EXPECT_TRUE(list.FindItem("notepad.exe"));
}

TEST(FilterListTest, MissingFileLoadsNothingAndSaysSo) {
  testing::FakeFileSystem fs;
  process::cList list;
  EXPECT_FALSE(LoadFilterList(fs, kApp, list));
  EXPECT_EQ(list.ListCount(), 0);
  // A file whose check fails otherwise (a long program folder, access
  // denied) is read, not taken for an absent one.
  fs.Put(std::string(kApp) + "FileFilter", "Calc.exe\r\n");
  // The list is used again after the failed load, which left it empty, so the count of 1 below
  // comes from this second load alone.
  fs.unanswered = {std::string(kApp) + "FileFilter"};
  EXPECT_TRUE(LoadFilterList(fs, kApp, list));
  EXPECT_EQ(list.ListCount(), 1);
}

// A comma or a quote mark is an ordinary character in a name here. If saving or loading treated
// either as a separator or as quoting, the list read back would differ in count or in text.
TEST(FilterListTest, NamesWithCommasAndQuotesSurviveTheirRoundTrip) {
  testing::FakeFileSystem fs;
  FakeTimer0 timer;
  process::cList list;
  const std::vector<std::string> names = {"A,b.exe", "\"quoted\".exe", "x \"y\", z.exe",
                                          "Plain.exe"};
  for (const auto& n : names) list.AddItem(n, true);
  ASSERT_TRUE(SaveFilterList(fs, kApp, list, timer));
  process::cList back;
  ASSERT_TRUE(LoadFilterList(fs, kApp, back));
  ASSERT_EQ(back.ListCount(), list.ListCount());
  // Compares by index, so the round trip has to keep the order as well as the names.
  for (int i = 0; i < list.ListCount(); ++i) EXPECT_EQ(back.List(i), list.List(i));
}

TEST(FilterListTest, SaveWritesSortedCrLfLinesAtomicallyWithTheEngineStopped) {
  testing::FakeFileSystem fs;
  FakeTimer0 timer;
  process::cList list;
  list.AddItem("Notepad.exe", true);
  list.AddItem("Iexplore.exe", true);
  ASSERT_TRUE(SaveFilterList(fs, kApp, list, timer));
  EXPECT_EQ(fs.Get(std::string(kApp) + "FileFilter"), "Iexplore.exe\r\nNotepad.exe\r\n");
  EXPECT_EQ(fs.replaces, 1);  // one atomic replace, never a truncate-then-write
  // Saving pauses the engine's timer exactly once and starts it again with its 500 ms interval. A
  // missing start would leave the engine standing still after a save.
  EXPECT_EQ(timer.stops, 1);
  EXPECT_EQ(timer.starts, 1);
  EXPECT_EQ(timer.last_ms, 500u);
}

// The list in memory holds a different name from the file, so even a partly finished replacement
// would show in the comparison with the old text.
TEST(FilterListTest, FailedSaveLeavesTheOldFileWhole) {
  testing::FakeFileSystem fs;
  FakeTimer0 timer;
  fs.Put(std::string(kApp) + "FileFilter", "Old.exe\r\n");
  fs.fail_writes = true;
  process::cList list;
  list.AddItem("New.exe", true);
  EXPECT_FALSE(SaveFilterList(fs, kApp, list, timer));
  EXPECT_EQ(fs.Get(std::string(kApp) + "FileFilter"), "Old.exe\r\n");
  EXPECT_EQ(timer.starts, 1);  // the engine runs again all the same
}

// The refused names would pass a plain substring search: "pad.exe" is the tail of a listed name,
// "exe calc" joins the end of one name to the start of the other, and the empty string is found in
// anything.
TEST(FilterListTest, FilteredNameIsTheWholeNameWithoutRegardToCase) {
  process::cList list;
  list.AddItem("Notepad.exe", true);
  list.AddItem("Calc.exe", true);
  struct Case {
    const char* name;
    bool filtered;
  } cases[] = {{"notepad.exe", true}, {"NOTEPAD.EXE", true}, {"pad.exe", false},
               {"exe calc", false},   {"calc.exe", true},    {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsFilteredName(list, c.name), c.filtered) << c.name;
}

// The part after the last dot decides, in any letter case: "a.exe.bak" counts as .bak and is
// wrong. A path with no dot, the empty one included, gets its own result, because AddFilter stays
// silent for it and shows a message for a wrong extension.
TEST(FilterDialogTest, ExtensionCheck) {
  struct Case {
    const char* path;
    ExtensionCheck want;
  } cases[] = {
      {"", ExtensionCheck::kNoDot},           {"C:\\noext", ExtensionCheck::kNoDot},
      {"C:\\a.EXE", ExtensionCheck::kProgram}, {"C:\\a.Scr", ExtensionCheck::kProgram},
      {"C:\\a.txt", ExtensionCheck::kWrong},   {"C:\\a.exe.bak", ExtensionCheck::kWrong},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckExtension(c.path), c.want) << c.path;
}

// The picker keeps the requested y while it fits. At y 20 in a height of 300 it does; at 200 it
// would run over the end and is moved up until its lower edge meets 300. Rows are 16 high, so
// offset 15 is still row 0, 16 is row 1, and 145 / 16 gives row 9.
TEST(FilterDialogTest, PickerStaysInsideTheList) {
  EXPECT_EQ(PickerPlacement(10, 20, 300).y, 20);
  EXPECT_EQ(PickerPlacement(10, 200, 300).y, 300 - kPickerHeight);
  EXPECT_EQ(PickerPlacement(10, 200, 300).x, 10);
  EXPECT_EQ(PickerRowAt(0), 0);
  EXPECT_EQ(PickerRowAt(15), 0);
  EXPECT_EQ(PickerRowAt(16), 1);
  EXPECT_EQ(PickerRowAt(145), 9);
}

// Builds a dialog over fakes, with the real lists behind it. The dialog is declared last because
// its constructor takes the members above it: they are built before it and destroyed after it.
class FilterDialogFixture : public ::testing::Test {
 protected:
  FilterDialogFixture()
      : folders(favorites::Folders::ForAppDir(kApp)),
        dialog(fs, folders, list, rows, icons, timer, host) {
    rows.SetColumnCount(1);
    dialog.SetView(&view);
    // The first two files differ in folder and letter case but share a name, which is what the
    // duplicate test needs.
    fs.Put("C:\\Windows\\NOTEPAD.EXE", "MZ");
    fs.Put("D:\\Other\\notepad.exe", "MZ");
    fs.Put("C:\\Windows\\calc.exe", "MZ");
  }
  std::string FilterFile() const { return fs.Get(std::string(kApp) + "FileFilter"); }

  testing::FakeFileSystem fs;
  favorites::Folders folders;
  process::cList list;
  controls::ListModel rows;
  FakeIcons icons;
  FakeTimer0 timer;
  FakeHost host;
  FakeView view;
  FilterDialog dialog;
};

TEST_F(FilterDialogFixture, AddsDisplayNameAndRefusesTheSameNameFromAnotherFolder) {
  ASSERT_TRUE(dialog.AddFilter("C:\\Windows\\NOTEPAD.EXE"));
  ASSERT_EQ(rows.ListCount(), 1);
  EXPECT_EQ(rows.List(0, 0), "Notepad.exe");
  EXPECT_EQ(FilterFile(), "Notepad.exe\r\n");
  EXPECT_EQ(view.count, "Filters:1");
  // The host is given the full path as it was passed in, not the display name that goes into the
  // row and the file.
  EXPECT_EQ(host.cached, std::vector<std::string>{"C:\\Windows\\NOTEPAD.EXE"});
  EXPECT_EQ(host.resets, 1);
  EXPECT_TRUE(host.enabled);  // the first name enables the toolbar toggle

  // The filter holds bare names, so a second folder makes no new entry. The refusal must leave
  // both the rows and the saved file as they were.
  EXPECT_FALSE(dialog.AddFilter("D:\\Other\\notepad.exe"));
  EXPECT_EQ(view.messages, std::vector<std::string>{kAlreadyFilteredText});
  EXPECT_EQ(rows.ListCount(), 1);
  EXPECT_EQ(FilterFile(), "Notepad.exe\r\n");
}

TEST_F(FilterDialogFixture, AddIsRefusedQuietlyOrWithTheExtensionMessage) {
  struct Case {
    const char* path;
    bool message;
  } cases[] = {
      {"", false},                      // cancelled dialog
      {"C:\\Windows\\noext", false},    // no dot at all
      {"C:\\Windows\\gone.exe", false},  // no such file
      {"C:\\Windows\\readme.txt", true},
  };
  for (const auto& c : cases) {
    view.messages.clear();
    EXPECT_FALSE(dialog.AddFilter(c.path)) << c.path;
    EXPECT_EQ(view.messages.size(), c.message ? 1u : 0u) << c.path;
    if (c.message) {
      EXPECT_EQ(view.messages[0], kWrongExtensionText);
    }
  }
  EXPECT_EQ(rows.ListCount(), 0);
  // A refused name must leave no trace: no list file is created and the host's toggle is not
  // touched.
  EXPECT_FALSE(fs.Has(std::string(kApp) + "FileFilter"));
  EXPECT_EQ(host.toggles, 0);
}

// AddChosen takes the file dialog's result, where an empty path means cancelled. After a real
// choice the toggle ends up checked as well as enabled.
TEST_F(FilterDialogFixture, AddChosenChecksTheToggleWhenTheListHasRowsAndNotWhenCancelled) {
  dialog.AddChosen("");
  EXPECT_EQ(host.toggles, 0);
  dialog.AddChosen("C:\\Windows\\calc.exe");
  EXPECT_TRUE(host.enabled);
  EXPECT_TRUE(host.checked);
}

TEST_F(FilterDialogFixture, RemovingEveryRowDeletesFileAndBitmapsAndDisablesTheToggle) {
  dialog.AddFilter("C:\\Windows\\NOTEPAD.EXE");
  dialog.AddFilter("C:\\Windows\\calc.exe");
  fs.Put(folders.filter_dir + "Notepad.exe.bmp", "BM");
  fs.Put(folders.filter_dir + "Calc.exe.bmp", "BM");
  fs.Put(folders.cache_dir + "Calc.exe.bmp", "BM");  // a favorite's icon: not the filter's
  dialog.RefreshFilterDialog();
  ASSERT_EQ(rows.ListCount(), 2);

  // Rows are sorted, so row 0 is Calc.exe although it was added second.
  rows.SelectItem(0, true);
  dialog.RemoveSelected();
  ASSERT_EQ(rows.ListCount(), 1);
  EXPECT_EQ(FilterFile(), "Notepad.exe\r\n");
  EXPECT_FALSE(fs.Has(folders.filter_dir + "Calc.exe.bmp"));
  EXPECT_TRUE(fs.Has(folders.filter_dir + "Notepad.exe.bmp"));
  EXPECT_TRUE(host.enabled);

  rows.SelectItem(0, true);
  dialog.RemoveSelected();
  EXPECT_EQ(rows.ListCount(), 0);
  // Removing the last name deletes the list file instead of leaving an empty one behind.
  EXPECT_FALSE(fs.Has(std::string(kApp) + "FileFilter"));
  EXPECT_FALSE(fs.Has(folders.filter_dir + "Notepad.exe.bmp"));
  EXPECT_TRUE(fs.Has(folders.cache_dir + "Calc.exe.bmp"));
  EXPECT_FALSE(host.enabled);
  EXPECT_FALSE(host.checked);
  EXPECT_EQ(view.count, "Filters:0");
  EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(FilterDialogFixture, RefreshLoadsOnlyBitmapsInsideFilterDirAndOwnsTheIcons) {
  // Names as a hand-edited file may hold them.
  list.AddItem("Notepad.exe", true);
  list.AddItem("..\\..\\x", true);
  list.AddItem("C:evil.exe", true);
  fs.Put(folders.filter_dir + "Notepad.exe.bmp", "BM");
  // A bitmap that exists outside filter_dir; the list of loaded paths below must not name it.
  fs.Put(folders.app_dir + "x.bmp", "BM");
  dialog.RefreshFilterDialog();
  EXPECT_EQ(icons.loaded, std::vector<std::string>{folders.filter_dir + "Notepad.exe.bmp"});
  ASSERT_EQ(dialog.IconTable().names.size(), 3u);
  // The others share one copy of the default icon.
  EXPECT_EQ(icons.live.size(), 2u);
  EXPECT_EQ(dialog.IconTable().icons[1], dialog.IconTable().icons[2]);
  dialog.RefreshFilterDialog();
  EXPECT_EQ(icons.live.size(), 2u);  // the first set was destroyed
  dialog.Close();
  EXPECT_TRUE(icons.live.empty());
  EXPECT_TRUE(dialog.IconTable().names.empty());
}

TEST_F(FilterDialogFixture, PickedIconIsSavedForEverySelectedPlainName) {
  list.AddItem("A.exe", true);
  list.AddItem("B.exe", true);
  list.AddItem("C.exe", true);
  list.AddItem("..\\up.exe", true);
  dialog.RefreshFilterDialog();
  // Selecting has to wait until the refresh, since that is what fills the rows from the list.
  for (int r = 0; r < rows.ListCount(); ++r) rows.SelectItem(r, true);
  rows.SelectItem(3, false);  // C.exe, last after sorting
  // The argument is the tile in the picker; that it equals the deselected row number is chance.
  // The tile is saved once for each selected name, as filter_dir plus the name plus ".bmp".
  dialog.PickIcon(3);
  std::vector<std::pair<int, std::string>> want = {{3, folders.filter_dir + "A.exe.bmp"},
                                                   {3, folders.filter_dir + "B.exe.bmp"}};
  // "..\up.exe" sorts first; it is selected but never becomes a path.
  EXPECT_EQ(view.tiles, want);
  view.tiles.clear();
  dialog.PickIcon(10);  // below the strip
  EXPECT_TRUE(view.tiles.empty());
}

// No FileFilter is on the disk here, so the name that is kept comes from the list in memory. The
// bitmaps in filter_dir are measured against that list.
TEST_F(FilterDialogFixture, ReLoadPurgesBitmapsOfNamesNoLongerFiltered) {
  list.AddItem("Kept.exe", true);
  fs.Put(folders.filter_dir + "Kept.exe.bmp", "BM");
  fs.Put(folders.filter_dir + "Gone.exe.bmp", "BM");
  dialog.ReLoad();
  EXPECT_TRUE(fs.Has(folders.filter_dir + "Kept.exe.bmp"));
  EXPECT_FALSE(fs.Has(folders.filter_dir + "Gone.exe.bmp"));
  ASSERT_EQ(rows.ListCount(), 1);
  EXPECT_EQ(view.count, "Filters:1");
}

}  // namespace
}  // namespace morv::filter
