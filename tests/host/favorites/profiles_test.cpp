#include "favorites/profiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "common/text.h"
#include "fake_engine.h"
#include "fake_file_system.h"
#include "fake_process_api.h"
#include "favorites/engine.h"
#include "null_hosts.h"

namespace morv::favorites {
namespace {

using morv::testing::FakeFileSystem;

constexpr char kApp[] = "C:\\Morv\\";
// Expected files begin with this line. A load drops the first line whatever it says, so a test
// that forgets the header loses its first favorite.
const std::string kHeader = std::string(kProfileHeader) + "\r\n";

// Hands out handles and counts those not yet destroyed in live. Both kinds draw on the one
// counter, so no two handles are equal, and those from bitmaps start above 1000. DestroyIcon
// doesn't look at the handle: destroying a shared icon twice shows up as a live count that is too
// low.
struct FakeIcons : IconSource {
  int live = 0, next = 1;
  std::vector<std::string> loaded;
  IconHandle IconFromBitmapFile(const std::string& path) override {
    loaded.push_back(path);
    ++live;
    return static_cast<IconHandle>(1000 + next++);
  }
  IconHandle DefaultIcon() override {
    ++live;
    return static_cast<IconHandle>(next++);
  }
  void DestroyIcon(IconHandle) override { --live; }
};

// Records what the store asks of the window. A balloon is kept as title, a bar, then text, so one
// string comparison covers both.
struct FakeHost : FavoritesHost {
  std::vector<std::string> balloons;
  int stops = 0, starts = 0, resets = 0, sorts = 0, refreshes = 0, pumps = 0;
  void TrayBalloon(const std::string& text, const std::string& title, BalloonIcon) override {
    balloons.push_back(title + "|" + text);
  }
  void PumpMessages() override { ++pumps; }
  void StopEngineTimer() override { ++stops; }
  void StartEngineTimer() override { ++starts; }
  void BusyPointer(bool) override {}
  void RefreshProfileLists() override { ++refreshes; }
  void ResetProcessCount() override { ++resets; }
  void SortFavs() override { ++sorts; }
};

// Opened as binary so the CR LF line ends stay as they are in the fixture. A file that can't be
// opened gives an empty string, which the caller has to rule out before comparing.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(MORV_FIXTURES_DIR) + "/profiles/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ProfilesTest : public ::testing::Test {
 protected:
  ProfilesTest() {
    list.SetColumnCount(6);
    list.SetColumnMaxSeen(5);
  }
  std::string Path(int n) { return std::string(kApp) + ProfileName(n); }
  // A load asks the file system about each favorite's program, so a test puts one here for every
  // favorite it expects to keep. The content is of no interest.
  void Exe(const std::string& path) { fs.Put(path, "MZ"); }
  // The records' names, checking on the way that the list shows the
  // records row for row.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    // A mismatch here doesn't stop the test, so the loop checks r against the list's own count
    // before it reads a row.
    EXPECT_EQ(list.ListCount(), store.FavoriteCount());
    for (int r = 0; r < store.FavoriteCount(); ++r) {
      out.push_back(store.At(r).name);
      if (r < list.ListCount()) {
        EXPECT_EQ(list.List(r, -1), FavoriteRowText(store.At(r))) << r;
      }
    }
    return out;
  }

  // Order matters: icons is built from icon_source, and store from fs, list, icons and host.
  // Members are built top down and destroyed bottom up, so the store must stay last.
  FakeFileSystem fs;
  FakeIcons icon_source;
  IconTable icons{icon_source};
  FakeHost host;
  controls::ListModel list;
  ProfileStore store{fs, Folders::ForAppDir(kApp), list, icons, host};
};

TEST(FileNames, FormatAndPathHelpers) {
  // Inner capitals survive in WinWord.EXE and myProg.EXE but not in NOTEPAD.EXE or aBcDe; the
  // extension ends up in lower case each time. Empty input stays empty.
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"NOTEPAD.EXE", "Notepad.exe"},
      {"notepad.exe", "Notepad.exe"},
      {"SETUP.EXE", "Setup.exe"},
      {"WinWord.EXE", "WinWord.exe"},
      {"myProg.EXE", "MyProg.exe"},
      {"a", "A"},
      {"", ""},
      {"aB", "Ab"},
      {"aBcDe", "Abcde"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFileName(c.in), c.want) << c.in;
  EXPECT_EQ(FileNameOf("C:\\x\\a.exe"), "a.exe");
  EXPECT_EQ(FileNameOf("a.exe"), "a.exe");
  EXPECT_EQ(FolderOf("C:\\x\\a.exe"), "C:\\x\\");
  // Without a backslash both helpers return the whole input, so a result of FolderOf is a folder
  // only if the path had one.
  EXPECT_EQ(FolderOf("a.exe"), "a.exe");
  EXPECT_EQ(ProfileNumber("My Favs 3"), 3);
  // 0 means "not a profile name". The match is exact in case and allows nothing after the digit,
  // so text with a path tacked on can't pass as a profile.
  EXPECT_EQ(ProfileNumber("my favs 3"), 0);
  EXPECT_EQ(ProfileNumber("My Favs 3\\..\\x"), 0);
  // The folder is given without its final backslash here, and the derived folders must still come
  // out well formed.
  const Folders f = Folders::ForAppDir("C:\\Morv");
  EXPECT_EQ(f.cache_dir, "C:\\Morv\\Cache\\");
  EXPECT_EQ(f.filter_dir, "C:\\Morv\\Cache\\Filters\\");
}

TEST_F(ProfilesTest, SavesTheGoldenFormatAndLoadsItBack) {
  // Commas and spaces inside the fields are deliberate: records are split at tabs alone, so
  // neither may break a field.
  store.AddFavorite({"Notepad.exe", "01", "High", "C:\\WINDOWS\\notepad.exe", ""});
  store.AddFavorite({"Tool, v2.exe", "0123", "Default",
                     "C:\\Program Files\\Tool, v2\\Tool, v2.exe", "-quiet mode"});
  ASSERT_TRUE(store.SaveFavorites());
  const std::string golden = ReadGolden("two_favorites.golden");
  // Guards the comparison below: an unread fixture would otherwise be taken for an expected empty
  // file.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(fs.Get(Path(1)), golden);

  Exe("C:\\WINDOWS\\notepad.exe");
  Exe("C:\\Program Files\\Tool, v2\\Tool, v2.exe");
  // The bitmap's name is the favorite's name in lower case plus .bmp, so Notepad.exe looks for
  // notepad.exe.bmp.
  fs.Put(std::string(kApp) + "Cache\\notepad.exe.bmp", "BM");
  const auto r = store.LoadFavorites();
  EXPECT_EQ(r.loaded, 2);
  EXPECT_EQ(store.At(1).parameter, "-quiet mode");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Notepad.exe", "Tool, v2.exe"}));
  EXPECT_EQ(list.Column(0).caption, "My Favs 1");
  // Icons: the cached bitmap for notepad, the default for the other.
  ASSERT_EQ(icons.Count(), 2);
  EXPECT_EQ(icons.Name(0), "notepad.exe");
  EXPECT_EQ(icon_source.loaded, std::vector<std::string>{"C:\\Morv\\Cache\\notepad.exe.bmp"});
  EXPECT_EQ(store.At(0).icon, icons.Handle(0));
  // The icon column holds the handle as decimal text, so the cell has to be rewritten whenever the
  // record's handle changes.
  EXPECT_EQ(list.List(0, kFavIcon), std::to_string(icons.Handle(0)));
  EXPECT_TRUE(host.balloons.empty());
  // Saving again gives the same bytes.
  ASSERT_TRUE(store.SaveFavorites());
  EXPECT_EQ(fs.Get(Path(1)), golden);
}

TEST(FavoriteRecords, ALineIsTheRecordsFieldsAndBack) {
  struct Case {
    const char* what;
    std::string line;
    std::optional<Favorite> want;
    std::string written;  // the line a save writes for it
  };
  // A line needs at least four fields to be a record, and a save writes five. So C.exe gains a
  // closing tab for its empty parameter, and D.exe, whose fifth field is empty, loses the 123 and
  // x behind it. Spaces around a path are kept.
  const Case cases[] = {
      {"five fields", "A.exe\t01\tHigh\tC:\\a.exe\t-p", Favorite{"A.exe", "01", "High", "C:\\a.exe", "-p"},
       "A.exe\t01\tHigh\tC:\\a.exe\t-p"},
      {"the affinity text as written", "B.exe\t0-3,20\tDefault\tC:\\b.exe\t",
       Favorite{"B.exe", "0-3,20", "Default", "C:\\b.exe", ""}, "B.exe\t0-3,20\tDefault\tC:\\b.exe\t"},
      {"four fields: no parameter", "C.exe\t3210\tLow\t C:\\c.exe ",
       Favorite{"C.exe", "3210", "Low", " C:\\c.exe ", ""}, "C.exe\t3210\tLow\t C:\\c.exe \t"},
      {"fields past the parameter are no part of it", "D.exe\t0\tLow\tC:\\d.exe\t\t123\tx",
       Favorite{"D.exe", "0", "Low", "C:\\d.exe", ""}, "D.exe\t0\tLow\tC:\\d.exe\t"},
      {"three fields", "E.exe\t0\tLow", std::nullopt, ""},
      {"empty", "", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<Favorite> got = ParseFavoriteLine(c.line);
    EXPECT_EQ(got, c.want) << c.what;
    if (got) {
      // Only lines that parsed have a written form; for the others the comparison with nullopt is
      // the whole test.
      EXPECT_EQ(FavoriteLine(*got), c.written) << c.what;
    }
  }
}

// What a load reads, a save writes again byte for byte: the affinity text
// in whatever form the file has it, odd spaces, an empty parameter.
TEST_F(ProfilesTest, RecordsSaveTheFileTheyWereLoadedFrom) {
  Exe("C:\\a.exe");
  Exe("C:\\b b\\b.exe");
  Exe("C:\\c.exe");
  // Three forms a tidy-up might alter: processors listed in descending order, a range, and an
  // empty affinity. The name c.EXE is there because a load must not run names through
  // FormatFileName.
  const std::string bytes = kHeader + "A.exe\t3210\tHigh\tC:\\a.exe\t-x --y\r\n" +
                            "B.exe\t0-3,20-23\tDefault\tC:\\b b\\b.exe\t\r\n" +
                            "c.EXE\t\tLow\tC:\\c.exe\t\r\n";
  fs.Put(Path(1), bytes);
  ASSERT_EQ(store.LoadFavorites().loaded, 3);
  EXPECT_EQ(store.At(0).affinity, "3210");
  EXPECT_EQ(store.At(1).affinity, "0-3,20-23");
  EXPECT_EQ(store.At(2).name, "c.EXE");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.exe", "B.exe", "c.EXE"}));
  ASSERT_TRUE(store.SaveFavorites());
  EXPECT_EQ(fs.Get(Path(1)), bytes);
  EXPECT_EQ(store.SerializeList(), bytes);

  // Sorted by priority, descending: the file follows the new order.
  store.SortFavorites(kFavPriority, false);
  // The order is that of the text, not of urgency: descending gives Low, High, Default.
  EXPECT_EQ(Names(), (std::vector<std::string>{"c.EXE", "A.exe", "B.exe"}));
  ASSERT_TRUE(store.SaveFavorites());
  EXPECT_EQ(fs.Get(Path(1)), kHeader + "c.EXE\t\tLow\tC:\\c.exe\t\r\n" +
                                 "A.exe\t3210\tHigh\tC:\\a.exe\t-x --y\r\n" +
                                 "B.exe\t0-3,20-23\tDefault\tC:\\b b\\b.exe\t\r\n");
}

// The store sorts its records as the list sorts its rows, equal keys
// included, whatever was added or removed since the load.
TEST_F(ProfilesTest, SortingTheRecordsGivesTheListsOwnOrder) {
  // The names repeat every three rows and the priorities are mostly Low or High, so nearly every
  // sort meets equal keys. The affinity texts run from 7 down to 1 and tell rows with equal names
  // apart.
  const char* priorities[] = {"Low", "High", "Low", "Normal", "High", "Low", "Low"};
  for (int i = 0; i < 7; ++i)
    store.AddFavorite({"F" + std::to_string(i % 3) + ".exe", std::to_string(7 - i), priorities[i],
                       "C:\\" + std::to_string(i) + ".exe", ""});
  store.RemoveFavorite(2);
  store.AddFavorite({"F1.exe", "9", "Low", "C:\\new.exe", ""});
  controls::ListModel shadow;  // the same rows, sorted by the list alone
  shadow.SetColumnCount(6);
  for (const Favorite& f : store.favorites()) shadow.AddItem(FavoriteRowText(f));
  // Neither side is reset between rounds, so each of the 14 sorts starts from the order the last
  // one left. A tie broken differently would therefore carry on into later rounds. Column -1 names
  // no cell and must be treated alike by both.
  for (int column : {0, 1, 2, 3, 4, 5, -1})
    for (bool ascending : {true, false}) {
      store.SortFavorites(column, ascending);
      shadow.SortCol(column, ascending);
      for (int r = 0; r < store.FavoriteCount(); ++r)
        ASSERT_EQ(FavoriteRowText(store.At(r)), shadow.List(r, -1))
            << "column " << column << (ascending ? " up" : " down") << ", row " << r;
      Names();  // and the list shown is the records
    }
}

// The engine reads the store's records, never the list's cells, and a
// changed record reaches the next pass without anything rebuilt.
TEST_F(ProfilesTest, TheEngineAppliesTheRecordsAsTheyStand) {
  Exe("C:\\Tools\\app.exe");
  fs.Put(Path(1), kHeader + "App.exe\t3210\tHigh\tC:\\Tools\\app.exe\t\r\n");
  ASSERT_EQ(store.LoadFavorites().loaded, 1);
  morv::testing::FakeProcessApi api;
  api.processors = 4;
  api.Add(0, "");
  api.Add(4, "");
  // The process starts on mask 1, so the 0xF expected below can only come from the engine.
  api.Add(100, "C:\\Tools\\app.exe").affinity = 1;
  process::ProcessAccess pa(api, process::Variant::kMain);
  pa.ReadSystemFacts();
  pa.EnumProcessIds();
  morv::testing::FakeEngineHost engine_host;
  morv::testing::NullHost timer;
  PointerHeld held;
  // The engine gets the records once. The edits further down must reach it through this same
  // object, so favorites() may not hand it a snapshot.
  AutoSetEngine engine(pa, store.favorites(), engine_host, timer, held);

  // What the list shows does not count.
  list.SetList(0, kFavAffinity, "0");
  list.SetList(0, kFavPath, "C:\\Other\\app.exe");
  EXPECT_TRUE(engine.SetFavs());
  // Affinity text 3210 names processors 0 to 3, which sets bits 0 to 3: 1 + 2 + 4 + 8 = 0xF. The 0
  // written into the list cell would have given 0x1.
  EXPECT_EQ(api.At(100).affinity, 0xFu);
  EXPECT_EQ(api.At(100).priority, 128u);

  // This has to be a copy, because the record it comes from is removed before the changed one is
  // added.
  Favorite changed = store.At(0);
  changed.affinity = "1";
  changed.priority = "Low";
  store.RemoveFavorite(0);
  store.AddFavorite(changed);
  EXPECT_TRUE(engine.SetFavs());
  // The text "1" is processor number 1, not a mask, so bit 1 is set and the mask is 0x2.
  EXPECT_EQ(api.At(100).affinity, 0x2u);
  EXPECT_EQ(api.At(100).priority, 64u);

  store.RemoveFavorite(0);
  // Set to something the last record would not produce: if the engine still held that record, the
  // mask would fall back to 0x2.
  api.At(100).affinity = 0xF;
  EXPECT_FALSE(engine.SetFavs());
  EXPECT_EQ(api.At(100).affinity, 0xFu);
}

TEST_F(ProfilesTest, FavoritesWithoutABitmapShareOneDefaultIcon) {
  std::string bytes = kHeader;
  for (const char* n : {"a", "b", "c"}) {
    Exe(std::string("C:\\") + n + ".exe");
    bytes += std::string(n) + ".exe\t0\tLow\tC:\\" + n + ".exe\t\r\n";
  }
  fs.Put(Path(1), bytes);
  // Only b has a bitmap, so rows 0 and 2 need the default icon and row 1 its own.
  fs.Put(std::string(kApp) + "Cache\\b.exe.bmp", "BM");
  for (int load = 0; load < 2; ++load) {
    store.LoadFavorites();
    // What the last load retired goes once the process rows are read again.
    icons.DestroyRetired();
    ASSERT_EQ(icons.Count(), 3);
    EXPECT_EQ(icons.Handle(0), icons.Handle(2)) << "one default icon for both";
    EXPECT_NE(icons.Handle(0), icons.Handle(1));
    // Three rows, two handles. The second load makes two new icons and retires the old two, so
    // without the DestroyRetired above the count would be 4.
    EXPECT_EQ(icon_source.live, 2) << "the bitmap's icon and one default, after load " << load;
  }
  icons.ClearIconCache();
  icons.DestroyRetired();
  // Zero also proves the shared default was destroyed once. One destroy for each row using it
  // would leave the count at -1.
  EXPECT_EQ(icon_source.live, 0);
}

TEST_F(ProfilesTest, ALoadRepaintsTheListOnceNotOncePerFavorite) {
  // Counts what the list asks of its view. With 20 visible rows against 200 favorites, a repaint
  // for each added row or icon would show at once in the numbers.
  struct CountingView : controls::ListModelView {
    int redraws = 0, row_repaints = 0;
    void ReDraw() override { ++redraws; }
    void RepaintRows() override { ++row_repaints; }
    void ScheduleRowsRepaint() override {}
    int VisibleRows() const override { return 20; }
  } view;
  controls::ListModel shown(&view);
  shown.SetColumnCount(6);
  shown.SetColumnMaxSeen(5);
  // The fixture's list has no view, so this test gives a second store its own list. The file
  // system, icons and host are still the shared ones.
  ProfileStore s(fs, Folders::ForAppDir(kApp), shown, icons, host);
  std::string bytes = kHeader;
  for (int i = 0; i < 200; ++i) {
    const std::string path = "C:\\p" + std::to_string(i) + ".exe";
    Exe(path);
    bytes += "P" + std::to_string(i) + ".exe\t0\tLow\t" + path + "\t\r\n";
  }
  fs.Put(Path(1), bytes);
  s.LoadFavorites();
  ASSERT_EQ(shown.ListCount(), 200);
  // Fewer repaints must not mean missing data: the last row has to carry its icon too.
  EXPECT_EQ(shown.List(199, kFavIcon), std::to_string(icons.Handle(199)));
  EXPECT_EQ(view.row_repaints, 0);
  EXPECT_LE(view.redraws, 2);
}

TEST_F(ProfilesTest, IconsLoadedLaterReachTheirRowsAfterASortAndSkipChangedRows) {
  std::string bytes = kHeader;
  for (const char* n : {"d", "b", "c", "a"}) {
    Exe(std::string("C:\\") + n + ".exe");
    bytes += std::string(n) + ".exe\t0\tLow\tC:\\" + n + ".exe\t\r\n";
    // c gets no bitmap, so it goes through the queue like the rest but ends up keeping the
    // default.
    if (std::string(n) != "c") fs.Put(std::string(kApp) + "Cache\\" + n + ".exe.bmp", "BM");
  }
  fs.Put(Path(1), bytes);
  store.LoadFavoritesIconsLater();
  ASSERT_EQ(icons.Count(), 4);
  EXPECT_TRUE(icon_source.loaded.empty()) << "no bitmap read at the load";
  EXPECT_EQ(icon_source.live, 1) << "every row shows the shared default";
  EXPECT_EQ(store.PendingIconCount(), 4);
  list.SortCol(kFavName, true);  // a header click: the list sorts itself,
  store.SortFavorites(kFavName, true);  // and the records follow: a, b, c, d
  // The queue is in file order d, b, c, a, although the rows now read a, b, c, d. The result tells
  // whether entries are left: after two of four it is true, and after the last two it is false. A
  // queue that stored row numbers would give d's icon to a.
  EXPECT_TRUE(store.LoadPendingIcons(2));    // d and b
  EXPECT_FALSE(store.LoadPendingIcons(10));  // c has no bitmap, a
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.exe", "b.exe", "c.exe", "d.exe"}));
  // The icon table is still in file order while the records are sorted, so the expected handle is
  // looked up by name. The table's names are lower case, hence LowerAnsi.
  for (int r = 0; r < store.FavoriteCount(); ++r) {
    const std::string name = morv::LowerAnsi(store.At(r).name);
    IconHandle want = 0;
    for (int i = 0; i < icons.Count(); ++i)
      if (icons.Name(i) == name) want = icons.Handle(i);
    EXPECT_EQ(store.At(r).icon, want) << name;
  }
  EXPECT_EQ(icon_source.loaded.size(), 3u);
  EXPECT_EQ(icon_source.live, 4) << "three bitmaps' icons and the default c keeps";

  // A row removed before its turn is skipped; a new load drops the rest.
  store.LoadFavoritesIconsLater();
  store.RemoveFavorite(0);  // d, first in the file
  // The skipped entry uses up the limit of 1: no bitmap is read by this call, and three entries
  // remain.
  EXPECT_TRUE(store.LoadPendingIcons(1));
  EXPECT_EQ(icon_source.loaded.size(), 3u) << "d was skipped";
  store.LoadFavoritesIconsLater();
  // Four, not three left over plus four new. d is back because removing a favorite changes the
  // records, not the file, until a save.
  EXPECT_EQ(store.PendingIconCount(), 4);
  store.LoadFavorites();
  // The plain load reads its icons at once, so it must also empty the queue, or stale entries
  // would later be applied to the new rows.
  EXPECT_EQ(store.PendingIconCount(), 0);
  EXPECT_FALSE(store.LoadPendingIcons(10));
}

TEST_F(ProfilesTest, LoadRulesForShortDamagedAndOddFiles) {
  Exe("C:\\a.exe");
  Exe("C:\\b.exe");
  const std::string a = "A.exe\t0\tLow\tC:\\a.exe\t", b = "B.exe\t1\tHigh\tC:\\b.exe\t";
  // Lines end at CR LF only, so a file with bare LF is one long header. Very short lines, such as
  // the 7 characters of 1234567, are passed over, but a longer line with fewer than four fields
  // ends the load, and b after it is not read. The strings with NUL bytes give their length of 12,
  // since otherwise they would stop at the first NUL.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
    bool ended_early;
    int missing;  // dropped, reported and rewritten
  } cases[] = {
      {"header only", kHeader, {}, false, 0},
      {"no file", "", {}, false, 0},
      {"short lines skipped", kHeader + "1234567\r\n\r\n" + a + "\r\n", {"A.exe"}, false, 0},
      {"no trailing CR LF", kHeader + a + "\r\n" + b, {"A.exe", "B.exe"}, false, 0},
      {"damaged line ends the load",
       kHeader + a + "\r\nonly\tthree\tfields\r\n" + b + "\r\n",
       {"A.exe"},
       true,
       0},
      {"bare LF reads as one header line", "[h]\n" + a + "\n" + b + "\n", {}, false, 0},
      {"only CRs", std::string(50, '\r'), {}, false, 0},
      {"missing header: first line skipped", a + "\r\n" + b + "\r\n", {"B.exe"}, false, 0},
      {"NUL bytes and garbage",
       kHeader + std::string("X\0\0\0\0\0\0\0\t\t\t\t", 12) + "\r\n" +
           std::string("\xff\xfe\t1\t2\t\0path", 12) + "\r\n" + a + "\r\n",
       {"A.exe"},
       false,
       2},
      {"huge line", kHeader + std::string(200000, 'x') + "\r\n" + a + "\r\n", {}, true, 0},
  };
  for (const auto& c : cases) {
    // Empty bytes stand for a profile that doesn't exist, so the file left by the previous case is
    // removed.
    if (c.bytes.empty()) {
      fs.RemoveFile(Path(1));
    } else {
      fs.Put(Path(1), c.bytes);
    }
    // The host lives through all cases, so each one compares with the count before its own load.
    const size_t balloons = host.balloons.size();
    const auto r = store.LoadFavorites();
    EXPECT_EQ(Names(), c.names) << c.what;
    EXPECT_EQ(r.ended_early, c.ended_early) << c.what;
    EXPECT_EQ(r.missing, c.missing) << c.what;
    EXPECT_EQ(host.balloons.size(), balloons + (c.missing > 0 ? 1 : 0)) << c.what;
    // This includes loads that ended early. The list then holds fewer favorites than the file, and
    // writing it back would lose those behind the damaged line.
    if (!c.bytes.empty() && c.missing == 0) {
      EXPECT_EQ(fs.Get(Path(1)), c.bytes) << c.what << ": not rewritten";
    }
    if (r.ended_early) {
      EXPECT_EQ(icons.Count(), 0) << c.what << ": no icons after a damaged line";
    }
  }
  EXPECT_EQ(fs.Get(Path(1)).find('\0'), std::string::npos);
  // A reload retires the icons (the process list may still show them);
  // once the rows are read again they are destroyed.
  icons.DestroyRetired();
  // Rows without a bitmap share a handle, so distinct handles are counted, not rows. The last case
  // ends early and leaves the table empty, so live has to be 0 here.
  std::set<IconHandle> held;
  for (int i = 0; i < icons.Count(); ++i) held.insert(icons.Handle(i));
  EXPECT_EQ(icon_source.live, static_cast<int>(held.size()))
      << "icons are destroyed after every reload";
}

TEST_F(ProfilesTest, MissingFavoritesAreDroppedRewrittenAndReported) {
  Exe("C:\\keep.exe");
  fs.Put(Path(1), kHeader + "Game.exe\t0\tHigh\tC:\\Games\\Game.exe\t\r\n" +
                      "Keep.exe\t0\tHigh\tC:\\keep.exe\t\r\n" +
                      "Tool.exe\t0\tLow\tD:\\Tool.exe\t-x\r\n");
  fs.Put(std::string(kApp) + "Cache\\game.exe.bmp", "BM");
  fs.Put(std::string(kApp) + "Cache\\keep.exe.bmp", "BM");
  const auto r = store.LoadFavorites();
  // C: and D: both count as present, so Game.exe and Tool.exe are really gone and not merely out
  // of reach.
  EXPECT_EQ(r.missing, 2);
  EXPECT_EQ(Names(), std::vector<std::string>{"Keep.exe"});
  EXPECT_EQ(fs.Get(Path(1)), kHeader + "Keep.exe\t0\tHigh\tC:\\keep.exe\t\r\n");
  ASSERT_EQ(host.balloons.size(), 1u);
  EXPECT_EQ(host.balloons[0],
            "Morvane 2|2 favorites not found and removed from current profile!\r\n"
            "Game.exe, Tool.exe");
  EXPECT_FALSE(fs.Has(std::string(kApp) + "Cache\\game.exe.bmp")) << "unused bitmap cleaned";
  EXPECT_TRUE(fs.Has(std::string(kApp) + "Cache\\keep.exe.bmp"));
}

TEST_F(ProfilesTest, OnlyAFileTheSystemReportsNotFoundIsGone) {
  // A path the system cannot answer for (too long for the ANSI calls,
  // access denied, a device error) is not a missing file.
  const std::string deep =
      "C:\\" + std::string(250, 'd') + "\\" + std::string(40, 'e') + "\\Deep.exe";
  Exe("C:\\keep.exe");
  // Deep.exe's path has 303 characters, beyond the 260 of MAX_PATH. For these two paths the fake
  // reports neither found nor not found, and the load must keep such favorites.
  fs.unanswered = {deep, "C:\\Locked\\Locked.exe"};
  const std::string bytes = kHeader + "Deep.exe\t0\tHigh\t" + deep + "\t\r\n" +
                            "Locked.exe\t1\tLow\tC:\\Locked\\Locked.exe\t\r\n" +
                            "Keep.exe\t0\tHigh\tC:\\keep.exe\t\r\n";
  fs.Put(Path(1), bytes);
  const auto r = store.LoadFavorites();
  EXPECT_EQ(r.loaded, 3);
  EXPECT_EQ(r.missing, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Deep.exe", "Locked.exe", "Keep.exe"}));
  EXPECT_EQ(fs.Get(Path(1)), bytes);
  // Comparing bytes can't reveal a rewrite with the same content, so the operations are counted as
  // well.
  EXPECT_EQ(fs.replaces + fs.deletes, 0);
  EXPECT_TRUE(host.balloons.empty());
}

TEST_F(ProfilesTest, ALoadThatWouldLeaveNoFavoriteKeepsTheFile) {
  const std::string cache = std::string(kApp) + "Cache\\";
  // The bitmap of Game.exe, which the kept file still names. It must survive too, so a load that
  // keeps the file may not clean it away.
  fs.Put(cache + "game.exe.bmp", "BM");
  struct Case {
    const char* what;
    std::string bytes;
    std::string names;  // the balloon's second line
  } cases[] = {
      {"every favorite gone",
       kHeader + "Game.exe\t0\tHigh\tC:\\Games\\Game.exe\t\r\n" +
           "Tool.exe\t0\tLow\tC:\\Tool.exe\t-x\r\n",
       "Game.exe, Tool.exe"},
      {"a file overwritten by another program",
       kHeader + "\x01\x02garbage\tgarbage\tmore garbage\t\x7f\x80\x81 no path\t\r\n",
       "\x7f\x80\x81 no path"},
  };
  // In the garbage case the balloon shows the fourth field, not the first: the name reported is
  // taken from the path, and a path without a backslash is used whole.
  for (const auto& c : cases) {
    host.balloons.clear();
    fs.Put(Path(1), c.bytes);
    const auto r = store.LoadFavorites();
    EXPECT_EQ(list.ListCount(), 0) << c.what;
    EXPECT_FALSE(r.rewritten) << c.what;
    EXPECT_EQ(fs.Get(Path(1)), c.bytes) << c.what << ": the file is left byte for byte";
    EXPECT_EQ(fs.replaces + fs.deletes, 0) << c.what;
    EXPECT_TRUE(fs.Has(cache + "game.exe.bmp")) << c.what;
    ASSERT_EQ(host.balloons.size(), 1u) << c.what;
    EXPECT_EQ(host.balloons[0],
              "Morvane 2|No favorite of current profile found, the profile "
              "file was kept unchanged!\r\n" +
                  c.names)
        << c.what;
  }
}

TEST(FileNames, PathRoots) {
  struct Case {
    const char* path;
    const char* root;
  };
  const Case cases[] = {
      {"C:\\Tools\\a.exe", "C:\\"},
      {"x:a.exe", "x:\\"},
      {"\\\\nas\\music\\player.exe", "\\\\nas\\music\\"},
      {"\\\\nas\\music", "\\\\nas\\music\\"},
      {"\\\\nas\\", ""},
      {"\\\\\\share\\a.exe", ""},
      {"\\\\?\\C:\\a.exe", ""},
      {"\\\\.\\pipe\\x", ""},
      {"a.exe", ""},
      {"\\a.exe", ""},
      {"1:\\a.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PathRoot(c.path), c.root) << c.path;
}

TEST_F(ProfilesTest, FavoritesOnADriveThatIsAwayStayUnannounced) {
  const std::string bytes = kHeader + "Game.exe\t0\tHigh\tX:\\Games\\Game.exe\t\r\n" +
                            "Player.exe\t1\tLow\t\\\\nas\\music\\Player.exe\t-q\r\n";
  fs.Put(Path(1), bytes);
  fs.absent_roots = {"X:\\", "\\\\nas\\music\\"};
  const auto r = store.LoadFavorites();
  // Favorites that are offline are counted among the loaded ones and stay in the list, so loaded
  // and offline are both 2.
  EXPECT_EQ(r.loaded, 2);
  EXPECT_EQ(r.missing, 0);
  EXPECT_EQ(r.offline, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Game.exe", "Player.exe"}));
  EXPECT_EQ(fs.Get(Path(1)), bytes) << "the file is left byte for byte";
  EXPECT_EQ(fs.replaces + fs.deletes, 0);
  EXPECT_TRUE(host.balloons.empty());

  // With the drive there and a file gone, that one is dropped; one on a
  // drive still away stays in the rewritten file.
  fs.absent_roots = {"\\\\nas\\music\\"};
  store.LoadFavorites();
  // X: now answers, so Game.exe is known to be missing. Player.exe can't be found either, but its
  // share is away, and dropping it would lose it for good once the file is rewritten.
  EXPECT_EQ(fs.Get(Path(1)), kHeader + "Player.exe\t1\tLow\t\\\\nas\\music\\Player.exe\t-q\r\n");
  ASSERT_EQ(host.balloons.size(), 1u);
  EXPECT_EQ(host.balloons[0],
            "Morvane 2|1 favorites not found and removed from current profile!\r\nGame.exe");
}

TEST_F(ProfilesTest, AFailedRewriteClaimsNoRemoval) {
  Exe("C:\\keep.exe");
  const std::string bytes = kHeader + "Game.exe\t0\tHigh\tC:\\Games\\Game.exe\t\r\n" +
                            "Keep.exe\t0\tHigh\tC:\\keep.exe\t\r\n";
  fs.Put(Path(1), bytes);
  fs.fail_writes = true;  // a full disk, a read-only folder
  // The file still names Game.exe after the first load, so the second finds it missing again and
  // reports it again: two loads, two balloons.
  for (int load = 0; load < 2; ++load) {
    const auto r = store.LoadFavorites();
    EXPECT_FALSE(r.rewritten);
    EXPECT_EQ(fs.Get(Path(1)), bytes);
  }
  ASSERT_EQ(host.balloons.size(), 2u);
  for (const std::string& b : host.balloons) {
    EXPECT_EQ(b.find("removed"), std::string::npos) << b;
    EXPECT_EQ(b,
              "Morvane 2|1 favorites not found (the profile could not be rewritten)!\r\n"
              "Game.exe");
  }
}

TEST_F(ProfilesTest, AnInterruptedSavesTemporaryFileGoesAtTheNextLoadOrSave) {
  const std::string temp = AtomicTempPath(Path(1));
  Exe("C:\\a.exe");
  fs.Put(Path(1), kHeader + "A.exe\t0\tLow\tC:\\a.exe\t\r\n");
  fs.Put(temp, kHeader + "A.exe\t0\tLo");  // the save was killed here
  store.LoadFavorites();
  EXPECT_FALSE(fs.Has(temp));
  EXPECT_EQ(list.ListCount(), 1);
  // Covers the other way a save can end. The list is empty, so the profile is deleted and no new
  // file replaces it, yet the leftover must still go.
  fs.Put(temp, "partial");
  store.RemoveFavorite(0);
  EXPECT_TRUE(store.SaveFavorites());
  EXPECT_FALSE(fs.Has(temp));
  EXPECT_FALSE(fs.Has(Path(1)));
}

TEST_F(ProfilesTest, EmptyListDeletesTheFileAndFailedWritesKeepTheOldOne) {
  fs.Put(Path(1), kHeader + "A.exe\t0\tLow\tC:\\a.exe\t\r\n");
  const std::string old = fs.Get(Path(1));
  // The file's A.exe was never loaded, so the store holds B.exe alone. A save that succeeded would
  // replace A's line, which makes any damage by the failed one visible.
  store.AddFavorite({"B.exe", "1", "High", "C:\\b.exe", ""});
  fs.fail_writes = true;  // a full disk
  EXPECT_FALSE(store.SaveFavorites());
  EXPECT_EQ(fs.Get(Path(1)), old);
  fs.fail_writes = false;
  // With no favorites left, a save deletes the profile and reports success, which is how the
  // profile comes to be listed as empty.
  store.RemoveFavorite(0);
  EXPECT_TRUE(store.SaveFavorites());
  EXPECT_FALSE(fs.Has(Path(1)));
}

TEST_F(ProfilesTest, CleanKeepsBitmapsAnyProfileUses) {
  const std::string cache = std::string(kApp) + "Cache\\";
  for (const char* n : {"one.exe.bmp", "four.exe.bmp", "orphan.exe.bmp", "FOUR2.EXE.BMP"})
    fs.Put(cache + n, "BM");
  fs.Put(cache + "Filters\\orphan.exe.bmp", "BM");
  fs.Put(Path(1), kHeader + "One.exe\t0\tLow\tC:\\one.exe\t\r\n");
  fs.Put(Path(4),
         kHeader + "Four.exe\t0\tLow\tC:\\four.exe\t\r\nfour2.exe\t1\tLow\tC:\\f.exe\t\r\n");
  // Nothing has been loaded, so the names in use can only come from the profile files themselves.
  // Reading just the current profile would delete the bitmap profile 4 needs.
  store.CleanIconCache();
  EXPECT_TRUE(fs.Has(cache + "one.exe.bmp"));
  EXPECT_TRUE(fs.Has(cache + "four.exe.bmp")) << "used only by profile 4";
  EXPECT_TRUE(fs.Has(cache + "FOUR2.EXE.BMP"));
  EXPECT_FALSE(fs.Has(cache + "orphan.exe.bmp"));
  EXPECT_TRUE(fs.Has(cache + "Filters\\orphan.exe.bmp")) << "the filter icons are not ours";
}

TEST_F(ProfilesTest, CleanMatchesNamesWhoseCaseDiffersBeyondAscii) {
  const std::string cache = std::string(kApp) + "Cache\\";
  fs.Put(cache + "\x9Akoda.exe.bmp", "BM");    // škoda.exe
  fs.Put(cache + "\xFF\x9Cil.exe.bmp", "BM");  // ÿœil.exe
  // The profile has the capitals and the cache the small letters: 0x8A pairs with 0x9A, 0x9F with
  // 0xFF and 0x8C with 0x9C. Lower-casing only A to Z would find no match and delete both bitmaps.
  fs.Put(Path(2), kHeader + "\x8Akoda.exe\t0\tLow\tC:\\\x8Akoda.exe\t\r\n" +
                      "\x9F\x8Cil.exe\t0\tLow\tC:\\\x9F\x8Cil.exe\t\r\n");
  store.CleanIconCache();
  EXPECT_TRUE(fs.Has(cache + "\x9Akoda.exe.bmp")) << "the bitmap of \x8Akoda.exe is in use";
  EXPECT_TRUE(fs.Has(cache + "\xFF\x9Cil.exe.bmp"));
}

TEST_F(ProfilesTest, CopyAndMoveBetweenProfiles) {
  Exe("C:\\a.exe");
  Exe("C:\\b.exe");
  Exe("C:\\c.exe");
  fs.Put(Path(1), kHeader + "A.exe\t0\tLow\tC:\\a.exe\t\r\nB.exe\t1\tHigh\tC:\\b.exe\t\r\n" +
                      "C.exe\t01\tNormal\tC:\\c.exe\t-p\r\n");
  store.LoadFavorites();

  // Into a profile with no file: created with its header.
  ASSERT_TRUE(store.CopyFavsToProfile(2, {0, 2}));
  EXPECT_EQ(fs.Get(Path(2)),
            kHeader + "A.exe\t0\tLow\tC:\\a.exe\t\r\nC.exe\t01\tNormal\tC:\\c.exe\t-p\r\n");
  // The engine timer is stopped for the copy and started again, once each.
  EXPECT_EQ(host.stops, 1);
  EXPECT_EQ(host.starts, 1);
  // Again: the target holds both paths already, nothing is written.
  const int writes = fs.replaces;
  ASSERT_TRUE(store.CopyFavsToProfile(2, {0, 2}));
  EXPECT_EQ(fs.replaces, writes);
  // Into the current profile: nothing written either.
  ASSERT_TRUE(store.CopyFavsToProfile(1, {0, 2}));
  EXPECT_EQ(fs.replaces, writes);

  // A target whose last line has no line break gets one first.
  fs.Put(Path(3), kHeader + "Z.exe\t0\tLow\tC:\\z.exe\t");
  ASSERT_TRUE(store.MoveFavsToProfile(3, {0}));
  // Appended without the break, A.exe would land in Z's empty fifth field and become its
  // parameter, and the rest of A's line would be ignored.
  EXPECT_EQ(fs.Get(Path(3)),
            kHeader + "Z.exe\t0\tLow\tC:\\z.exe\t\r\nA.exe\t0\tLow\tC:\\a.exe\t\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"B.exe", "C.exe"}));
  EXPECT_EQ(fs.Get(Path(1)),
            kHeader + "B.exe\t1\tHigh\tC:\\b.exe\t\r\nC.exe\t01\tNormal\tC:\\c.exe\t-p\r\n");
  // Only the move has changed the list so far, so the three copies before it must have added
  // nothing to these counts.
  EXPECT_EQ(host.resets, 1);
  EXPECT_EQ(host.sorts, 1);

  // Moving into the current profile keeps every favorite.
  ASSERT_TRUE(store.MoveFavsToProfile(1, {0, 1}));
  // The current profile already holds both paths, so the copying half of the move has nothing to
  // add. Removing the rows afterwards would empty the list and delete the file.
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_TRUE(fs.Has(Path(1)));

  // An existing target that cannot be read is never overwritten.
  fs.fail_writes = true;
  // Profile 4 can't be created while writes fail, so the move returns false and both rows stay.
  // Rows may leave the source only after the target holds them.
  EXPECT_FALSE(store.MoveFavsToProfile(4, {0, 1}));
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_FALSE(fs.Has(Path(4)));
}

TEST_F(ProfilesTest, ProfileEntriesMarkTheEmptyOnes) {
  // A header alone is enough: an entry is marked empty when its file is absent, not when it has no
  // favorites.
  fs.Put(Path(1), kHeader);
  fs.Put(Path(3), kHeader);
  EXPECT_EQ(ListProfileEntries(fs, kApp),
            (std::vector<std::string>{"My Favs 1", "My Favs 2 (Empty)", "My Favs 3",
                                      "My Favs 4 (Empty)", "My Favs 5 (Empty)"}));
  // Indexes count from 0, so 2 selects My Favs 3, and 9 is brought back to the last of the five
  // entries, 4.
  const ProfileCombos combos = ListProfiles(fs, kApp, 2, 9);
  EXPECT_EQ(combos.entries[2], "My Favs 3");
  EXPECT_EQ(combos.fav_selected, 2);
  EXPECT_EQ(combos.fav_jr_selected, 4) << "an index out of range stays within the list";
  // Undoes the mark, so that an entry picked from the list gives the plain profile name.
  EXPECT_EQ(ProfileFromEntry("My Favs 2 (Empty)"), "My Favs 2");
  EXPECT_EQ(ProfileFromEntry("My Favs 3"), "My Favs 3");
}

TEST_F(ProfilesTest, IconNamesNeverLeaveTheCacheFolder) {
  for (const char* bad : {"..\\..\\evil", "x/../../y", "C:evil", "..", "a\\b"}) {
    // Starts each name with a clean record, so a path touched for an earlier name isn't blamed on
    // this one.
    fs.touched.clear();
    Exe("C:\\ok.exe");
    fs.Put(Path(1), kHeader + bad + "\t0\tLow\tC:\\ok.exe\t\r\n");
    // This is exactly where the first name would lead if it were simply joined to the cache
    // folder, so a careless lookup would find a bitmap and load it.
    fs.Put(std::string(kApp) + "Cache\\..\\..\\evil.bmp", "BM");
    store.LoadFavorites();
    // The favorite itself stays, as its program exists; a bad name costs it only its own bitmap.
    ASSERT_EQ(list.ListCount(), 1) << bad;
    for (const auto& p : fs.touched)
      EXPECT_EQ(p.find(std::string(kApp) + "Cache\\") == 0 && p.find("..") != std::string::npos,
                false)
          << bad << " touched " << p;
    EXPECT_TRUE(icon_source.loaded.empty()) << bad;
  }
}

}  // namespace
}  // namespace morv::favorites
