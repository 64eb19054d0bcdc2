// What the end-to-end helpers share: bounded waits, program folders filled
// with copies of the built programs and profile files, reading processes
// and windows through the OS, the tray, and screenshots. Test code only.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "fixture_process_win32.h"
#include "process/process_access.h"

namespace morv::e2e {

// Morvane2's main window, and the registry section of the programs'
// settings (under HKEY_CURRENT_USER).
inline constexpr char kMainClass[] = "MorvaneMainWnd";
inline constexpr char kMainTitle[] = "Morvane 2";
inline constexpr char kSettingsSection[] = "Software\\Hollowreed\\Morvane2";

// Polls done every poll_ms; false when it is still false after ms.
bool WaitFor(const std::function<bool()>& done, DWORD ms, DWORD poll_ms = 50);

// A fresh folder under %TEMP% holding copies of the named programs built
// beside the test (always with morv_fixture.exe).
struct Folder {
  std::string dir;
  Folder(const std::string& name, std::initializer_list<const char*> programs);
  std::string Fixture() const { return dir + "morv_fixture.exe"; }
  // Writes the file (binary); a failure fails the test.
  void Write(const std::string& name, const std::string& bytes) const;
};

// One favorite line of the fixture: name, affinity, priority, path, empty
// parameter; and a profile file of such lines after the header.
std::string Line(const std::string& affinity, const std::string& priority, const std::string& path);
std::string Profile(const std::vector<std::string>& lines);

// The path of a running process as the programs of that variant read it.
std::string PathOf(DWORD pid, process::Variant variant);
DWORD AffinityOf(HANDLE process);

std::string TextOf(HWND h);
// The top-level windows (shown or hidden, or only shown) of process pid (0:
// any process) with class cls and title title (nullptr: any), in Z order;
// and the first of them (nullptr: none).
std::vector<HWND> TopWindows(DWORD pid, const char* cls, const char* title,
                             bool visible_only = false);
HWND TopWindow(DWORD pid, const char* cls, const char* title, bool visible_only = false);
std::vector<HWND> Children(HWND parent);
// The children of `parent` (all levels) whose class is `cls`.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* cls);
// The centre of a window in screen pixels.
POINT Centre(HWND h);
// The window of button `index` of the main window's horizontal toolbar
// (left to right) or vertical toolbar (top down), nullptr when there is no
// such button; the toolbar enables and disables it with its button. And its
// centre in screen pixels, {0, 0} when there is none.
HWND ToolbarButton(HWND main, bool vertical, int index);
POINT ToolbarButtonCentre(HWND main, bool vertical, int index);
// The main window's process list (its leftmost list control, UcList1) and
// its favorites list (the rightmost).
HWND ProcessList(HWND main);
HWND FavoritesList(HWND main);
// A click into the process list's empty bottom, then the letter key, which
// selects the processes whose names start with it.
void SelectProcessesByLetter(HWND main, const std::string& key);
// The screen's pixels inside r (screen coordinates), row by row from the
// top, each 0xRRGGBB; empty when the area cannot be read.
std::vector<unsigned> ScreenPixels(const RECT& r);
// The child whose text starts with prefix; nullptr when none.
HWND ChildStarting(HWND parent, const std::string& prefix);

// The tray holds the icon (owner, id 1): NIM_MODIFY succeeds only then.
bool TrayIconPresent(HWND owner);

// The pointer and the keyboard through xdotool (the Linux program, run by
// its path; it drives the X display Wine draws on): a move, clicks of a
// button (1 left, 2 middle, 3 right), key names such as "Return" or "Up".
void Xdo(const std::string& args);
void Click(int x, int y, int button = 1, int repeat = 1);
void Keys(const std::string& names);

// The program's settings of the test prefix's own user: all removed, or
// one written as text; and a text value written under any key of that user.
void ClearSettings();
void SetSetting(const std::string& name, const std::string& value);
void SetUserString(const char* key, const std::string& name, const std::string& value);

// Where screenshots go ("" = none), and the whole screen saved there as
// name.png.
void SetShotsFolder(const std::string& dir);
void Screenshot(const std::string& name);
// Reads --shots=DIR from the command line.
void ReadShotsArgument(int argc, char** argv);
// A copy of bytes saved as name in the screenshots' folder, where the test
// runner compares what the two Windows trees wrote.
void SaveToShots(const std::string& name, const std::string& bytes);

// The fixture of the other Windows tree (the 64-bit one beside a 32-bit
// test, the 32-bit one beside a 64-bit test); "" when that tree is not built.
std::string OtherWidthFixture();
// One of Wine's own 64-bit programs (notepad of the native system folder),
// the path to start it by from a test of either width.
std::string NativeWineProgram();
// Whether the process is a 64-bit one (on 64-bit Windows).
bool IsSixtyFourBit(HANDLE process);

// A Morvane2.exe started from a program folder, ended when the test is
// done if it still runs: by WM_CLOSE to its main window, which is a close
// of the program (not the close box), or else by force.
class MainProgram {
 public:
  explicit MainProgram(const std::string& dir);
  MainProgram(const MainProgram&) = delete;
  MainProgram& operator=(const MainProgram&) = delete;
  ~MainProgram();
  bool Started() const { return p_.Started(); }
  DWORD Pid() const { return p_.Pid(); }
  testing::FixtureProcess& process() { return p_; }
  // Its main window ("MorvaneMainWnd", "Morvane 2"); nullptr while none.
  HWND Window() const;
  // The main window once shown, then settle_ms more for the first ticks;
  // nullptr when it does not show within 20 s.
  HWND WaitShown(DWORD settle_ms = 0) const;

 private:
  testing::FixtureProcess p_;
};

}  // namespace morv::e2e
