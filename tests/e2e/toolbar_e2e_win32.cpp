// End-to-end checks of the main toolbar's commands of Morvane2.exe under
// Wine, run inside the explorer desktop by toolbar.sh: the program started
// from a program folder, driven by the pointer and the keyboard (xdotool),
// and judged by the registry of the test prefix and the windows.
// Screenshots go to --shots=DIR.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_support_win32.h"
#include "fixture_process_win32.h"

namespace {

using morv::e2e::Click;
using morv::e2e::Keys;
using morv::e2e::Screenshot;
using morv::e2e::WaitFor;
using morv::testing::FixtureProcess;
using morv::testing::ReadWholeFile;

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// ToolBar1's button `index` (the horizontal toolbar's buttons, left to right).
POINT MainToolbarButton(HWND main, int index) {
  return morv::e2e::ToolbarButtonCentre(main, false, index);
}

// ToolBar2's button `index` (the process list's toolbar, top down).
POINT ProcessToolbarButton(HWND main, int index) {
  return morv::e2e::ToolbarButtonCentre(main, true, index);
}

// Out of the way of every button, so that no hover look stays behind.
void PointerAside() {
  morv::e2e::Xdo("mousemove 1000 700");
}

bool FileExists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names of the *.bmp files in dir.
std::vector<std::string> Bitmaps(const std::string& dir) {
  std::vector<std::string> out;
  WIN32_FIND_DATAA fd{};
  HANDLE h = ::FindFirstFileA((dir + "*.bmp").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do out.push_back(fd.cFileName);
  while (::FindNextFileA(h, &fd));
  ::FindClose(h);
  std::sort(out.begin(), out.end());
  return out;
}

// How many filter markers (the funnel shown for a filtered name while the
// filter is off) the process list shows: its icon column read off the
// screen, counting the funnel's light blue, 38 pixels per marker.
int FilterMarkersShown(HWND main) {
  HWND list = morv::e2e::ProcessList(main);
  if (list == nullptr) return -1;
  RECT r{};
  ::GetWindowRect(list, &r);
  r.right = r.left + 30;
  int light = 0;
  for (unsigned p : morv::e2e::ScreenPixels(r)) {
    const int red = static_cast<int>(p >> 16 & 0xFF), green = static_cast<int>(p >> 8 & 0xFF),
              blue = static_cast<int>(p & 0xFF);
    if (std::abs(red - 0x5A) <= 8 && std::abs(green - 0xA0) <= 8 && std::abs(blue - 0xE6) <= 8)
      ++light;
  }
  return (light + 19) / 38;
}

// Two copies of the fixture whose names start with Q, which no other
// listed process does, running for the test.
struct TwoQs {
  FixtureProcess alpha, beta;
  explicit TwoQs(const morv::e2e::Folder& f)
      : alpha(Copy(f, "Qalpha.exe"), "--exit-after 120000"),
        beta(Copy(f, "Qbeta.exe"), "--exit-after 120000") {}
  static std::string Copy(const morv::e2e::Folder& f, const char* name) {
    const std::string to = f.dir + name;
    ::CopyFileA(f.Fixture().c_str(), to.c_str(), FALSE);
    return to;
  }
};

// The visible buttons (MorvXPbutn) under parent, direct children only or
// not, left to right.
std::vector<HWND> Buttons(HWND parent, bool direct) {
  std::vector<HWND> out;
  for (HWND h : morv::e2e::ChildrenOfClass(parent, "MorvXPbutn"))
    if (::IsWindowVisible(h) && (::GetParent(h) == parent) == direct) out.push_back(h);
  std::sort(out.begin(), out.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    ::GetWindowRect(a, &ra);
    ::GetWindowRect(b, &rb);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return out;
}

void ClickCentre(HWND h) {
  const POINT c = morv::e2e::Centre(h);
  Click(c.x, c.y);
}

bool KeyExists(const char* path) {
  HKEY k = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  ::RegCloseKey(k);
  return true;
}

bool RunValueExists(const char* name) {
  HKEY k = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  const bool found =
      ::RegQueryValueExA(k, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  ::RegCloseKey(k);
  return found;
}

HWND WaitWindow(const char* cls, DWORD ms) {
  HWND h = nullptr;
  WaitFor([&] { return (h = ::FindWindowA(cls, nullptr)) != nullptr && ::IsWindowVisible(h); }, ms);
  return h;
}

TEST(ToolbarE2E, RestoreDefaultsLeavesNoSettingsAndNoRunValuesAfterTheExit) {
  morv::e2e::ClearSettings();
  morv::e2e::SetSetting("Splitter", "300");
  morv::e2e::Folder f("toolbar_e2e_restore", {"Morvane2.exe"});
  morv::e2e::SetUserString(kRunKey, "Morvane2", "\"" + f.dir + "Morvane2.exe\"");
  morv::e2e::SetUserString(kRunKey, "Morvane_Jr", "\"" + f.dir + "Morvane_Jr.exe\"");
  morv::e2e::MainProgram program(f.dir);
  HWND main = program.WaitShown(1500);
  ASSERT_NE(main, nullptr);
  const POINT options = MainToolbarButton(main, 2);
  Click(options.x, options.y);
  HWND opts = WaitWindow("MorvOptionsWnd", 8000);
  ASSERT_NE(opts, nullptr) << "the options window opens from the toolbar";
  ::Sleep(500);
  // The three page tabs are the window's top row of buttons; "Misc" is the last.
  const std::vector<HWND> tabs = Buttons(opts, true);
  ASSERT_GE(tabs.size(), 3u);
  ClickCentre(tabs[2]);
  ::Sleep(800);
  // The Misc page's bottom row: "Column Widths", then "Restore All".
  const std::vector<HWND> page = Buttons(opts, false);
  ASSERT_GE(page.size(), 2u);
  HWND restore = page.back();
  Screenshot("toolbar-options-misc");
  ClickCentre(restore);
  HWND box = WaitWindow("MorvMsgBox", 5000);
  ASSERT_NE(box, nullptr);
  morv::e2e::Keys("Return");  // "Yes"
  // The second question: no restart.
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }, 5000));
  HWND again = WaitWindow("MorvMsgBox", 8000);
  ASSERT_NE(again, nullptr);
  ::Sleep(300);
  Screenshot("toolbar-restart-question");
  // "Yes", then "No", left to right.
  const std::vector<HWND> answers = Buttons(again, true);
  ASSERT_EQ(answers.size(), 2u);
  ClickCentre(answers[1]);
  ASSERT_TRUE(program.process().WaitForExit(10000)) << "the program ends";
  EXPECT_FALSE(KeyExists(morv::e2e::kSettingsSection)) << "no settings section after the exit";
  EXPECT_FALSE(RunValueExists("Morvane2"));
  EXPECT_FALSE(RunValueExists("Morvane_Jr"));
}

TEST(ToolbarE2E, RemovingEveryFilterRowDeletesTheFileAndTheBitmapsAndDisablesTheToggle) {
  morv::e2e::ClearSettings();
  morv::e2e::Folder f("toolbar_e2e_filter_remove", {"Morvane2.exe"});
  TwoQs qs(f);
  ASSERT_TRUE(qs.alpha.Started() && qs.beta.Started());
  morv::e2e::MainProgram program(f.dir);
  HWND main = program.WaitShown(2000);
  ASSERT_NE(main, nullptr);
  HWND toggle = morv::e2e::ToolbarButton(main, false, 1);
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(::IsWindowEnabled(toggle)) << "no filter file: the toggle starts disabled";

  // Both Q processes into the filter from the process list's toolbar.
  morv::e2e::SelectProcessesByLetter(main, "q");
  const POINT add = ProcessToolbarButton(main, 1);
  Click(add.x, add.y);
  const std::string filter_file = f.dir + "FileFilter";
  const std::string filter_dir = f.dir + "Cache\\Filters\\";
  EXPECT_TRUE(
      WaitFor([&] { return ReadWholeFile(filter_file) == "Qalpha.exe\r\nQbeta.exe\r\n"; }, 5000))
      << ReadWholeFile(filter_file);
  EXPECT_EQ(Bitmaps(filter_dir).size(), 2u) << "each added name gets its icon bitmap";
  EXPECT_TRUE(::IsWindowEnabled(toggle));

  // The filter dialog from the same toolbar; both rows selected by their
  // letter, then "Remove".
  const POINT open = ProcessToolbarButton(main, 2);
  Click(open.x, open.y);
  HWND dialog = WaitWindow("MorvFilterDlg", 8000);
  ASSERT_NE(dialog, nullptr) << "the filter dialog opens from the process list's toolbar";
  ::Sleep(500);
  const std::vector<HWND> lists = morv::e2e::ChildrenOfClass(dialog, "UcList1");
  ASSERT_EQ(lists.size(), 1u);
  RECT lr{};
  ::GetWindowRect(lists[0], &lr);
  Click((lr.left + lr.right) / 2, lr.bottom - 20);
  Keys("q");
  ::Sleep(300);
  Screenshot("toolbar-filter-dialog-both-selected");
  // Add, Remove and Close stand top down beside the list.
  const std::vector<HWND> buttons = Buttons(dialog, false);
  ASSERT_EQ(buttons.size(), 3u);
  ClickCentre(buttons[1]);
  EXPECT_TRUE(WaitFor([&] { return !FileExists(filter_file); }, 5000))
      << "the last row gone, the filter file goes: " << ReadWholeFile(filter_file);
  EXPECT_TRUE(Bitmaps(filter_dir).empty()) << "and the rows' bitmaps with it";
  EXPECT_FALSE(::IsWindowEnabled(toggle)) << "an empty filter disables the toggle";
  PointerAside();
  ::Sleep(300);
  Screenshot("toolbar-filter-dialog-emptied");
  ::PostMessageA(dialog, WM_CLOSE, 0, 0);
}

// A visible balloon tooltip of the program (pid), or null.
HWND VisibleBalloon(DWORD pid) {
  for (HWND w : morv::e2e::TopWindows(pid, "tooltips_class32", nullptr, true)) return w;
  return nullptr;
}

// The pointer resting on a toolbar button shows that button's balloon; it
// goes when the pointer leaves.
TEST(ToolbarE2E, AButtonShowsItsBalloonWhileThePointerRestsOnIt) {
  morv::e2e::ClearSettings();
  morv::e2e::Folder f("toolbar_e2e_balloon", {"Morvane2.exe"});
  morv::e2e::MainProgram program(f.dir);
  HWND main = program.WaitShown(2000);
  ASSERT_NE(main, nullptr);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(main, &pid);
  PointerAside();
  const struct {
    bool vertical;
    int index;
    const char* shot;
  } buttons[] = {{false, 6, "toolbar-balloon-auto-set"}, {true, 5, "toolbar-balloon-cpu-graph"}};
  for (const auto& b : buttons) {
    const POINT at = morv::e2e::ToolbarButtonCentre(main, b.vertical, b.index);
    morv::e2e::Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y));
    morv::e2e::Xdo("mousemove " + std::to_string(at.x + 2) + " " + std::to_string(at.y + 1));
    HWND tip = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (tip = VisibleBalloon(pid)) != nullptr; }, 5000)) << b.shot;
    ::Sleep(300);
    Screenshot(b.shot);
    PointerAside();
    EXPECT_TRUE(WaitFor([&] { return VisibleBalloon(pid) == nullptr; }, 5000))
        << "the balloon goes with the pointer: " << b.shot;
  }
}

// Dragging the splitter moves only the bar; the lists follow when it is let
// go, no further left than 108 pixels.
TEST(ToolbarE2E, TheSplitterDragMovesTheBarAndTheReleaseLaysOutTheLists) {
  morv::e2e::ClearSettings();
  morv::e2e::Folder f("toolbar_e2e_splitter", {"Morvane2.exe"});
  morv::e2e::MainProgram program(f.dir);
  HWND main = program.WaitShown(2000);
  ASSERT_NE(main, nullptr);
  const std::vector<HWND> bars = morv::e2e::ChildrenOfClass(main, "MorvSplitter");
  ASSERT_EQ(bars.size(), 1u);
  HWND procs = morv::e2e::ProcessList(main);
  RECT list_before{}, bar{};
  ::GetWindowRect(procs, &list_before);
  ::GetWindowRect(bars[0], &bar);
  const int x = (bar.left + bar.right) / 2, y = (bar.top + bar.bottom) / 2;
  morv::e2e::Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
  morv::e2e::Xdo("mousedown 1");
  for (int step = 1; step <= 8; ++step)
    morv::e2e::Xdo("mousemove " + std::to_string(x - 50 * step) + " " + std::to_string(y));
  ::Sleep(400);
  RECT list_during{}, bar_during{};
  ::GetWindowRect(procs, &list_during);
  ::GetWindowRect(bars[0], &bar_during);
  Screenshot("toolbar-splitter-drag");
  EXPECT_LT(bar_during.left, bar.left - 300) << "the bar follows the pointer";
  EXPECT_EQ(list_during.right, list_before.right) << "the lists stay until the release";
  morv::e2e::Xdo("mouseup 1");
  ::Sleep(500);
  RECT main_client{}, bar_after{};
  ::GetWindowRect(bars[0], &bar_after);
  POINT origin{0, 0};
  ::ClientToScreen(main, &origin);
  ::GetClientRect(main, &main_client);
  EXPECT_EQ(bar_after.left - origin.x, 108) << "the release keeps the bar's limit";
  RECT list_after{};
  ::GetWindowRect(procs, &list_after);
  EXPECT_EQ(list_after.right, bar_after.left) << "the list ends at the bar";
  Screenshot("toolbar-splitter-released");
}

// "Add" in the filter dialog: the program's open-file dialog, a path typed
// and Enter; the program is filtered and gets its icon bitmap.
TEST(ToolbarE2E, AddInTheFilterDialogBrowsesForAProgramAndCachesItsIcon) {
  morv::e2e::ClearSettings();
  morv::e2e::Folder f("toolbar_e2e_filter_add", {"Morvane2.exe"});
  const std::string program_file = TwoQs::Copy(f, "Qgamma.exe");
  morv::e2e::MainProgram program(f.dir);
  HWND main = program.WaitShown(2000);
  ASSERT_NE(main, nullptr);
  const POINT open = ProcessToolbarButton(main, 2);
  Click(open.x, open.y);
  HWND dialog = WaitWindow("MorvFilterDlg", 8000);
  ASSERT_NE(dialog, nullptr);
  ::Sleep(500);
  const std::vector<HWND> buttons = Buttons(dialog, false);
  ASSERT_EQ(buttons.size(), 3u);
  ClickCentre(buttons[0]);
  HWND browse = nullptr;
  EXPECT_TRUE(
      WaitFor([&] { return (browse = ::FindWindowA("#32770", "Add Files to Filter")); }, 8000))
      << "Add opens the open-file dialog";
  ASSERT_NE(browse, nullptr);
  ::Sleep(500);
  Screenshot("toolbar-filter-add-browse");
  morv::e2e::Xdo("type --delay 40 " + program_file);
  // xdotool goes on typing after its start returns: Enter once the whole
  // path stands in the file name box.
  auto typed = [&] {
    for (HWND edit : morv::e2e::ChildrenOfClass(browse, "Edit")) {
      // An edit box of another process tells its text only when asked.
      char text[MAX_PATH] = {};
      ::SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
      if (program_file == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(WaitFor(typed, 10000)) << "the path typed into the file name box";
  Keys("Return");
  const std::string filter_file = f.dir + "FileFilter";
  EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(filter_file) == "Qgamma.exe\r\n"; }, 5000))
      << ReadWholeFile(filter_file);
  EXPECT_EQ(Bitmaps(f.dir + "Cache\\Filters\\").size(), 1u) << "the added name's icon bitmap";
  PointerAside();
  ::Sleep(300);
  Screenshot("toolbar-filter-added");
  ::PostMessageA(dialog, WM_CLOSE, 0, 0);
}

TEST(ToolbarE2E, AFilteredProgramLeavesTheListWithTheToggleOnAndShowsTheMarkerWithItOff) {
  morv::e2e::ClearSettings();
  morv::e2e::Folder f("toolbar_e2e_filter_toggle", {"Morvane2.exe"});
  f.Write("FileFilter", "Qalpha.exe\r\n");
  TwoQs qs(f);
  ASSERT_TRUE(qs.alpha.Started() && qs.beta.Started());
  morv::e2e::MainProgram program(f.dir);
  HWND main = program.WaitShown(2000);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(::IsWindowEnabled(morv::e2e::ToolbarButton(main, false, 1)))
      << "a filter file enables the toggle (and checks it) at start";
  const POINT toggle = MainToolbarButton(main, 1);
  const POINT add = ProcessToolbarButton(main, 0);
  const std::string profile = f.dir + "My Favs 1";
  auto favored = [&](const char* name) {
    return ReadWholeFile(profile).find(name) != std::string::npos;
  };

  // Filter on: Q selects Qbeta alone, and no marker shows.
  morv::e2e::SelectProcessesByLetter(main, "q");
  PointerAside();
  ::Sleep(300);
  EXPECT_EQ(FilterMarkersShown(main), 0);
  Screenshot("toolbar-filter-on");
  Click(add.x, add.y);
  EXPECT_TRUE(WaitFor([&] { return favored("Qbeta.exe"); }, 5000)) << ReadWholeFile(profile);
  EXPECT_FALSE(favored("Qalpha.exe")) << "the filtered program is not in the list to select";

  // Filter off: Qalpha is listed again, with the marker instead of its icon.
  Click(toggle.x, toggle.y);
  ::Sleep(1500);
  morv::e2e::SelectProcessesByLetter(main, "q");
  PointerAside();
  ::Sleep(300);
  EXPECT_EQ(FilterMarkersShown(main), 1);
  Screenshot("toolbar-filter-off");
  Click(add.x, add.y);
  EXPECT_TRUE(WaitFor([&] { return favored("Qalpha.exe"); }, 5000)) << ReadWholeFile(profile);

  // On again: the marker goes with the row.
  Click(toggle.x, toggle.y);
  ::Sleep(1500);
  PointerAside();
  ::Sleep(300);
  EXPECT_EQ(FilterMarkersShown(main), 0);
}

// The companion's window ("  Morvane Jr.") of any process, and the text of
// its child that starts with "Profile:".
HWND CompanionWindow() {
  return ::FindWindowA(nullptr, "  Morvane Jr.");
}

std::string CompanionProfileLabel() {
  HWND w = CompanionWindow();
  HWND label = w ? morv::e2e::ChildStarting(w, "Profile:") : nullptr;
  return label ? morv::e2e::TextOf(label) : "";
}

TEST(ToolbarE2E, HandOverClosesTheOldCompanionStartsOneWithTheChosenProfileAndExits) {
  morv::e2e::ClearSettings();
  morv::e2e::SetSetting("ReEnforce", "1");
  morv::e2e::SetSetting("EnforceInterval", "2");  // 30 seconds
  morv::e2e::Folder f("toolbar_e2e_handover", {"Morvane2.exe", "Morvane_Jr.exe"});
  FixtureProcess fx(f.Fixture(), "--exit-after 120000");
  ASSERT_TRUE(fx.Started());
  const DWORD all = morv::e2e::AffinityOf(fx.Handle());
  const std::string path = morv::e2e::PathOf(fx.Pid(), morv::process::Variant::kCompanion);
  // Profile 1 puts the fixture on CPU 1, profile 2 on CPU 0.
  f.Write("My Favs 1", morv::e2e::Profile({morv::e2e::Line("1", "Default", path)}));
  f.Write("My Favs 2", morv::e2e::Profile({morv::e2e::Line("0", "Default", path)}));

  FixtureProcess old(f.dir + "Morvane_Jr.exe", "/My Favs 1");
  ASSERT_TRUE(old.Started());
  ASSERT_TRUE(WaitFor(
      [] { return CompanionProfileLabel() == "Profile:My Favs 1  Enforce:Disabled"; }, 15000))
      << CompanionProfileLabel();
  morv::e2e::MainProgram program(f.dir);
  HWND main = program.WaitShown(2000);
  ASSERT_NE(main, nullptr);

  // "Morvane Jr." on the main toolbar: the menu "Launch Jr. with", then the
  // five profiles; "My Favs 2" is its third entry.
  const POINT jr = MainToolbarButton(main, 9);
  Click(jr.x, jr.y);
  HWND menu = WaitWindow("#32768", 5000);
  ASSERT_NE(menu, nullptr);
  ::Sleep(300);
  Screenshot("toolbar-jr-menu");
  RECT mr{};
  ::GetWindowRect(menu, &mr);
  const int entry = (mr.bottom - mr.top) / 6;
  Click((mr.left + mr.right) / 2, mr.top + entry * 2 + entry / 2);
  HWND box = WaitWindow("MorvMsgBox", 5000);
  ASSERT_NE(box, nullptr) << "the hand-over asks first";
  ::Sleep(300);
  Screenshot("toolbar-jr-question");
  Keys("Return");  // "Yes"

  EXPECT_TRUE(old.WaitForExit(10000)) << "the old companion is closed";
  const bool ended = program.process().WaitForExit(15000);
  EXPECT_TRUE(ended) << "Morvane2 exits after the hand-over";
  EXPECT_TRUE(
      WaitFor([] { return CompanionProfileLabel() == "Profile:My Favs 2  Enforce:30"; }, 15000))
      << "the new companion runs profile 2 with Enforce every 30 s: " << CompanionProfileLabel();
  if ((all & 3u) == 3u) {
    EXPECT_TRUE(WaitFor([&] { return morv::e2e::AffinityOf(fx.Handle()) == 1u; }, 10000))
        << "profile 2 puts the fixture on CPU 0";
  }
  Screenshot("toolbar-jr-after-hand-over");
  // The companion the program started: ended by its own id.
  DWORD pid = 0;
  if (HWND w = CompanionWindow()) ::GetWindowThreadProcessId(w, &pid);
  if (pid != 0 && pid != old.Pid()) {
    if (HANDLE h = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
      ::PostMessageA(CompanionWindow(), WM_CLOSE, 0, 0);
      if (::WaitForSingleObject(h, 5000) != WAIT_OBJECT_0) ::TerminateProcess(h, 1);
      ::CloseHandle(h);
    }
  }
  morv::e2e::ClearSettings();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  morv::e2e::ReadShotsArgument(argc, argv);
  return RUN_ALL_TESTS();
}
