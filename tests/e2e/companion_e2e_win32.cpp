// End-to-end checks of Morvane_Jr.exe under Wine, run inside the explorer
// desktop by companion.sh. Each test fills a fresh program folder (the
// program, the fixture, profile files), starts the companion as a user
// would and checks it only through the OS: window texts and styles, the
// tray, fixture processes' affinity and priority, process exits.
//
//   companion_e2e.exe --shots=DIR [gtest flags]   screenshots go to DIR
#include <windows.h>
// After windows.h:
#include <commctrl.h>
#include <psapi.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "e2e_support_win32.h"
#include "fixture_process_win32.h"
#include "process/process_access.h"
#include "process/process_api_win32.h"

namespace {

using morv::testing::FixtureProcess;

using morv::e2e::AffinityOf;
using morv::e2e::ChildStarting;
using morv::e2e::Children;
using morv::e2e::Line;
using morv::e2e::Profile;
using morv::e2e::Screenshot;
using morv::e2e::TextOf;
using morv::e2e::TrayIconPresent;
using morv::e2e::WaitFor;

constexpr char kCaption[] = "  Morvane Jr.";

// The companion and the fixture.
struct Folder : morv::e2e::Folder {
  explicit Folder(const std::string& name) : morv::e2e::Folder(name, {"Morvane_Jr.exe"}) {}
};

// The path as the companion reads it from the running process.
std::string PathOf(DWORD pid) {
  return morv::e2e::PathOf(pid, morv::process::Variant::kCompanion);
}

DWORD AllCpus() {
  DWORD_PTR mine = 0, sys = 0;
  ::GetProcessAffinityMask(::GetCurrentProcess(), &mine, &sys);
  return static_cast<DWORD>(sys);
}

// The companion's top-level window (shown or hidden) of process pid.
HWND JrWindow(DWORD pid) {
  return morv::e2e::TopWindow(pid, nullptr, kCaption);
}

// A visible top-level window of class cls in process pid.
HWND VisibleWindowOfClass(DWORD pid, const char* cls) {
  return morv::e2e::TopWindow(pid, cls, nullptr, true);
}

int CountJrWindows() {
  return static_cast<int>(morv::e2e::TopWindows(0, nullptr, kCaption).size());
}

std::string LabelStarting(HWND parent, const std::string& prefix) {
  HWND h = ChildStarting(parent, prefix);
  return h ? TextOf(h) : std::string("<no label " + prefix + ">");
}

// The label at the place of LblFavsLoaded (it reads "Favorites: " or
// "Paused...").
std::string FavsLoaded(HWND jr) {
  for (HWND h : Children(jr)) {
    RECT r;
    ::GetWindowRect(h, &r);
    POINT p{r.left, r.top};
    ::ScreenToClient(jr, &p);
    if (p.x == 48 && p.y == 11) return TextOf(h);
  }
  return "<none>";
}

// Colour of the background picture's badge (left, middle) as on screen.
COLORREF BadgeColour(HWND jr) {
  POINT p{4 + 21, 5 + 49};
  ::ClientToScreen(jr, &p);
  HDC screen = ::GetDC(nullptr);
  const COLORREF c = ::GetPixel(screen, p.x, p.y);
  ::ReleaseDC(nullptr, screen);
  return c;
}
bool IsRed(COLORREF c) {
  return GetRValue(c) > 150 && GetGValue(c) < 120;
}
bool IsGreen(COLORREF c) {
  return GetGValue(c) > 120 && GetRValue(c) < 120;
}

// A started companion, closed by WM_CLOSE (or ended) when the test is done.
class Jr {
 public:
  Jr(const Folder& f, const std::string& args) : p_(f.dir + "Morvane_Jr.exe", args) {}
  ~Jr() {
    if (HWND h = Window()) ::PostMessageA(h, WM_CLOSE, 0, 0);
    p_.WaitForExit(5000);
  }
  bool Started() const { return p_.Started(); }
  DWORD Pid() const { return p_.Pid(); }
  FixtureProcess& process() { return p_; }
  HWND Window() const { return JrWindow(p_.Pid()); }
  // Waits for the window and its first Reset; nullptr on time-out.
  HWND WaitWindow() const {
    HWND h = nullptr;
    WaitFor([&] { return (h = Window()) != nullptr && !FavsLoaded(h).empty(); }, 15000);
    return h;
  }

 private:
  FixtureProcess p_;
};

TEST(CompanionE2E, OneShotAppliesTheProfileOnceAndExitsWithoutAWindow) {
  Folder f("jr_e2e_oneshot");
  FixtureProcess fx(f.Fixture(), "--exit-after 60000");
  ASSERT_TRUE(fx.Started());
  const std::string path = PathOf(fx.Pid());
  ASSERT_FALSE(path.empty());
  f.Write("My Favs 3", Profile({Line("0", "Below", path)}));
  ASSERT_NE(AffinityOf(fx.Handle()), 1u);

  FixtureProcess jr(f.dir + "Morvane_Jr.exe", "/My Favs 3/exit", false);
  ASSERT_TRUE(jr.Started());
  bool window_seen = false;
  const bool exited = WaitFor(
      [&] {
        window_seen = window_seen || JrWindow(jr.Pid()) != nullptr;
        return jr.WaitForExit(0);
      },
      15000);
  EXPECT_TRUE(exited);
  EXPECT_FALSE(window_seen);
  EXPECT_EQ(AffinityOf(fx.Handle()), 1u);
  EXPECT_EQ(::GetPriorityClass(fx.Handle()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
}

// One profile, programs of both widths: a fixture built by the other tree
// and one of Wine's own 64-bit programs. The 32-bit companion reads the
// 64-bit program's path through its fallback, the 64-bit companion reads
// every path directly; each sets the masks through its own DWORD_PTR.
TEST(CompanionE2E, OneProfileReachesProgramsOfBothWidths) {
  const std::string other = morv::e2e::OtherWidthFixture();
  if (other.empty()) GTEST_SKIP() << "the other Windows tree is not built";
  Folder f("jr_e2e_widths");
  const std::string copy = f.dir + "other_width.exe";
  ASSERT_TRUE(::CopyFileA(other.c_str(), copy.c_str(), FALSE));
  FixtureProcess fx(copy, "--exit-after 60000");
  FixtureProcess wine64(morv::e2e::NativeWineProgram(), "");
  ASSERT_TRUE(fx.Started());
  ASSERT_TRUE(wine64.Started()) << morv::e2e::NativeWineProgram();
  EXPECT_NE(morv::e2e::IsSixtyFourBit(fx.Handle()), sizeof(void*) == 8) << "the other width";
  EXPECT_TRUE(morv::e2e::IsSixtyFourBit(wine64.Handle()));
  const std::string fx_path = PathOf(fx.Pid()), wine64_path = PathOf(wine64.Pid());
  ASSERT_FALSE(fx_path.empty());
  std::string lower = wine64_path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  ASSERT_NE(lower.find("\\system32\\notepad.exe"), std::string::npos) << wine64_path;
  ASSERT_NE(AffinityOf(fx.Handle()), 1u);
  ASSERT_GE(AllCpus() & 2u, 2u) << "two CPUs needed";
  f.Write("My Favs 2", Profile({Line("0", "Below", fx_path), Line("1", "High", wine64_path)}));

  FixtureProcess jr(f.dir + "Morvane_Jr.exe", "/My Favs 2/exit", false);
  ASSERT_TRUE(jr.Started());
  EXPECT_TRUE(jr.WaitForExit(15000));
  EXPECT_EQ(AffinityOf(fx.Handle()), 1u);
  EXPECT_EQ(::GetPriorityClass(fx.Handle()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(AffinityOf(wine64.Handle()), 2u);
  EXPECT_EQ(::GetPriorityClass(wine64.Handle()), static_cast<DWORD>(HIGH_PRIORITY_CLASS));
}

TEST(CompanionE2E, DefaultStartHidesInTheTrayWithTheDesignedWindow) {
  Folder f("jr_e2e_default");
  FixtureProcess fx(f.Fixture(), "--exit-after 60000");
  const std::string path = PathOf(fx.Pid());
  f.Write("My Favs 1", Profile({Line("0", "High", path)}));
  Jr jr(f, "");
  ASSERT_TRUE(jr.Started());
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);

  EXPECT_TRUE(WaitFor([&] { return AffinityOf(fx.Handle()) == 1u; }, 5000));
  EXPECT_EQ(::GetPriorityClass(fx.Handle()), static_cast<DWORD>(HIGH_PRIORITY_CLASS));
  EXPECT_TRUE(
      WaitFor([&] { return LabelStarting(w, "Favorites Hit: ") == "Favorites Hit: 1"; }, 3000));
  EXPECT_EQ(FavsLoaded(w), "Favorites: 1");
  EXPECT_EQ(LabelStarting(w, "Affinity Errors: "), "Affinity Errors: 0");
  EXPECT_EQ(LabelStarting(w, "Priority Errors: "), "Priority Errors: 0");
  EXPECT_EQ(LabelStarting(w, "Profile:"), "Profile:My Favs 1  Enforce:Disabled");
  EXPECT_FALSE(::IsWindowVisible(w)) << "a loaded profile runs from the tray";
  EXPECT_TRUE(TrayIconPresent(w));

  // The window as designed: client 4020 x 1410 twips, tool window, no
  // system menu, minimize or maximize box.
  const LONG style = ::GetWindowLongA(w, GWL_STYLE), ex = ::GetWindowLongA(w, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);
  EXPECT_NE(::GetWindow(w, GW_OWNER), nullptr) << "an owned window has no taskbar button";

  // Double-click on the tray icon restores it, centred.
  ::PostMessageA(w, WM_MOUSEMOVE, 1, MAKELPARAM(515, 0));
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(w) && !::IsIconic(w); }, 5000));
  RECT client;
  ::GetClientRect(w, &client);
  EXPECT_EQ(client.right, 268);
  EXPECT_EQ(client.bottom, 94);
  struct Expect {
    const char* text_prefix;
    RECT rect;  // client pixels
  };
  const Expect layout[] = {
      {"Favorites: ", {48, 11, 48 + 138, 11 + 16}},
      {"Favorites Hit: ", {48, 27, 48 + 138, 27 + 16}},
      {"Affinity Errors: ", {48, 43, 48 + 156, 43 + 16}},
      {"Priority Errors: ", {48, 59, 48 + 156, 59 + 16}},
      {"Profile:", {9, 79, 9 + 252, 79 + 14}},
      {"Reset Counts", {186, 16, 186 + 24, 16 + 24}},
      {"Minimize", {221, 16, 221 + 24, 16 + 24}},
      {"Switch to Morvane 2", {204, 47, 204 + 25, 47 + 24}},
  };
  for (const auto& e : layout) {
    HWND c = ChildStarting(w, e.text_prefix);
    ASSERT_NE(c, nullptr) << e.text_prefix;
    RECT r;
    ::GetWindowRect(c, &r);
    ::MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, e.rect.left) << e.text_prefix;
    EXPECT_EQ(r.top, e.rect.top) << e.text_prefix;
    EXPECT_EQ(r.right, e.rect.right) << e.text_prefix;
    EXPECT_EQ(r.bottom, e.rect.bottom) << e.text_prefix;
  }
  RECT wr;
  ::GetWindowRect(w, &wr);
  const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
  EXPECT_NEAR((wr.left + wr.right) / 2, sw / 2, 2);
  EXPECT_NEAR((wr.top + wr.bottom) / 2, sh / 2, 2);
  ::Sleep(300);
  EXPECT_TRUE(IsGreen(BadgeColour(w))) << std::hex << BadgeColour(w);
  Screenshot("companion-window");

  // The three image buttons carry their tooltips.
  HWND tips = morv::e2e::TopWindow(jr.Pid(), "tooltips_class32", nullptr);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(::SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 3);

  // "Minimize" sends it back to the tray.
  HWND minimize = ChildStarting(w, "Minimize");
  ::PostMessageA(minimize, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::PostMessageA(minimize, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(w); }, 5000));
  ::Sleep(300);
  Screenshot("companion-tray");
}

TEST(CompanionE2E, CommandLinesPickTheProfileAndTheEnforceInterval) {
  Folder f("jr_e2e_cmdline");
  const std::string p = Profile({Line("0", "Default", f.dir + "nothing-runs-here.exe")});
  for (const char* n : {"My Favs 1", "My Favs 2", "My Favs 4"}) f.Write(n, p);
  const struct {
    const char* args;
    const char* label;
  } cases[] = {
      {"", "Profile:My Favs 1  Enforce:Disabled"},
      {"/enforce", "Profile:My Favs 1  Enforce:Disabled"},
      {"/My Favs 2 /Enforce 5", "Profile:My Favs 2  Enforce:10"},
      {" /my favs 4/ENFORCE 30 ", "Profile:my favs 4  Enforce:30"},
      {"/My Favs 1\\..\\..\\x", "Favorite Profile: Not Loaded!"},
  };
  for (const auto& c : cases) {
    Jr jr(f, c.args);
    HWND w = jr.WaitWindow();
    ASSERT_NE(w, nullptr) << c.args;
    EXPECT_TRUE(WaitFor([&] { return ChildStarting(w, c.label) != nullptr; }, 3000))
        << c.args << " shows " << LabelStarting(w, "Pro") << LabelStarting(w, "Fav");
  }
}

// The ids of the prefix's processes, sorted: the set whose change makes
// the companion run passes of its own.
std::vector<DWORD> ProcessSet() {
  std::vector<DWORD> ids(4096);
  DWORD bytes = 0;
  if (!::EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes))
    return {};
  ids.resize(bytes / sizeof(DWORD));
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(CompanionE2E, EnforceCorrectsAProgramThatResetsItsAffinityEveryTenSeconds) {
  Folder f("jr_e2e_enforce");
  // Sets its own affinity to CPUs 0 and 1 every 700 ms.
  FixtureProcess fx(f.Fixture(), "--reset-affinity 3 700 --exit-after 90000");
  const std::string path = PathOf(fx.Pid());
  f.Write("My Favs 2", Profile({Line("1", "Default", path)}));
  Jr jr(f, "/My Favs 2 /Enforce 5");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  auto hits = [&] { return LabelStarting(w, "Favorites Hit: "); };
  ASSERT_TRUE(WaitFor([&] { return hits() != "Favorites Hit: 0"; }, 5000));
  // Each round starts at a run of passes (the first tick that corrects the
  // fixture) and ends at the next: the enforce interval, 10 seconds (the 5
  // asked for, raised to the minimum). Any process starting or ending in
  // the prefix (another test, one of Wine's services) also starts a run of
  // passes, so a round is judged only when the prefix's process set stayed
  // as it was; a disturbed round is measured again. Enforcing itself is
  // checked in every round: the next correction never fails to come.
  // A round that follows a disturbed one starts at a run whose first pass
  // may have come before the correction that was seen: not judged either.
  DWORD start = ::GetTickCount();
  bool clean_start = true;
  int judged = 0;
  for (int round = 0; round < 5 && judged == 0; ++round) {
    const std::vector<DWORD> set = ProcessSet();
    bool disturbed = false;
    // The four passes of the run (two seconds) may catch a reset or two.
    WaitFor([&] {
      disturbed = disturbed || ProcessSet() != set;
      return false;
    }, 3000);
    const std::string after_run = hits();
    ASSERT_TRUE(WaitFor([&] {
      disturbed = disturbed || ProcessSet() != set;
      return hits() != after_run;
    }, 20000)) << "no enforce pass within 20 seconds (round " << round << ")";
    const DWORD now = ::GetTickCount(), elapsed = now - start;
    start = now;
    const bool judge = clean_start && !disturbed;
    clean_start = !disturbed;
    if (!judge) continue;
    ++judged;
    EXPECT_GE(elapsed, 9000u) << "enforced before 10 seconds";
    EXPECT_LE(elapsed, 16000u);  // ticks may come late on a busy machine
  }
  EXPECT_TRUE(WaitFor([&] { return AffinityOf(fx.Handle()) == 2u; }, 3000));
  if (judged == 0) GTEST_SKIP() << "the prefix's processes kept changing: no quiet round";
}

TEST(CompanionE2E, ASecondCopyExitsAtOnce) {
  Folder f("jr_e2e_second");
  f.Write("My Favs 1", Profile({Line("0", "Default", f.dir + "nothing-runs-here.exe")}));
  Jr first(f, "");
  ASSERT_NE(first.WaitWindow(), nullptr);
  FixtureProcess second(f.dir + "Morvane_Jr.exe", "", false);
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(second.WaitForExit(5000));
  EXPECT_EQ(CountJrWindows(), 1);
}

TEST(CompanionE2E, PausesWhileTheMainProgramRunsAndStartsAfreshAfterIt) {
  Folder f("jr_e2e_pause");
  FixtureProcess fx(f.Fixture(), "--exit-after 60000");
  const std::string path = PathOf(fx.Pid());
  f.Write("My Favs 1", Profile({Line("0", "Default", path)}));
  Jr jr(f, "");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(
      WaitFor([&] { return LabelStarting(w, "Favorites Hit: ") == "Favorites Hit: 1"; }, 5000));

  {
    FixtureProcess main(f.Fixture(),
                        "--window \"Morvane 2\" --class MorvaneMainWnd --exit-after 60000");
    ASSERT_TRUE(main.Started());
    ASSERT_TRUE(WaitFor([&] { return FavsLoaded(w) == "Paused..."; }, 5000));
    // While paused nothing is changed, not even a new copy of the favorite.
    ::SetProcessAffinityMask(fx.Handle(), AllCpus());
    FixtureProcess fx2(f.Fixture(), "--exit-after 60000");
    ::Sleep(2500);
    EXPECT_EQ(AffinityOf(fx.Handle()), AllCpus());
    EXPECT_EQ(AffinityOf(fx2.Handle()), AllCpus());
    EXPECT_EQ(LabelStarting(w, "Favorites Hit: "), "Favorites Hit: 1");
    ::PostMessageA(::FindWindowA(morv::e2e::kMainClass, morv::e2e::kMainTitle), WM_CLOSE, 0, 0);
    ASSERT_TRUE(main.WaitForExit(5000));
    // Counters start from 0 again: both copies make two hits, not three.
    EXPECT_TRUE(WaitFor([&] { return FavsLoaded(w) == "Favorites: 1"; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return AffinityOf(fx2.Handle()) == 1u; }, 5000));
    EXPECT_TRUE(
        WaitFor([&] { return LabelStarting(w, "Favorites Hit: ") == "Favorites Hit: 2"; }, 5000));
    EXPECT_EQ(AffinityOf(fx.Handle()), 1u);
  }
}

TEST(CompanionE2E, AProfileWithoutFavoritesIdlesWithTheBadPictureUntilReset) {
  Folder f("jr_e2e_empty");
  f.Write("My Favs 1", Profile({}));
  Jr jr(f, "");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(w) != FALSE; }, 5000));
  EXPECT_EQ(FavsLoaded(w), "Favorites: 0");
  EXPECT_EQ(LabelStarting(w, "Favorite Profile:"), "Favorite Profile: Not Loaded!");
  ::Sleep(300);
  EXPECT_TRUE(IsRed(BadgeColour(w))) << std::hex << BadgeColour(w);
  Screenshot("companion-not-loaded");

  // Idle until "Reset Counts": then the profile, now with a favorite, runs.
  FixtureProcess fx(f.Fixture(), "--exit-after 60000");
  f.Write("My Favs 1", Profile({Line("0", "Default", PathOf(fx.Pid()))}));
  HWND reset = ChildStarting(w, "Reset Counts");
  ASSERT_NE(reset, nullptr);
  ::PostMessageA(reset, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::PostMessageA(reset, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(WaitFor([&] { return FavsLoaded(w) == "Favorites: 1"; }, 5000));
  EXPECT_TRUE(WaitFor([&] { return AffinityOf(fx.Handle()) == 1u; }, 5000));
  EXPECT_EQ(LabelStarting(w, "Profile:"), "Profile:My Favs 1  Enforce:Disabled");
  EXPECT_TRUE(
      WaitFor([&] { return LabelStarting(w, "Favorites Hit: ") == "Favorites Hit: 1"; }, 3000));
  ::Sleep(300);
  EXPECT_TRUE(IsGreen(BadgeColour(w))) << std::hex << BadgeColour(w);
  // A second Reset: counters to 0, and the applied favorite is not hit again.
  ::PostMessageA(reset, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::PostMessageA(reset, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(
      WaitFor([&] { return LabelStarting(w, "Favorites Hit: ") == "Favorites Hit: 0"; }, 3000));
  ::Sleep(2500);
  EXPECT_EQ(LabelStarting(w, "Favorites Hit: "), "Favorites Hit: 0");
}

TEST(CompanionE2E, AFailedChangeIsCountedAndShowsTheBadPicture) {
  Folder f("jr_e2e_failure");
  FixtureProcess fx(f.Fixture(), "--exit-after 60000");
  // No CPU at all: the system refuses the mask.
  f.Write("My Favs 1", Profile({Line("", "Default", PathOf(fx.Pid()))}));
  Jr jr(f, "");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(
      WaitFor([&] { return LabelStarting(w, "Affinity Errors: ") != "Affinity Errors: 0"; }, 5000));
  ::PostMessageA(w, WM_MOUSEMOVE, 1, MAKELPARAM(515, 0));
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(w) != FALSE; }, 5000));
  ::Sleep(300);
  EXPECT_TRUE(IsRed(BadgeColour(w))) << std::hex << BadgeColour(w);
}

TEST(CompanionE2E, APathInOtherLetterCaseIsNotApplied) {
  Folder f("jr_e2e_case");
  FixtureProcess fx(f.Fixture(), "--exit-after 60000");
  std::string path = PathOf(fx.Pid());
  const size_t name = path.rfind('\\') + 1;
  for (size_t i = 0; i < name; ++i) path[i] = static_cast<char>(::toupper(path[i]));
  for (size_t i = name; i < path.size(); ++i) path[i] = static_cast<char>(::tolower(path[i]));
  ASSERT_NE(path, PathOf(fx.Pid()));
  f.Write("My Favs 1", Profile({Line("0", "High", path)}));
  const DWORD before = AffinityOf(fx.Handle());
  Jr jr(f, "");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  ::Sleep(2500);  // five ticks, four of them passes
  EXPECT_EQ(AffinityOf(fx.Handle()), before);
  EXPECT_EQ(::GetPriorityClass(fx.Handle()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(LabelStarting(w, "Favorites Hit: "), "Favorites Hit: 0");
}

TEST(CompanionE2E, TheTrayIconComesBackWithTheTaskbarAndGoesWithWmClose) {
  Folder f("jr_e2e_close");
  f.Write("My Favs 1", Profile({Line("0", "Default", f.dir + "nothing-runs-here.exe")}));
  Jr jr(f, "");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TrayIconPresent(w));
  // A restarted taskbar knows no icons; it announces itself and the
  // companion adds its icon again.
  NOTIFYICONDATAA nid{};
  nid.cbSize = 88;
  nid.hWnd = w;
  nid.uID = 1;
  ASSERT_TRUE(::Shell_NotifyIconA(NIM_DELETE, &nid));
  ASSERT_FALSE(TrayIconPresent(w));
  ::PostMessageA(w, ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(WaitFor([&] { return TrayIconPresent(w); }, 5000));
  ::SendMessageA(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(TrayIconPresent(w));
  EXPECT_TRUE(jr.process().WaitForExit(5000));
}

TEST(CompanionE2E, TheTrayMenuExitsJr) {
  Folder f("jr_e2e_menu");
  f.Write("My Favs 1", Profile({Line("0", "Default", f.dir + "nothing-runs-here.exe")}));
  Jr jr(f, "");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  ::PostMessageA(w, WM_MOUSEMOVE, 1, MAKELPARAM(517, 0));  // right button up on the icon
  HWND menu = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (menu = VisibleWindowOfClass(jr.Pid(), "#32768")) != nullptr; }, 5000));
  ::Sleep(300);
  Screenshot("companion-tray-menu");
  // The menu's own loop reads the keys: down to "Exit Jr", then Enter.
  ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(jr.process().WaitForExit(5000));
}

TEST(CompanionE2E, SwitchStartsTheMainProgramAndClosesOrStaysWhenItIsMissing) {
  Folder f("jr_e2e_switch");
  f.Write("My Favs 1", Profile({}));  // Idle: the window stays shown
  Jr jr(f, "");
  HWND w = jr.WaitWindow();
  ASSERT_NE(w, nullptr);
  HWND sw = ChildStarting(w, "Switch to Morvane 2");
  ASSERT_NE(sw, nullptr);
  auto answer = [&](int button) {
    ::PostMessageA(sw, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageA(sw, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = ::FindWindowA("#32770", "Switch to Morvane 2")) != nullptr; },
                 5000))
      return false;
    if (ChildStarting(box, "Exit and launch Morvane 2?") == nullptr) return false;
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return WaitFor([&] { return ::FindWindowA("#32770", "Switch to Morvane 2") == nullptr; }, 5000);
  };
  // No: nothing happens. Yes with no Morvane2.exe: the companion stays.
  ASSERT_TRUE(answer(IDNO));
  ASSERT_TRUE(answer(IDYES));
  ::Sleep(1000);
  EXPECT_FALSE(jr.process().WaitForExit(0));
  // Yes with the main program there: it starts and the companion ends.
  ASSERT_TRUE(::CopyFileA(f.Fixture().c_str(), (f.dir + "Morvane2.exe").c_str(), FALSE));
  ASSERT_TRUE(answer(IDYES));
  EXPECT_TRUE(jr.process().WaitForExit(5000));
  // The started copy sleeps; end it by its id.
  morv::process::Win32ProcessApi api;
  morv::process::ProcessAccess pa(api, morv::process::Variant::kCompanion);
  pa.ReadSystemFacts();
  bool started = false;
  WaitFor(
      [&] {
        pa.EnumProcessIds();
        for (int i = 1; i <= pa.Table().Count(); ++i) {
          const DWORD pid = pa.Table().At(i);
          std::string p = pa.GetProcessPath(pid);
          if (!p.empty() &&
              ::lstrcmpiA(p.c_str(), pa.GetLongPath(f.dir + "Morvane2.exe").c_str()) == 0) {
            started = true;
            pa.KillProcess(pid);
          }
        }
        return started;
      },
      5000);
  EXPECT_TRUE(started);
}

}  // namespace

int main(int argc, char** argv) {
  morv::e2e::ReadShotsArgument(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
