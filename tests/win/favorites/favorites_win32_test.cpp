// Profiles, icons and the engine against the real OS under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "fixture_process_win32.h"
#include "fixture_profile_content.h"
#include "null_hosts.h"
#include "favorites/engine.h"
#include "favorites/file_system_win32.h"
#include "favorites/icon_source_win32.h"
#include "favorites/profiles.h"
#include "process/process_api_win32.h"

namespace morv::favorites {
namespace {

using morv::testing::FixtureExe;
using morv::testing::FixtureProcess;

using morv::testing::NullHost;

// A 16 x 16, 24-bit bitmap file of one colour.
std::string BitmapFile(uint8_t r, uint8_t g, uint8_t b) {
  std::string px;
  // Each pixel goes in as blue, green, red, the byte order of a 24-bit bitmap. A row is 16 * 3 =
  // 48 bytes, already a multiple of 4, so it needs no padding; a width such as 15 would.
  for (int i = 0; i < 16 * 16; ++i)
    px += std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = 16;
  // A positive height means the rows run bottom-up. With one colour throughout, the order cannot
  // be seen.
  ih.biHeight = 16;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  fh.bfType = 0x4D42;
  // The two headers take 14 + 40 = 54 bytes, so the pixels start at 54 and the whole file is 54 +
  // 768 = 822 bytes.
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(px.size());
  return std::string(reinterpret_cast<char*>(&fh), sizeof fh) +
         std::string(reinterpret_cast<char*>(&ih), sizeof ih) + px;
}

TEST(FileSystemWin32, AtomicReplaceListingAndFolders) {
  Win32FileSystem fs;
  const std::string dir = morv::testing::MakeTempFolder("morv fs test");
  ASSERT_TRUE(fs.CreateFolders(dir + "Cache\\Filters\\"));
  // A folder has this name, and FileExists answers for files only.
  EXPECT_FALSE(fs.FileExists(dir + "Cache"));
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "My Favs 1", "one\r\n"));
  // The second write meets an existing file and must replace it whole, neither failing nor
  // appending.
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "My Favs 1", "two\r\n"));
  std::string got;
  ASSERT_TRUE(fs.ReadFile(dir + "My Favs 1", &got));
  EXPECT_EQ(got, "two\r\n");
  // The sibling file with the .~new ending must be gone once the write has succeeded.
  EXPECT_FALSE(fs.FileExists(dir + "My Favs 1.~new"));
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "Cache\\a.exe.bmp", "BM"));
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "Cache\\B.EXE.BMP", "BM"));
  // The ending has to match to the last character, so c.bmpold stays out of the listing below,
  // while B.EXE.BMP is in because case is ignored.
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "Cache\\c.bmpold", "x"));
  auto names = fs.ListFiles(dir + "Cache\\", ".bmp");
  // The order of the listing is not relied on. A plain sort puts capitals before small letters,
  // hence B.EXE.BMP first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"B.EXE.BMP", "a.exe.bmp"}));
  EXPECT_TRUE(fs.RemoveFile(dir + "Cache\\a.exe.bmp"));
  // Removing a file that is already gone reports false, so the result tells whether this call
  // deleted something.
  EXPECT_FALSE(fs.RemoveFile(dir + "Cache\\a.exe.bmp"));
  // The explicit length 6 keeps the zero byte inside the string; without it the string would end
  // after C:\x. A path with such a byte must not be cut short and looked up as another file.
  EXPECT_FALSE(fs.FileExists(std::string("C:\\x\0y", 6)));
  // Writing into a folder that does not exist fails and leaves nothing.
  EXPECT_FALSE(fs.WriteFileAtomic(dir + "nope\\My Favs 2", "x"));
}

TEST(IconSourceWin32, BitmapsBecomeIconsAndMissingOnesDoNot) {
  Win32FileSystem fs;
  const std::string dir = morv::testing::MakeTempFolder("morv icon test");
  ASSERT_TRUE(fs.WriteFileAtomic(dir + "red.bmp", BitmapFile(255, 0, 0)));
  Win32IconSource source(::LoadIconA(nullptr, IDI_APPLICATION));
  const IconHandle red = source.IconFromBitmapFile(dir + "red.bmp");
  ASSERT_NE(red, 0u);
  ICONINFO ii{};
  // GetIconInfo hands out new copies of both bitmaps, which the caller must delete. The icon
  // itself stays with the test until it goes back through DestroyIcon.
  ASSERT_TRUE(::GetIconInfo(reinterpret_cast<HICON>(red), &ii));
  BITMAP bm{};
  ::GetObjectA(ii.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 16);
  ::DeleteObject(ii.hbmColor);
  ::DeleteObject(ii.hbmMask);
  EXPECT_EQ(source.IconFromBitmapFile(dir + "missing.bmp"), 0u);
  const IconHandle def = source.DefaultIcon();
  EXPECT_NE(def, 0u);
  source.DestroyIcon(red);
  source.DestroyIcon(def);
}

TEST(EngineWin32, OnlyTheFavoritesFolderIsChanged) {
  Win32FileSystem fs;
  const std::string app = morv::testing::MakeTempFolder("morv engine test");
  ASSERT_TRUE(fs.CreateFolders(app + "One\\"));
  ASSERT_TRUE(fs.CreateFolders(app + "Two\\"));
  // Both copies share the file name, so only the full path can tell the favorite from the other
  // process.
  const std::string one = app + "One\\worker.exe", two = app + "Two\\worker.exe";
  ASSERT_TRUE(::CopyFileA(FixtureExe().c_str(), one.c_str(), FALSE));
  ASSERT_TRUE(::CopyFileA(FixtureExe().c_str(), two.c_str(), FALSE));
  FixtureProcess p1(one, ""), p2(two, "");
  ASSERT_TRUE(p1.Started());
  ASSERT_TRUE(p2.Started());

  process::Win32ProcessApi api;
  process::ProcessAccess pa(api, process::Variant::kMain);
  pa.ReadSystemFacts();
  // The temp folder may be given in its short 8.3 form, so the profile is written with the long
  // form of the path.
  const std::string long_one = pa.GetLongPath(one);
  ASSERT_TRUE(fs.WriteFileAtomic(
      app + "My Favs 2",
      std::string(kProfileHeader) + "\r\nWorker.exe\t0\tBelow\t" + long_one + "\t\r\n"));
  NullHost host;
  Win32IconSource source(::LoadIconA(nullptr, IDI_APPLICATION));
  IconTable icons(source);
  controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  ProfileStore store(fs, Folders::ForAppDir(app), list, icons, host);
  // The current profile has to be chosen before LoadFavorites, which reads the file of that name
  // in the app folder.
  store.SetCurrentProfile("My Favs 2");
  ASSERT_TRUE(store.CreateFolders());
  ASSERT_EQ(store.LoadFavorites().loaded, 1);
  EXPECT_EQ(icons.Count(), 1);

  // The mask of the second process depends on the machine, so it is read before the engine runs
  // and compared afterwards.
  const uint32_t before = pa.GetAffinity(p2.Pid());
  PointerHeld held;
  AutoSetEngine engine(pa, store.favorites(), host, host, held);
  engine.AutoSetOn = true;
  pa.EnumProcessIds();
  EXPECT_TRUE(engine.SetFavs());
  // The favorite's affinity text "0" means CPU 0 alone, which is bit 0 of the mask, so the value
  // is 1.
  EXPECT_EQ(pa.GetAffinity(p1.Pid()), 1u);
  EXPECT_EQ(process::PriorityToName(pa.GetPriority(p1.Pid())), "Below");
  EXPECT_EQ(pa.GetAffinity(p2.Pid()), before);
  EXPECT_EQ(process::PriorityToName(pa.GetPriority(p2.Pid())), "Normal");
  EXPECT_TRUE(host.balloons.empty());
  // SetFavs returns true only when it changed something; the first pass already met the favorite,
  // so the second has no work.
  EXPECT_FALSE(engine.SetFavs()) << "nothing left to change";
}

// A profile in a fresh folder holding the first of the two contents that
// morv_saver.exe alternates between.
struct SaverProfile {
  explicit SaverProfile(const char* folder)
      : path(morv::testing::MakeTempFolder(folder) + "My Favs 1") {
    // ASSERT macros return from the function and cannot be used in a constructor, hence EXPECT.
    // The members are all initialised before this body runs, so path, a and fs are ready here.
    EXPECT_TRUE(fs.WriteFileAtomic(path, a));
  }
  FixtureProcess StartSaver() const {
    // The path is quoted because the folder names contain spaces and the saver must get it as one
    // argument.
    return FixtureProcess(morv::testing::ExeDir() + "morv_saver.exe", "\"" + path + "\"", false);
  }
  // Members are initialised in the order they are declared. The path therefore exists before the
  // contents and the file system, and the constructor body can use them together.
  const std::string path;
  const std::string a = morv::testing::SaverContent('a'), b = morv::testing::SaverContent('b');
  Win32FileSystem fs;
};

TEST(ProfileSaveWin32, AKilledSaveNeverLeavesATruncatedFile) {
  SaverProfile p("morv saver test");
  const std::string &path = p.path, &a = p.a, &b = p.b;
  Win32FileSystem& fs = p.fs;
  // The seed differs from run to run, so the kills land at different moments of a save. Each one
  // comes 150 to 849 ms after the start.
  std::mt19937 rng(static_cast<unsigned>(::GetTickCount()));
  int changed = 0;
  for (int round = 0; round < 10; ++round) {
    FixtureProcess saver = p.StartSaver();
    ASSERT_TRUE(saver.Started());
    ::Sleep(150 + rng() % 700);
    ::TerminateProcess(saver.Handle(), 9);
    // The read must wait until the process has really ended, as TerminateProcess returns before
    // that.
    ASSERT_TRUE(saver.WaitForExit(5000));
    std::string got;
    ASSERT_TRUE(fs.ReadFile(path, &got)) << round;
    // Either complete content is fine, since a kill can fall before or after a replacement.
    // Anything else, such as a shorter file, is a torn save.
    EXPECT_TRUE(got == a || got == b) << "round " << round << ": " << got.size() << " bytes";
    // Counts the rounds that end with the second content. The file starts with the first one, so a
    // total of zero would mean the kills proved nothing.
    changed += got == b;
  }
  EXPECT_GT(changed, 0) << "the saver never got to write";
}

TEST(ProfileLoadWin32, ReadsWhileAnotherProcessKeepsReplacingTheProfile) {
  SaverProfile p("morv reload test");
  const std::string &path = p.path, &a = p.a, &b = p.b;
  Win32FileSystem& fs = p.fs;
  FixtureProcess saver = p.StartSaver();
  ASSERT_TRUE(saver.Started());
  // The saver is saving once the file has changed.
  WIN32_FILE_ATTRIBUTE_DATA first{}, now{};
  // The write time is the starting point for the wait below. If the saver has already replaced the
  // file by now, its next replacement still changes the time.
  ASSERT_TRUE(::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &first));
  // The unsigned difference of two tick counts stays right when the counter wraps, so the 20
  // second limit holds then too.
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < 20000 &&
         (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &now) ||
          ::CompareFileTime(&now.ftLastWriteTime, &first.ftLastWriteTime) == 0))
    ::Sleep(20);
  int empty = 0, torn = 0, saw_b = 0;
  for (int load = 0; load < 300; ++load) {
    std::string got;
    // A failed read and an empty result count alike, because a profile load would find no
    // favorites in either case.
    if (!fs.ReadFile(path, &got) || got.empty()) {
      ++empty;
    } else if (got != a && got != b) {
      ++torn;
    }
    // Counted apart from the two failures: had all 300 loads returned the first content, no load
    // would have met a replaced file.
    saw_b += got == b;
  }
  ::TerminateProcess(saver.Handle(), 9);
  saver.WaitForExit(5000);
  EXPECT_EQ(empty, 0) << "loads that came back empty";
  EXPECT_EQ(torn, 0);
  EXPECT_GT(saw_b, 0) << "the saver never got to replace the file";
}

// Folders below base (with its trailing backslash) until the path of a
// file in the deepest one is longer than 260 characters; the deepest
// folder, with a trailing backslash.
std::string MakeLongFolder(const std::string& base) {
  std::string dir = base;
  // Each round adds 61 characters. From a base of 40 the lengths are 101, 162, 223, 284 and 345,
  // where the loop ends.
  while (dir.size() < 300) {
    dir += std::string(60, 'L') + "\\";
    // The plain form of CreateDirectory refuses paths this long, so each level is made through the
    // extended form. A failure other than an existing folder returns an empty string, which
    // callers must check.
    const std::wstring wide = ExtendedPathW(dir);
    if (!::CreateDirectoryW(wide.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
      return {};
  }
  return dir;
}

TEST(FileSystemWin32, LongPathsAreReachedAndOnlyNotFoundIsGone) {
  Win32FileSystem fs;
  const std::string deep = MakeLongFolder(morv::testing::MakeTempFolder("morv long path test"));
  ASSERT_FALSE(deep.empty());
  const std::string exe = deep + "Deep.exe";
  ASSERT_GT(exe.size(), 260u);
  // The ANSI call cannot reach it: this is the path a profile can hold.
  ASSERT_EQ(::GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(fs.WriteFileAtomic(exe, "MZ"));
  std::string got;
  EXPECT_TRUE(fs.ReadFile(exe, &got));
  EXPECT_EQ(got, "MZ");
  EXPECT_TRUE(fs.FileExists(exe));
  EXPECT_TRUE(fs.FolderExists(deep));
  // FileGone is true only when nothing can be at the path. The row with ".." climbs out of the
  // deepest folder and back into it, so it names the same existing file; the empty path and the
  // one with a zero byte count as gone.
  struct Case {
    std::string path;
    bool gone;
  } cases[] = {
      {exe, false},
      {deep, false},  // a folder is there
      {deep + "Other.exe", true},
      {deep + "No Folder\\Other.exe", true},
      {deep + "..\\" + std::string(60, 'L') + "\\Deep.exe", false},
      {"", true},
      {std::string("C:\\x\0y", 6), true},
  };
  for (const Case& c : cases) EXPECT_EQ(fs.FileGone(c.path), c.gone) << c.path;
  // This comes after the table because its rows need the file to exist; the same path then turns
  // from present to gone.
  EXPECT_TRUE(fs.RemoveFile(exe));
  EXPECT_TRUE(fs.FileGone(exe));
}

TEST(ProfileLoadWin32, AFavoriteWithALongPathStaysAndAProfileOfGoneOnesIsKept) {
  Win32FileSystem fs;
  const std::string app = morv::testing::MakeTempFolder("morv long profile test");
  const std::string deep = MakeLongFolder(app);
  ASSERT_FALSE(deep.empty());
  ASSERT_TRUE(fs.WriteFileAtomic(deep + "Deep.exe", "MZ"));
  Win32IconSource source(::LoadIconA(nullptr, IDI_APPLICATION));
  IconTable icons(source);
  NullHost host;
  controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  ProfileStore store(fs, Folders::ForAppDir(app), list, icons, host);
  ASSERT_TRUE(store.CreateFolders());
  const std::string header = std::string(kProfileHeader) + "\r\n";
  // This path lies in a folder that does exist, so the file is truly not found rather than out of
  // reach.
  const std::string gone = "Gone.exe\t0\tHigh\t" + app + "Gone.exe\t\r\n";
  const std::string bytes = header + "Deep.exe\t0\tHigh\t" + deep + "Deep.exe\t\r\n" + gone;
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 1", bytes));
  auto r = store.LoadFavorites();
  EXPECT_EQ(r.loaded, 1);
  EXPECT_EQ(r.missing, 1);
  ASSERT_EQ(list.ListCount(), 1);
  EXPECT_EQ(list.List(0, kFavName), "Deep.exe");
  std::string after;
  ASSERT_TRUE(fs.ReadFile(app + "My Favs 1", &after));
  // One favorite was found, so the load drops the other row and rewrites the profile with the
  // header and the remaining row.
  EXPECT_EQ(after, header + "Deep.exe\t0\tHigh\t" + deep + "Deep.exe\t\r\n");

  // Nothing of this profile is found: the file stays as it is.
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 1", header + gone));
  r = store.LoadFavorites();
  EXPECT_EQ(list.ListCount(), 0);
  // With no favorite found at all, a rewrite would leave only the header, and the user's list
  // would be lost.
  EXPECT_FALSE(r.rewritten);
  ASSERT_TRUE(fs.ReadFile(app + "My Favs 1", &after));
  EXPECT_EQ(after, header + gone);
}

TEST(ProfileLoadWin32, FavoritesOnADriveThatIsNotThereStayAndTheFileIsUntouched) {
  const DWORD drives = ::GetLogicalDrives();
  char letter = 0;
  // Bit 0 of the mask is drive A, so Z is bit 25. The search runs down from Z and stops at the
  // first free letter: with Z in use and Y free it takes Y, bit 24.
  for (char c = 'Z'; c >= 'D' && letter == 0; --c)
    if ((drives & (1u << (c - 'A'))) == 0) letter = c;
  if (letter == 0) GTEST_SKIP() << "every drive letter is in use";
  const std::string away = std::string(1, letter) + ":\\";
  Win32FileSystem fs;
  ASSERT_FALSE(fs.FolderExists(away));
  // Shows that FolderExists does answer true for the root of a present drive, which gives the
  // false above its meaning.
  ASSERT_TRUE(fs.FolderExists("C:\\"));
  const std::string app = morv::testing::MakeTempFolder("morv offline test");
  const std::string bytes = std::string(kProfileHeader) + "\r\n" + "Game.exe\t0\tHigh\t" + away +
                            "Games\\Game.exe\t\r\n" + "Tool.exe\t01\tLow\t" + away +
                            "Tool.exe\t-x\r\n";
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 1", bytes));
  WIN32_FILE_ATTRIBUTE_DATA before{};
  ASSERT_TRUE(::GetFileAttributesExA((app + "My Favs 1").c_str(), GetFileExInfoStandard, &before));

  Win32IconSource source(::LoadIconA(nullptr, IDI_APPLICATION));
  IconTable icons(source);
  NullHost host;
  controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  ProfileStore store(fs, Folders::ForAppDir(app), list, icons, host);
  ASSERT_TRUE(store.CreateFolders());
  const auto r = store.LoadFavorites();
  EXPECT_EQ(r.loaded, 2);
  // A favorite on an absent drive is not counted as missing, because its file may be there again
  // when the drive returns.
  EXPECT_EQ(r.missing, 0);
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_TRUE(host.balloons.empty());
  std::string after;
  ASSERT_TRUE(fs.ReadFile(app + "My Favs 1", &after));
  EXPECT_EQ(after, bytes);
  WIN32_FILE_ATTRIBUTE_DATA now{};
  ASSERT_TRUE(::GetFileAttributesExA((app + "My Favs 1").c_str(), GetFileExInfoStandard, &now));
  // Equal bytes alone would not reveal a rewrite with the same content; the unchanged write time
  // does.
  EXPECT_EQ(::CompareFileTime(&now.ftLastWriteTime, &before.ftLastWriteTime), 0) << "rewritten";
}

// The CPUs this machine gives the test, 0 when they cannot be read.
int MachineCpuCount() {
  DWORD_PTR mine = 0, system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &mine, &system)) return 0;
  // Counts the system mask, not the mask of this process, so an affinity set on the test itself
  // does not lower the number.
  return process::CpuCount(system);
}

// A favorite "0-3,12-14" on the real OS: CPUs 12 to 14 exist on machines
// of 15 CPUs or more; with fewer the engine applies those that exist.
TEST(EngineWin32, AListOfCpusBeyondNineIsAppliedAndTheProfileStaysAsItWas) {
  const int cpus = MachineCpuCount();
  if (cpus <= 8)
    GTEST_SKIP() << "the machine has " << cpus << " CPUs; the list form needs more than 8";
  Win32FileSystem fs;
  const std::string app = morv::testing::MakeTempFolder("morv cpu list test");
  const std::string exe = app + "Wide.exe";
  ASSERT_TRUE(::CopyFileA(FixtureExe().c_str(), exe.c_str(), FALSE));
  FixtureProcess p(exe, "");
  ASSERT_TRUE(p.Started());

  process::Win32ProcessApi api;
  process::ProcessAccess pa(api, process::Variant::kMain);
  pa.ReadSystemFacts();
  // Indexes start at 0 and at most 32 CPUs are used: 12 CPUs give 11, and 64 give 31.
  EXPECT_EQ(pa.MaxCpuIndex(), std::min(cpus, 32) - 1);
  const std::string bytes = std::string(kProfileHeader) + "\r\nWide.exe\t0-3,12-14\tDefault\t" +
                            pa.GetLongPath(exe) + "\t\r\n";
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 1", bytes));
  NullHost host;
  Win32IconSource source(::LoadIconA(nullptr, IDI_APPLICATION));
  IconTable icons(source);
  controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  ProfileStore store(fs, Folders::ForAppDir(app), list, icons, host);
  ASSERT_TRUE(store.CreateFolders());
  ASSERT_EQ(store.LoadFavorites().loaded, 1);

  // 0x700F has bits 0 to 3 and 12 to 14 set, the favorite's list. On 12 CPUs the machine mask
  // 0xFFF leaves 0x00F; on 16 the whole list remains.
  const DWORD want = 0x700F & pa.MachineCpus();
  PointerHeld held;
  AutoSetEngine engine(pa, store.favorites(), host, host, held);
  engine.AutoSetOn = true;
  pa.EnumProcessIds();
  EXPECT_TRUE(engine.SetFavs());
  EXPECT_EQ(pa.GetAffinity(p.Pid()), want);
  EXPECT_EQ(pa.AffinityToString(pa.GetAffinity(p.Pid())), cpus >= 15 ? "0-3,12-14" : "");
  EXPECT_TRUE(host.balloons.empty());
  // The CPUs asked for but not present are reported: 0x7000 on a machine of 12, and 0 from 15 up.
  EXPECT_EQ(engine.MissingCpus(), 0x700Fu & ~pa.MachineCpus());
  EXPECT_FALSE(engine.SetFavs()) << "met: the masks agree";

  // Loaded, applied and saved without an edit: the same bytes.
  ASSERT_TRUE(store.SaveFavorites());
  // The list is saved as it was written, even where the machine has fewer CPUs and only part of it
  // was applied.
  EXPECT_EQ(morv::testing::ReadWholeFile(app + "My Favs 1"), bytes);
}

// A profile as older copies wrote it, with texts in every form they may
// hold, is the same file after a load, an engine pass and a save.
TEST(ProfileStoreWin32, AnOldProfileIsLeftByteForByteByALoadAPassAndASave) {
  Win32FileSystem fs;
  const std::string app = morv::testing::MakeTempFolder("morv old profile test");
  process::Win32ProcessApi api;
  process::ProcessAccess pa(api, process::Variant::kMain);
  pa.ReadSystemFacts();
  std::string bytes = std::string(kProfileHeader) + "\r\n";
  const char* affinities[] = {"01", "3210", "89", "7", "x9Z", "0-3,12-14", "013"};
  std::vector<std::string> exes;
  for (size_t i = 0; i < std::size(affinities); ++i) {
    const std::string exe = app + "Old" + std::to_string(i) + ".exe";
    // Every favorite needs a real file, or the load would count it as missing and rewrite the
    // profile.
    ASSERT_TRUE(::CopyFileA(FixtureExe().c_str(), exe.c_str(), FALSE));
    exes.push_back(exe);
    // Odd rows get High and row 3 alone has parameters. Row 1 reads Old1.exe, 3210, High, its path
    // and an empty last field.
    bytes += "Old" + std::to_string(i) + ".exe\t" + affinities[i] + "\t" +
             (i % 2 ? "High" : "Default") + "\t" + pa.GetLongPath(exe) + "\t" +
             (i == 3 ? "-a b" : "") + "\r\n";
  }
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 1", bytes));
  // Only the copy with the text "3210" is running, so it is the one whose mask can be checked
  // after the pass.
  FixtureProcess running(exes[1], "");
  ASSERT_TRUE(running.Started());

  NullHost host;
  Win32IconSource source(::LoadIconA(nullptr, IDI_APPLICATION));
  IconTable icons(source);
  controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  ProfileStore store(fs, Folders::ForAppDir(app), list, icons, host);
  ASSERT_TRUE(store.CreateFolders());
  ASSERT_EQ(store.LoadFavorites().loaded, static_cast<int>(std::size(affinities)));
  PointerHeld held;
  AutoSetEngine engine(pa, store.favorites(), host, host, held);
  pa.EnumProcessIds();
  engine.SetFavs();
  // The digits are CPU numbers in any order, so "3210" gives 0xF. The machine mask cuts that down
  // where there are fewer CPUs, to 0x3 on two.
  EXPECT_EQ(pa.GetAffinity(running.Pid()), 0xFu & pa.MachineCpus()) << "\"3210\" is CPUs 0 to 3";
  ASSERT_TRUE(store.SaveFavorites());
  EXPECT_EQ(morv::testing::ReadWholeFile(app + "My Favs 1"), bytes);
}

}  // namespace
}  // namespace morv::favorites
