// End-to-end checks of the favorites list of Morvane2.exe under Wine, run
// inside the explorer desktop by favorites.sh: the program started from a
// program folder with a profile holding the fixture, driven by the pointer
// and the keyboard (xdotool), and judged by the profile file, the started
// processes and the windows. Screenshots go to --shots=DIR.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e_support_win32.h"
#include "fixture_process_win32.h"
#include "process/process_access.h"
#include "process/process_types.h"

namespace {

using morv::e2e::Click;
using morv::e2e::Keys;
using morv::e2e::Profile;
using morv::e2e::Screenshot;
using morv::e2e::WaitFor;
using morv::testing::FixtureProcess;
using morv::testing::ReadWholeFile;

constexpr char kPanelClass[] = "MorvFavOpts";
constexpr int kHeaderHeight = 20;

// The program folder with the fixture and Morvane2, and a profile whose
// favorites are the fixture with `parameter`, and a copy of it named
// tool.exe.
struct Program {
  morv::e2e::Folder folder;
  std::string tool;
  explicit Program(const std::string& name, const std::string& parameter = "")
      : folder(name, {"Morvane2.exe"}), tool(folder.dir + "tool.exe") {
    ::CopyFileA(folder.Fixture().c_str(), tool.c_str(), FALSE);
    folder.Write("My Favs 1", Profile({"Morv_fixture.exe\t0\tNormal\t" + folder.Fixture() + "\t" +
                                           parameter + "\r\n",
                                       "Tool.exe\t0\tNormal\t" + tool + "\t\r\n"}));
  }
  std::string ProfileFile() const { return folder.dir + "My Favs 1"; }
};

// The screen point of row `row` of a list, 40 pixels in.
POINT RowPoint(HWND list, int row) {
  RECT r{};
  ::GetWindowRect(list, &r);
  return POINT{r.left + 40, r.top + kHeaderHeight + 8 + row * 17};
}

HWND VisibleChild(HWND parent, const char* cls) {
  for (HWND h : morv::e2e::ChildrenOfClass(parent, cls))
    if (::IsWindowVisible(h)) return h;
  return nullptr;
}

// ToolBar2's button `index` (the vertical toolbar's buttons, top down).
POINT ProcessToolbarButton(HWND main, int index) {
  return morv::e2e::ToolbarButtonCentre(main, true, index);
}

// The affinity text of a mask: "0123" up to CPU 9, "0-14" beyond.
std::string Digits(DWORD mask) {
  return morv::process::CpusToAffinityText(mask);
}

TEST(FavoritesE2E, AddToFavoritesWritesTheProfileByteForByte) {
  morv::e2e::ClearSettings();
  morv::e2e::Folder f("favorites_e2e_add", {"Morvane2.exe"});
  // A name no other listed process starts with: Q selects it.
  const std::string q = f.dir + "Qfixture.exe";
  ASSERT_TRUE(::CopyFileA(f.Fixture().c_str(), q.c_str(), FALSE));
  FixtureProcess fx(q, "--exit-after 60000");
  ASSERT_TRUE(fx.Started());
  const std::string path = morv::e2e::PathOf(fx.Pid(), morv::process::Variant::kMain);
  morv::e2e::MainProgram morvane(f.dir);
  HWND main = morvane.WaitShown(2000);  // the ticks list the fixture
  ASSERT_NE(main, nullptr);
  morv::e2e::SelectProcessesByLetter(main, "q");
  const POINT add = ProcessToolbarButton(main, 0);
  Click(add.x, add.y);
  const std::string want = Profile({"Qfixture.exe\t" + Digits(morv::e2e::AffinityOf(fx.Handle())) +
                                    "\tDefault\t" + path + "\t\r\n"});
  EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(f.dir + "My Favs 1") == want; }, 5000))
      << ReadWholeFile(f.dir + "My Favs 1");
  // The test runner compares this file of the two trees: one set of files
  // for both builds.
  morv::e2e::SaveToShots("profile_added.txt", ReadWholeFile(f.dir + "My Favs 1"));
  Screenshot("favorites_added_from_process_list");
}

TEST(FavoritesE2E, TerminateSelectedEndsTheOthersAndNotMorvane2) {
  morv::e2e::ClearSettings();
  Program p("favorites_e2e_terminate");
  // Morvane2.exe and Mfixture.exe are the processes whose names start with M.
  const std::string mfix = p.folder.dir + "Mfixture.exe";
  ASSERT_TRUE(::CopyFileA(p.folder.Fixture().c_str(), mfix.c_str(), FALSE));
  FixtureProcess fx(mfix, "--exit-after 60000");
  ASSERT_TRUE(fx.Started());
  morv::e2e::MainProgram m(p.folder.dir);
  HWND main = m.WaitShown(1500);
  ASSERT_NE(main, nullptr);
  ::Sleep(1000);
  morv::e2e::SelectProcessesByLetter(main, "m");
  Screenshot("favorites_terminate_selection");
  const POINT end = ProcessToolbarButton(main, 6);
  Click(end.x, end.y);
  ASSERT_TRUE(WaitFor([&] { return ::FindWindowA("MorvMsgBox", nullptr) != nullptr; }, 5000));
  morv::e2e::Keys("Return");  // "Yes"
  EXPECT_TRUE(fx.WaitForExit(5000)) << "the fixture was ended";
  ::Sleep(1000);
  EXPECT_NE(::FindWindowA(morv::e2e::kMainClass, morv::e2e::kMainTitle), nullptr)
      << "Morvane2 runs on";
  EXPECT_EQ(::FindWindowA("MorvMsgBox", nullptr), nullptr) << "no message about itself";
}

int VisibleGraphs(DWORD pid) {
  return static_cast<int>(morv::e2e::TopWindows(pid, "iCPU", nullptr, true).size());
}

TEST(FavoritesE2E, CpuGraphOpensOneWindowPerProcess) {
  morv::e2e::ClearSettings();
  Program p("favorites_e2e_graph");
  const std::string q = p.folder.dir + "Qfixture.exe";
  ASSERT_TRUE(::CopyFileA(p.folder.Fixture().c_str(), q.c_str(), FALSE));
  FixtureProcess fx(q, "--exit-after 60000");
  ASSERT_TRUE(fx.Started());
  morv::e2e::MainProgram m(p.folder.dir);
  HWND main = m.WaitShown(1500);
  ASSERT_NE(main, nullptr);
  morv::e2e::SelectProcessesByLetter(main, "q");
  const POINT graph = ProcessToolbarButton(main, 5);
  Click(graph.x, graph.y);
  EXPECT_TRUE(WaitFor([&] { return VisibleGraphs(m.Pid()) == 1; }, 5000));
  Screenshot("favorites_cpu_graph");
  // Asked again for the same process: its window is only shown.
  Click(graph.x, graph.y);
  ::Sleep(1000);
  EXPECT_EQ(VisibleGraphs(m.Pid()), 1);
}

TEST(FavoritesE2E, ADoubleClickLaunchesTheFavoritesOwnFileWithItsParameter) {
  morv::e2e::ClearSettings();
  morv::e2e::SetSetting("LaunchFav", "1");
  Program p("favorites_e2e_launch", "--window LaunchedFavorite --exit-after 30000");
  morv::e2e::MainProgram m(p.folder.dir);
  HWND main = m.WaitShown(1500);
  ASSERT_NE(main, nullptr);
  HWND favs = morv::e2e::FavoritesList(main);
  ASSERT_NE(favs, nullptr);
  const POINT row = RowPoint(favs, 0);  // sorted by name: Morv_fixture.exe first
  Click(row.x, row.y, 1, 2);
  HWND launched = nullptr;
  EXPECT_TRUE(WaitFor(
      [&] { return (launched = ::FindWindowA("MorvFixtureWnd", "LaunchedFavorite")) != nullptr; },
      10000));
  ASSERT_NE(launched, nullptr);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(launched, &pid);
  EXPECT_EQ(morv::e2e::PathOf(pid, morv::process::Variant::kMain), p.folder.Fixture());
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(main); }, 5000))
      << "the main window goes to the notification area";
  HANDLE h = ::OpenProcess(PROCESS_TERMINATE, FALSE, pid);
  if (h != nullptr) {
    ::TerminateProcess(h, 0);
    ::CloseHandle(h);
  }
}

// Tool.exe (the second favorite) selected and the favorites list's pop-up
// menu opened on it.
void OpenMenuOnTool(HWND main) {
  HWND favs = morv::e2e::FavoritesList(main);
  ASSERT_NE(favs, nullptr);
  const POINT row = RowPoint(favs, 1);
  Click(row.x, row.y);
  Click(row.x, row.y, 3);
  ::Sleep(400);
}

TEST(FavoritesE2E, OptionsPanelFromTheMenuAppliesTheCpusToTheFile) {
  morv::e2e::ClearSettings();
  Program p("favorites_e2e_panel");
  morv::e2e::MainProgram m(p.folder.dir);
  HWND main = m.WaitShown(1500);
  ASSERT_NE(main, nullptr);
  OpenMenuOnTool(main);
  Screenshot("favorites_menu");
  Keys("Down Return");  // "Change Settings"
  HWND panel = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (panel = VisibleChild(main, kPanelClass)) != nullptr; }, 5000));
  ::Sleep(300);
  Screenshot("favorites_options_panel");
  RECT r{};
  ::GetWindowRect(panel, &r);
  // "CPU 1", then the option "High", then "Apply" (the panel's layout).
  Click(r.left + 12, r.top + 4 + 17 + 8);
  Click(r.left + 76, r.top + 4 + 19 + 8);
  Click(r.left + 100, r.top + 167);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(panel); }, 5000));
  EXPECT_TRUE(WaitFor(
      [&] {
        return ReadWholeFile(p.ProfileFile()).find("Tool.exe\t01\tHigh\t" + p.tool + "\t\r\n") !=
               std::string::npos;
      },
      5000))
      << ReadWholeFile(p.ProfileFile());
}

TEST(FavoritesE2E, RemoveSelectedAsksAndRewritesTheFile) {
  morv::e2e::ClearSettings();
  Program p("favorites_e2e_remove");
  morv::e2e::MainProgram m(p.folder.dir);
  HWND main = m.WaitShown(1500);
  ASSERT_NE(main, nullptr);
  OpenMenuOnTool(main);
  Keys("Up Return");  // "Remove Selected", the last entry
  HWND box = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (box = ::FindWindowA("MorvMsgBox", nullptr)) != nullptr; }, 5000));
  Screenshot("favorites_remove_question");
  Keys("Return");  // "Yes"
  EXPECT_TRUE(WaitFor(
      [&] {
        return ReadWholeFile(p.ProfileFile()) ==
               Profile({"Morv_fixture.exe\t0\tNormal\t" + p.folder.Fixture() + "\t\r\n"});
      },
      5000))
      << ReadWholeFile(p.ProfileFile());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  morv::e2e::ReadShotsArgument(argc, argv);
  return RUN_ALL_TESTS();
}
