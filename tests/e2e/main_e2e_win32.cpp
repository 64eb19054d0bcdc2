// End-to-end checks of Morvane2.exe under Wine, run inside the explorer
// desktop by main.sh. Each test fills a fresh program folder (the programs,
// the fixture, profile files), starts Morvane2 as a user would, drives it
// with the pointer and the keyboard through xdotool (on the X display Wine
// draws on), and judges it only by what the OS shows: windows and their
// visibility, the tray, the settings in the registry, fixture processes'
// affinity and priority, process exits.
//
// The settings are those of the test prefix's own user (each test clears
// them first); no user's settings are ever touched.
//
//   main_e2e.exe --shots=DIR [gtest flags]   screenshots go to DIR
//   main_e2e.exe --startup-time DIR           for bench/main_idle.sh: starts
//       DIR\Morvane2.exe, prints the milliseconds until its window is shown
//       with the header painted, and leaves it running
//   main_e2e.exe --peer-startup-time ROWS     the same for Wine's task
//       manager (taskmgr.exe of the system folder), the bench's peer: until
//       its window is shown and its process list holds ROWS rows and has
//       nothing left to paint
//   main_e2e.exe --hide-main                  the close box's command to the
//       shown Morvane2 window of this desktop: it hides to the tray
#include <windows.h>
// After windows.h:
#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <algorithm>
#include <vector>

#include "accessible_reader_win32.h"
#include "e2e_support_win32.h"
#include "fixture_process_win32.h"

namespace {

using morv::e2e::AffinityOf;
using morv::e2e::Children;
using morv::e2e::ClearSettings;
using morv::e2e::Click;
using morv::e2e::Line;
using morv::e2e::Profile;
using morv::e2e::Screenshot;
using morv::e2e::SetSetting;
using morv::e2e::TextOf;
using morv::e2e::TopWindow;
using morv::e2e::TrayIconPresent;
using morv::e2e::WaitFor;
using morv::e2e::Xdo;
using morv::testing::FixtureProcess;

using morv::e2e::kMainClass;
using morv::e2e::kMainTitle;
using morv::e2e::kSettingsSection;

constexpr char kTrayTargetClass[] = "MorvTrayTarget";
constexpr char kJrCaption[] = "  Morvane Jr.";

// ---- settings of the test prefix's user

std::map<std::string, std::string> Settings() {
  std::map<std::string, std::string> out;
  HKEY k = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsSection, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS)
    return out;
  for (DWORD i = 0;; ++i) {
    char name[256];
    BYTE data[1024];
    DWORD name_len = sizeof name, data_len = sizeof data - 1, type = 0;
    if (::RegEnumValueA(k, i, name, &name_len, nullptr, &type, data, &data_len) != ERROR_SUCCESS)
      break;
    data[data_len] = 0;
    out[name] = reinterpret_cast<char*>(data);
  }
  ::RegCloseKey(k);
  return out;
}

// ---- program folders

// The two programs and the fixture.
struct Folder : morv::e2e::Folder {
  explicit Folder(const std::string& name)
      : morv::e2e::Folder(name, {"Morvane2.exe", "Morvane_Jr.exe"}) {}
};

std::string PathOf(DWORD pid) {
  return morv::e2e::PathOf(pid, morv::process::Variant::kMain);
}

// ---- windows

int CountMainWindows() {
  return static_cast<int>(morv::e2e::TopWindows(0, kMainClass, kMainTitle).size());
}

HWND ChildOfClass(HWND parent, const char* cls) {
  const std::vector<HWND> found = morv::e2e::ChildrenOfClass(parent, cls);
  return found.empty() ? nullptr : found.front();
}

// The rightmost icon of the notification area: where the only icon of a
// fresh desktop sits.
POINT RightmostTrayIcon() {
  RECT r{};
  HWND bar = ::FindWindowA("Shell_TrayWnd", nullptr);
  if (bar != nullptr) ::GetWindowRect(bar, &r);
  return POINT{r.right - 11, (r.top + r.bottom) / 2};
}

// The close box of a captioned, sizable window, in screen pixels.
POINT CloseBox(HWND w) {
  RECT r{};
  ::GetWindowRect(w, &r);
  const int frame = ::GetSystemMetrics(SM_CXSIZEFRAME);
  return POINT{r.right - frame - ::GetSystemMetrics(SM_CXSIZE) / 2,
               r.top + ::GetSystemMetrics(SM_CYSIZEFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
}

// A started Morvane2 and the tray icon's owner, the program's hidden window
// that takes the tray's messages.
class Main : public morv::e2e::MainProgram {
 public:
  explicit Main(const Folder& f) : MainProgram(f.dir) {}
  HWND TrayTarget() const {
    HWND w = Window();
    return w ? ChildOfClass(w, kTrayTargetClass) : nullptr;
  }
  // Waits until the start-up has put the icon into the tray.
  HWND WaitStarted() const {
    HWND w = nullptr;
    WaitFor([&] { return (w = Window()) != nullptr && TrayIconPresent(TrayTarget()); }, 20000);
    return w;
  }
};

// The tray menu: a visible pop-up menu of process pid.
HWND WaitMenu(DWORD pid) {
  HWND menu = nullptr;
  WaitFor([&] { return (menu = TopWindow(pid, "#32768", nullptr, true)) != nullptr; }, 5000);
  return menu;
}

TEST(MainE2E, TheFirstStartShowsTheDesignedWindowInTheMiddle) {
  ClearSettings();
  Folder f("main_e2e_first");
  Main m(f);
  ASSERT_TRUE(m.Started());
  HWND w = m.WaitShown();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(m.TrayTarget()); }, 5000));
  RECT r{};
  ::GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 883);
  EXPECT_EQ(r.bottom - r.top, 445);
  const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
  EXPECT_NEAR(r.left, (sw - 883) / 2, 1);
  EXPECT_NEAR(r.top, (sh - 445) / 2, 1);
  EXPECT_EQ(CountMainWindows(), 1);
  ::Sleep(800);
  Screenshot("main-normal");
}

BOOL CALLBACK CollectChild(HWND h, LPARAM out) {
  reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
  return TRUE;
}

// The main window as a screen reader reads it from another process: the
// process list is a list of list items named by their cells, a toolbar
// button is a push button named by its balloon's title that its default
// action presses, a CPU box is a check button whose state follows a click,
// and no visible part of the window is a nameless "client". The tree read
// is printed.
TEST(MainE2E, AScreenReaderReadsTheMainWindow) {
  ClearSettings();
  Folder f("main_e2e_accessible");
  Main m(f);
  ASSERT_TRUE(m.Started());
  HWND w = m.WaitShown(1000);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(::CoInitialize(nullptr), S_OK);
  {
    using morv::testing::Reader;
    Reader list(morv::e2e::ProcessList(w));
    EXPECT_EQ(list.Role(), ROLE_SYSTEM_LIST);
    EXPECT_EQ(list.Name(), "File");
    ASSERT_GE(list.Children(), 3);
    EXPECT_EQ(list.Role(1), ROLE_SYSTEM_LISTITEM);
    bool program_row = false;
    for (LONG i = 1; i <= list.Children(); ++i)
      program_row = program_row || list.Name(i).rfind("Morvane2", 0) == 0;
    EXPECT_TRUE(program_row) << "a row named by the program's own file";

    Reader bar(morv::e2e::ToolbarButton(w, false, 6));
    EXPECT_EQ(bar.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(bar.Name(), "Auto Set Favorites");
    EXPECT_EQ(bar.Action(), "Press");
    EXPECT_EQ(bar.State() & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(bar.Act(), S_OK);
    EXPECT_TRUE(WaitFor([&] { return (bar.State() & STATE_SYSTEM_CHECKED) != 0; }, 5000))
        << "the default action switched Auto Set on";

    HWND box = nullptr;
    std::vector<HWND> all;
    ::EnumChildWindows(w, &CollectChild, reinterpret_cast<LPARAM>(&all));
    for (HWND h : all)
      if (box == nullptr && ::IsWindowVisible(h) && Reader(h).Name() == "CPU 0") box = h;
    ASSERT_NE(box, nullptr);
    Reader cpu(box);
    EXPECT_EQ(cpu.Role(), ROLE_SYSTEM_CHECKBUTTON);
    const LONG before = cpu.State() & STATE_SYSTEM_CHECKED;
    const POINT c = morv::e2e::Centre(box);
    Click(c.x, c.y);
    EXPECT_TRUE(WaitFor([&] { return (cpu.State() & STATE_SYSTEM_CHECKED) != before; }, 5000));

    int visible = 0;
    for (HWND h : all) {
      if (!::IsWindowVisible(h)) continue;
      ++visible;
      Reader any(h);
      char cls[64] = {};
      ::GetClassNameA(h, cls, sizeof cls);
      std::printf("[ tree ] %-18s role %2ld  %s\n", cls, any.Role(), any.Name().c_str());
      EXPECT_FALSE(any.Role() == ROLE_SYSTEM_CLIENT && any.Name().empty()) << cls;
    }
    EXPECT_GE(visible, 20);
  }
  ::CoUninitialize();
}

// The splitter's left edge in the window's client pixels.
int SplitterLeft(HWND w) {
  HWND s = ChildOfClass(w, "MorvSplitter");
  RECT r{};
  ::GetWindowRect(s, &r);
  POINT p{r.left, r.top};
  ::ScreenToClient(w, &p);
  return p.x;
}

int ClientWidth(HWND w) {
  RECT r{};
  ::GetClientRect(w, &r);
  return r.right;
}

TEST(MainE2E, MaximizedRestoredAndNarrowTheListsFollowTheSplitterRules) {
  ClearSettings();
  Folder f("main_e2e_layout");
  Main m(f);
  HWND w = m.WaitShown();
  ASSERT_NE(w, nullptr);
  ::Sleep(500);
  EXPECT_EQ(SplitterLeft(w), 474);
  // The maximize box sits left of the close box.
  POINT max = CloseBox(w);
  max.x -= ::GetSystemMetrics(SM_CXSIZE);
  Click(max.x, max.y);
  ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(w) != FALSE; }, 5000));
  ::Sleep(800);
  Screenshot("main-maximized");
  EXPECT_EQ(SplitterLeft(w), 474) << "the maximized layout starts as the normal one";
  max = CloseBox(w);
  max.x -= ::GetSystemMetrics(SM_CXSIZE);
  Click(max.x, max.y);
  ASSERT_TRUE(WaitFor([&] { return !::IsZoomed(w); }, 5000));
  ::Sleep(300);

  // Drag the right border to the left until the window is narrow.
  RECT r{};
  ::GetWindowRect(w, &r);
  const int edge_x = r.right - 2, edge_y = (r.top + r.bottom) / 2;
  Xdo("mousemove " + std::to_string(edge_x) + " " + std::to_string(edge_y));
  Xdo("mousedown 1");
  for (int x = edge_x - 100; x >= r.left + 380; x -= 100)
    Xdo("mousemove " + std::to_string(x) + " " + std::to_string(edge_y));
  Xdo("mousemove " + std::to_string(r.left + 380) + " " + std::to_string(edge_y));
  Xdo("mouseup 1");
  ASSERT_TRUE(WaitFor([&] { return ClientWidth(w) < 400; }, 5000)) << ClientWidth(w);
  ::Sleep(800);
  Screenshot("main-narrow");
  EXPECT_EQ(SplitterLeft(w), ClientWidth(w) - 100) << "a narrow window pulls the splitter in";
}

TEST(MainE2E, TheCloseBoxHidesToTheTrayAndADoubleClickOnTheIconBringsItBack) {
  ClearSettings();
  Folder f("main_e2e_hide");
  Main m(f);
  HWND w = m.WaitShown();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(m.TrayTarget()); }, 5000));
  ::Sleep(500);
  const POINT close = CloseBox(w);
  Click(close.x, close.y);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(w); }, 5000)) << "hidden to the tray";
  ::Sleep(1000);
  EXPECT_FALSE(m.process().WaitForExit(0)) << "the close box does not end the program";
  EXPECT_TRUE(TrayIconPresent(m.TrayTarget()));
  Screenshot("main-hidden");

  const POINT icon = RightmostTrayIcon();
  Click(icon.x, icon.y, 1, 2);
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(w) && !::IsIconic(w); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == w; }, 3000));
}

TEST(MainE2E, ExitFromTheTrayMenuEndsTheProgramAndWritesTheSettings) {
  ClearSettings();
  Folder f("main_e2e_exit");
  Main m(f);
  HWND w = m.WaitShown();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(m.TrayTarget()); }, 5000));
  EXPECT_TRUE(Settings().empty()) << "nothing is written before the end";
  const POINT icon = RightmostTrayIcon();
  Click(icon.x, icon.y, 3);
  HWND menu = WaitMenu(m.Pid());
  ASSERT_NE(menu, nullptr);
  ::Sleep(300);
  Screenshot("main-tray-menu");
  RECT mr{};
  ::GetWindowRect(menu, &mr);
  // "Exit" is the menu's last entry: click it.
  Click((mr.left + mr.right) / 2, mr.bottom - 10);
  ASSERT_TRUE(m.process().WaitForExit(8000));
  const auto s = Settings();
  for (const char* k : {"FavColSort", "FavSortDir", "Form1_Pos", "TransLevel", "FileColWideMax",
                        "FavColWideMax", "SplitterMax", "FileColWide", "FavColWide", "Splitter"})
    EXPECT_EQ(s.count(k), 1u) << k;
  EXPECT_EQ(s.count("Splitter") ? s.at("Splitter") : "", "474");
  EXPECT_EQ(s.count("FileColWide") ? s.at("FileColWide") : "", "134,82,60,40,60,70,");
  // The icon went with the program.
  EXPECT_EQ(::FindWindowA(kMainClass, kMainTitle), nullptr);
}

TEST(MainE2E, TheMeterOpensAtStartAndTheTrayMenuHasItsEightEntries) {
  ClearSettings();
  SetSetting("TtlOnStart", "1");
  Folder f("main_e2e_meter");
  Main m(f);
  ASSERT_NE(m.WaitStarted(), nullptr);
  HWND meter = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (meter = TopWindow(m.Pid(), "FrmColorMeter", nullptr, true)); }, 5000))
      << "\"TtlOnStart\" opens the total CPU meter";
  EXPECT_TRUE(::GetWindowLongA(meter, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT r{};
  ::GetWindowRect(meter, &r);
  EXPECT_EQ(r.right - r.left, 115);
  EXPECT_EQ(r.bottom - r.top, 108);
  // Wine's work area is the whole screen: the meter sits over the tray.
  // Move it aside for the tray's turn.
  ::SetWindowPos(meter, nullptr, 700, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::Sleep(1500);  // a few tray and meter ticks
  Screenshot("main-meter-and-tray-graph");
  const POINT icon = RightmostTrayIcon();
  Click(icon.x, icon.y, 3);
  HWND menu = WaitMenu(m.Pid());
  ASSERT_NE(menu, nullptr);
  ::Sleep(300);
  Screenshot("main-tray-menu-full");
  RECT mr{};
  ::GetWindowRect(menu, &mr);
  // Five entries and three separators, not "Exit" alone.
  EXPECT_GT(mr.bottom - mr.top, 4 * ::GetSystemMetrics(SM_CYMENU));
  Xdo("key Escape");
  ClearSettings();
}

TEST(MainE2E, ASecondCopyEndsWithoutWritingAndTheFirstComesBackInFront) {
  ClearSettings();
  SetSetting("MiniMe", "1");  // the first copy lives in the tray
  const auto before = Settings();
  Folder f("main_e2e_second");
  Main first(f);
  HWND w = first.WaitStarted();
  ASSERT_NE(w, nullptr);
  ::Sleep(1000);
  EXPECT_FALSE(::IsWindowVisible(w));

  FixtureProcess second(f.dir + "Morvane2.exe", "", false);
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(second.WaitForExit(15000)) << "the second copy ends";
  EXPECT_EQ(Settings(), before) << "the second copy writes no setting";
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(w) && !::IsIconic(w); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == w; }, 3000));
  EXPECT_EQ(CountMainWindows(), 1);
  // The balloon: the shell shows it as its own tooltip window (Wine takes
  // about 2.5 s to bring it up).
  DWORD shell = 0;
  ::GetWindowThreadProcessId(::FindWindowA("Shell_TrayWnd", nullptr), &shell);
  EXPECT_TRUE(WaitFor(
      [&] { return TopWindow(shell, "tooltips_class32", nullptr, true) != nullptr; }, 8000));
  ::Sleep(300);
  Screenshot("main-wakeup-balloon");
  EXPECT_FALSE(first.process().WaitForExit(0));
}

TEST(MainE2E, WithMiniMeOnlyTheTrayIconShows) {
  ClearSettings();
  SetSetting("MiniMe", "1");
  Folder f("main_e2e_minime");
  Main m(f);
  HWND w = m.WaitStarted();
  ASSERT_NE(w, nullptr);
  ::Sleep(2000);
  EXPECT_FALSE(::IsWindowVisible(w));
  EXPECT_EQ(TopWindow(m.Pid(), nullptr, nullptr, true), nullptr) << "no window of it is shown";
  EXPECT_TRUE(TrayIconPresent(m.TrayTarget()));
  Screenshot("main-minime");
}

TEST(MainE2E, AutoSetAppliesAFavoriteToANewlyStartedProcessWithinTwoTicks) {
  ClearSettings();
  SetSetting("AutoSet", "1");
  Folder f("main_e2e_autoset");
  // The favorite's path as the program reads it from the running process.
  std::string path;
  {
    FixtureProcess probe(f.Fixture(), "--exit-after 20000");
    ASSERT_TRUE(probe.Started());
    path = PathOf(probe.Pid());
  }
  ASSERT_FALSE(path.empty());
  f.Write("My Favs 1", Profile({Line("0", "Below", path)}));
  Main m(f);
  ASSERT_NE(m.WaitShown(), nullptr);
  ::Sleep(1500);
  FixtureProcess fx(f.Fixture(), "--exit-after 60000");
  ASSERT_TRUE(fx.Started());
  const DWORD start = ::GetTickCount();
  const bool applied = WaitFor(
      [&] {
        return AffinityOf(fx.Handle()) == 1u &&
               ::GetPriorityClass(fx.Handle()) == static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS);
      },
      5000);
  EXPECT_TRUE(applied);
  // Two ticks of 500 ms, and the start of the process measured from here.
  EXPECT_LE(::GetTickCount() - start, 1500u);
}

TEST(MainE2E, TheEditorChangesAFixturesAffinityAndPriority) {
  ClearSettings();
  Folder f("main_e2e_editor");
  // A name no other listed process starts with: the letter Q selects it.
  ASSERT_TRUE(::CopyFileA(f.Fixture().c_str(), (f.dir + "Qfixture.exe").c_str(), FALSE));
  Main m(f);
  HWND w = m.WaitShown();
  ASSERT_NE(w, nullptr);
  FixtureProcess fx(f.dir + "Qfixture.exe", "--exit-after 60000");
  ASSERT_TRUE(fx.Started());
  ASSERT_NE(AffinityOf(fx.Handle()), 1u);
  ::Sleep(2000);  // the next ticks list it

  const auto lists = morv::e2e::ChildrenOfClass(w, "UcList1");
  // One box per CPU of the machine, at least eight, are shown.
  std::vector<HWND> boxes;
  for (HWND b : morv::e2e::ChildrenOfClass(w, "MorvGradColorChk"))
    if (::IsWindowVisible(b)) boxes.push_back(b);
  DWORD_PTR mine = 0, system = 0;
  ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &mine, &system));
  int cpus = 0;
  for (int n = 0; n < 32; ++n)
    if (system >> n & 1) cpus = n + 1;
  const auto combos = morv::e2e::ChildrenOfClass(w, "MorvFlatTinyCombo");
  const auto bars = morv::e2e::ChildrenOfClass(w, "MorvToolBar");
  ASSERT_EQ(boxes.size(), static_cast<size_t>(std::max(8, cpus)));
  ASSERT_EQ(combos.size(), 1u);
  ASSERT_FALSE(lists.empty());
  ASSERT_FALSE(bars.empty());
  morv::e2e::SelectProcessesByLetter(w, "q");
  // Only CPU 0 (every enabled box starts checked from the first row).
  for (size_t i = 1; i < boxes.size(); ++i) {
    if (!::IsWindowEnabled(boxes[i])) continue;
    const POINT p = morv::e2e::Centre(boxes[i]);
    Click(p.x - 4, p.y);
  }
  // "Below", the combo's sixth entry.
  RECT cr{};
  ::GetWindowRect(combos[0], &cr);
  const int closed = cr.bottom - cr.top;
  Click(cr.right - 6, (cr.top + cr.bottom) / 2);  // the drop button opens it
  ::Sleep(300);
  Screenshot("main-editor-combo");
  // Open, the seven entries lie evenly below the closed box.
  RECT open{};
  ::GetWindowRect(combos[0], &open);
  const int rows = (open.bottom - open.top) - closed;
  ASSERT_GT(rows, 7 * 8) << "the drop-down opened";
  Click(cr.left + 10, cr.top + closed + rows * 5 / 7 + rows / 14);
  ::Sleep(300);
  Screenshot("main-editor");
  // "Apply Changes": the main toolbar's first button.
  ASSERT_NE(morv::e2e::ToolbarButton(w, false, 0), nullptr);
  const POINT apply = morv::e2e::ToolbarButtonCentre(w, false, 0);
  Click(apply.x, apply.y);
  EXPECT_TRUE(WaitFor(
      [&] {
        return AffinityOf(fx.Handle()) == 1u &&
               ::GetPriorityClass(fx.Handle()) == static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS);
      },
      5000))
      << "affinity " << AffinityOf(fx.Handle()) << " priority " << ::GetPriorityClass(fx.Handle());
  ::Sleep(800);
  Screenshot("main-editor-applied");
}

TEST(MainE2E, JrPausesWhileMorvane2RunsAndResumesAfterItExits) {
  ClearSettings();
  Folder f("main_e2e_jr");
  // An existing file: Morvane2's loader drops favorites whose file is gone.
  f.Write("My Favs 1", Profile({Line("0", "Default", f.Fixture())}));
  FixtureProcess jr(f.dir + "Morvane_Jr.exe", "", false);
  ASSERT_TRUE(jr.Started());
  HWND jw = nullptr;
  auto label = [&] {
    for (HWND h : Children(jw)) {
      const std::string t = TextOf(h);
      if (t.rfind("Favorites: ", 0) == 0 || t == "Paused...") return t;
    }
    return std::string();
  };
  ASSERT_TRUE(WaitFor(
      [&] {
        return (jw = TopWindow(jr.Pid(), nullptr, kJrCaption)) != nullptr &&
               label() == "Favorites: 1";
      },
      15000));
  {
    Main m(f);
    ASSERT_NE(m.WaitShown(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return label() == "Paused..."; }, 5000));
    ::PostMessageA(m.Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(m.process().WaitForExit(8000));
  }
  EXPECT_TRUE(WaitFor([&] { return label() == "Favorites: 1"; }, 5000)) << label();
  ::PostMessageA(jw, WM_CLOSE, 0, 0);
  EXPECT_TRUE(jr.WaitForExit(5000));
}

// Nothing of the window is waiting to be painted: asked after a message
// round trip, so that what the window had queued before is handled.
bool NothingToPaint(HWND w) {
  DWORD_PTR ignored = 0;
  if (!::SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored)) return false;
  return !::GetUpdateRect(w, nullptr, FALSE);
}

// The header strip's gradient at its middle row is 0xE0E0E0.
bool HeaderPainted(HWND w) {
  POINT p{200, 20};
  ::ClientToScreen(w, &p);
  HDC screen = ::GetDC(nullptr);
  const COLORREF c = ::GetPixel(screen, p.x, p.y);
  ::ReleaseDC(nullptr, screen);
  return GetRValue(c) >= 0xD0 && GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
}

// What the bench reads of a start: the time from t0 to now and the
// program's id; 2 when the window never came.
int ReportStart(bool shown, const LARGE_INTEGER& f, const LARGE_INTEGER& t0,
                const PROCESS_INFORMATION& pi) {
  LARGE_INTEGER t1;
  ::QueryPerformanceCounter(&t1);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  if (!shown) return 2;
  std::printf("startup_ms %.0f\nwindows_pid %lu\n",
              1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / f.QuadPart, pi.dwProcessId);
  std::fflush(stdout);
  return 0;
}

// A start is looked at every 10 ms: both programs' starts take a few
// hundred, and the default 50 ms would round each to its next look.
constexpr DWORD kStartPollMs = 10;

int StartupTime(const std::string& dir) {
  LARGE_INTEGER f, t0;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&t0);
  std::string cmd = "\"" + dir + "\\Morvane2.exe\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si,
                        &pi))
    return 1;
  HWND w = nullptr;
  const bool shown = WaitFor(
      [&] {
        w = TopWindow(pi.dwProcessId, kMainClass, kMainTitle, true);
        return w != nullptr && HeaderPainted(w) && NothingToPaint(w) &&
               NothingToPaint(morv::e2e::ProcessList(w));
      },
      30000, kStartPollMs);
  return ReportStart(shown, f, t0, pi);
}

int PeerStartupTime(int rows) {
  char system[MAX_PATH] = {};
  ::GetSystemDirectoryA(system, MAX_PATH);
  LARGE_INTEGER f, t0;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&t0);
  std::string cmd = std::string("\"") + system + "\\taskmgr.exe\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, system, &si, &pi))
    return 1;
  // The process list is the list view with the most rows (the task
  // manager fills it whichever page it shows first).
  const bool shown = WaitFor(
      [&] {
        HWND w = TopWindow(pi.dwProcessId, nullptr, nullptr, true);
        if (w == nullptr) return false;
        HWND list = nullptr;
        LRESULT most = -1;
        for (HWND c : morv::e2e::ChildrenOfClass(w, "SysListView32")) {
          DWORD_PTR n = 0;
          if (::SendMessageTimeoutA(c, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 2000, &n) &&
              static_cast<LRESULT>(n) > most) {
            most = static_cast<LRESULT>(n);
            list = c;
          }
        }
        return list != nullptr && most >= rows && NothingToPaint(w) && NothingToPaint(list);
      },
      30000, kStartPollMs);
  return ReportStart(shown, f, t0, pi);
}

int HideMain() {
  HWND w = TopWindow(0, kMainClass, kMainTitle, true);
  if (w == nullptr) return 1;
  ::PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  return WaitFor([&] { return !::IsWindowVisible(w); }, 10000) ? 0 : 2;
}

// What the shell sends the tray icon's window on a double click: the
// window comes back from the tray.
int ShowMain() {
  HWND w = TopWindow(0, kMainClass, kMainTitle, false);
  HWND target = w != nullptr ? ChildOfClass(w, kTrayTargetClass) : nullptr;
  if (target == nullptr) return 1;
  ::PostMessageA(target, WM_MOUSEMOVE, 1, WM_LBUTTONDBLCLK);
  return WaitFor([&] { return ::IsWindowVisible(w) != FALSE; }, 10000) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--hide-main") return HideMain();
  if (argc == 2 && std::string(argv[1]) == "--show-main") return ShowMain();
  if (argc == 3 && std::string(argv[1]) == "--startup-time") return StartupTime(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--peer-startup-time")
    return PeerStartupTime(std::atoi(argv[2]));
  morv::e2e::ReadShotsArgument(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
