// The hand-over under Wine with the real companion: a running Morvane_Jr
// with profile 1 is closed and waited for, a new one runs profile 2 with
// Enforce 30, and the main program's close runs only then; a companion
// that cannot start keeps the main program running.
#include "mainwindow/dialogs/handover_win32.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <vector>

#include "favorites/file_system_win32.h"
#include "fixture_process_win32.h"
#include "services/services_test_util_win32.h"

namespace morv::mainwindow {
namespace {

using morv::testing::PumpMessages;
using services::testing::PressEnterOnMsgBox;

const char kProfile[] =
    "[Morvane 2 - Hollowreed Software 2010]\r\n"
    "Notepad.exe\t0\tNormal\tC:\\windows\\notepad.exe\t\r\n";

// Ids of the running processes whose image is named exe.
std::vector<DWORD> ProcessesNamed(const char* exe) {
  std::vector<DWORD> ids;
  win32::UniqueKernelHandle snap(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 e{};
  e.dwSize = sizeof e;
  for (BOOL ok = ::Process32First(snap.Get(), &e); ok; ok = ::Process32Next(snap.Get(), &e)) {
    if (::lstrcmpiA(e.szExeFile, exe) == 0) ids.push_back(e.th32ProcessID);
  }
  return ids;
}

// The text of a child window of the companion's window that starts with
// "Profile:", waiting up to ms for it to appear.
std::string ProfileLabel(int ms) {
  for (int waited = 0; waited <= ms; waited += 100) {
    if (HWND w = ::FindWindowA(nullptr, kCompanionWindowTitle)) {
      for (HWND c = ::GetWindow(w, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
        char text[256] = {};
        ::GetWindowTextA(c, text, sizeof text);
        if (std::string(text).rfind("Profile:", 0) == 0) return text;
      }
    }
    ::Sleep(100);
  }
  return "";
}

void EndAll(const char* exe) {
  for (DWORD id : ProcessesNamed(exe)) {
    win32::UniqueKernelHandle p(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (p) {
      ::TerminateProcess(p.Get(), 0);
      ::WaitForSingleObject(p.Get(), 5000);
    }
  }
}

struct Host : HandoverHost {
  int closes = 0;
  void PumpMessages() override { morv::testing::PumpMessages(); }
  void CloseMainWindow() override { ++closes; }
};

TEST(HandoverWin32Test, OldCompanionGoesNewOneRunsTheProfileThenTheMainProgramCloses) {
  EndAll("Morvane_Jr.exe");
  const std::string app = testing::MakeTempFolder("MorvHandover");
  ASSERT_TRUE(::CopyFileA((testing::ExeDir() + "Morvane_Jr.exe").c_str(),
                          (app + "Morvane_Jr.exe").c_str(), FALSE));
  favorites::Win32FileSystem fs;
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 1", kProfile));
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 2", kProfile));

  testing::FixtureProcess old(app + "Morvane_Jr.exe", "/My Favs 1");
  ASSERT_TRUE(old.Started());
  ASSERT_EQ(ProfileLabel(10000), "Profile:My Favs 1  Enforce:Disabled");

  Host host;
  int& closes = host.closes;
  Win32HandoverEnv env(nullptr, fs, host);
  // The confirmation is answered with Enter ("Yes") once it shows.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &PressEnterOnMsgBox);
  const HandoverResult r = LaunchCompanion(2, true, 30, app, env);
  ::KillTimer(nullptr, timer);
  ASSERT_EQ(r, HandoverResult::kHandedOver);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(old.WaitForExit(1000));  // gone before the new one started
  EXPECT_EQ(ProfileLabel(10000), "Profile:My Favs 2  Enforce:30");
  EXPECT_EQ(ProcessesNamed("Morvane_Jr.exe").size(), 1u);
  EndAll("Morvane_Jr.exe");
}

TEST(HandoverWin32Test, CompanionThatCannotStartKeepsTheMainProgram) {
  const std::string app = testing::MakeTempFolder("MorvHandoverBad");
  favorites::Win32FileSystem fs;
  // Not a program: the shell cannot start it.
  ASSERT_TRUE(fs.WriteFileAtomic(app + "Morvane_Jr.exe", "not a program"));
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 2", kProfile));
  Host host;
  int& closes = host.closes;
  Win32HandoverEnv env(nullptr, fs, host);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &PressEnterOnMsgBox);  // Yes, then OK
  EXPECT_EQ(LaunchCompanion(2, false, 60, app, env), HandoverResult::kStartFailed);
  ::KillTimer(nullptr, timer);
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace morv::mainwindow
