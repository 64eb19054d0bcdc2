/*
 * Gives the end-to-end tests their hands and eyes: it fills temporary program folders, starts
 * Morvane2.exe, sends input through xdotool and reads results back from windows, processes, the
 * tray and the screen. Window lookups pass a vector or filter record through an enumeration
 * callback, then narrow by class, title or position. Input is fire-and-forget with short sleeps,
 * so tests follow it with WaitFor to see its effect. The screenshots folder is the one piece of
 * shared state, and must be set before anything is saved there.
 */
#include "e2e_support_win32.h"

// After windows.h:
#include <shellapi.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "bitmap_capture_win32.h"
#include "common/dib_win32.h"
#include "fixture_process_win32.h"
#include "process/process_api_win32.h"

namespace morv::e2e {
namespace {

// First line of a profile file. Tests compare whole files written by the program with Profile(),
// so a change of one byte here breaks them.
constexpr char kHeader[] = "[Morvane 2 - Hollowreed Software 2010]";
// Held without a trailing backslash; the users add one before the file name.
std::string g_shots;

// TRUE keeps the enumeration going; FALSE would stop it at the first child.
BOOL CALLBACK AddChild(HWND h, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
  return TRUE;
}

// Carries the filter into FindTop and the matches out again, as the callback gets just one LPARAM.
// TopWindows fills it by position, so the order of the fields matters.
struct TopFind {
  DWORD pid;
  const char* cls;
  const char* title;
  bool visible_only;
  std::vector<HWND> found;
};

BOOL CALLBACK FindTop(HWND h, LPARAM lp) {
  auto* d = reinterpret_cast<TopFind*>(lp);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(h, &owner);
  // Longer text is cut to fit, so a title filter of more than 127 characters can never match.
  char cls[64] = {}, text[128] = {};
  ::GetClassNameA(h, cls, sizeof cls);
  ::GetWindowTextA(h, text, sizeof text);
  if ((d->pid == 0 || owner == d->pid) && (d->cls == nullptr || std::string(cls) == d->cls) &&
      (d->title == nullptr || std::string(text) == d->title) &&
      (!d->visible_only || ::IsWindowVisible(h)))
    d->found.push_back(h);
  return TRUE;
}

// Of the children of main of class UcList1, the leftmost (or rightmost).
HWND OuterList(HWND main, bool rightmost) {
  HWND list = nullptr;
  RECT best{};
  for (HWND h : ChildrenOfClass(main, "UcList1")) {
    RECT r{};
    ::GetWindowRect(h, &r);
    // The first list is taken unconditionally, because best is still all zero. With left edges 10
    // and 400 the result is 10, or 400 for rightmost; with a single list both calls return the
    // same window.
    if (list == nullptr || (rightmost ? r.left > best.left : r.left < best.left)) {
      list = h;
      best = r;
    }
  }
  return list;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD ms, DWORD poll_ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    // Tested before the clock, so the condition is tried at least once even with ms 0, and once
    // more after the last sleep.
    if (done()) return true;
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    if (::GetTickCount() - start > ms) return false;
    ::Sleep(poll_ms);
  }
}

void Xdo(const std::string& args) {
  // Wine by default maps drive Z: to the Unix root, so this names /usr/bin/xdotool.
  std::string cmd = "Z:\\usr\\bin\\xdotool " + args;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // A failed ASSERT returns from this helper alone; the calling test runs on unless it checks for
  // the failure.
  ASSERT_TRUE(
      ::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << cmd;
  ::WaitForSingleObject(pi.hProcess, 5000);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  ::Sleep(150);  // the X events reach the Wine windows
}

void Click(int x, int y, int button, int repeat) {
  // The move must come first, as xdotool clicks wherever the pointer is. With repeat 2 the 120 ms
  // gap is well inside the default double-click time.
  Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
  Xdo("click --repeat " + std::to_string(repeat) + " --delay 120 " + std::to_string(button));
}

void Keys(const std::string& names) {
  Xdo("key --delay 100 " + names);
}

void ClearSettings() {
  ::SHDeleteKeyA(HKEY_CURRENT_USER, kSettingsSection);
}

void SetSetting(const std::string& name, const std::string& value) {
  SetUserString(kSettingsSection, name, value);
}

// Creates the key if it is missing. The stored size counts the terminating null, so "1" is written
// as 2 bytes.
void SetUserString(const char* key, const std::string& name, const std::string& value) {
  HKEY k = nullptr;
  ASSERT_EQ(
      ::RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
      ERROR_SUCCESS);
  ::RegSetValueExA(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  ::RegCloseKey(k);
}

Folder::Folder(const std::string& name, std::initializer_list<const char*> programs)
    : dir(testing::MakeTempFolder(name)) {
  const std::string from = testing::ExeDir();
  ::CopyFileA((from + "morv_fixture.exe").c_str(), (dir + "morv_fixture.exe").c_str(), FALSE);
  for (const char* exe : programs) ::CopyFileA((from + exe).c_str(), (dir + exe).c_str(), FALSE);
}

void Folder::Write(const std::string& name, const std::string& bytes) const {
  // Binary mode keeps the "\r\n" of profile lines from becoming "\r\r\n".
  FILE* f = std::fopen((dir + name).c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string Line(const std::string& affinity, const std::string& priority,
                 const std::string& path) {
  return "Morv_fixture.exe\t" + affinity + "\t" + priority + "\t" + path + "\t\r\n";
}

// Lines are joined as they are, so each must bring its own "\r\n".
std::string Profile(const std::vector<std::string>& lines) {
  std::string s = std::string(kHeader) + "\r\n";
  for (const auto& l : lines) s += l;
  return s;
}

std::string PathOf(DWORD pid, process::Variant variant) {
  process::Win32ProcessApi api;
  process::ProcessAccess pa(api, variant);
  pa.ReadSystemFacts();
  return pa.GetProcessPath(pid);
}

DWORD AffinityOf(HANDLE process) {
  DWORD_PTR mine = 0, sys = 0;
  // 0 means the query failed. The cast keeps the bits of CPUs 0 to 31.
  return ::GetProcessAffinityMask(process, &mine, &sys) ? static_cast<DWORD>(mine) : 0;
}

std::string TextOf(HWND h) {
  char buf[256] = {};
  ::GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

std::vector<HWND> TopWindows(DWORD pid, const char* cls, const char* title, bool visible_only) {
  TopFind d{pid, cls, title, visible_only, {}};
  ::EnumWindows(FindTop, reinterpret_cast<LPARAM>(&d));
  return d.found;
}

HWND TopWindow(DWORD pid, const char* cls, const char* title, bool visible_only) {
  const std::vector<HWND> found = TopWindows(pid, cls, title, visible_only);
  return found.empty() ? nullptr : found.front();
}

POINT Centre(HWND h) {
  RECT r{};
  ::GetWindowRect(h, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

MainProgram::MainProgram(const std::string& dir) : p_(dir + "Morvane2.exe", "", false) {}

MainProgram::~MainProgram() {
  if (p_.WaitForExit(0)) return;
  // Posted, not sent, so a hung window cannot block the destructor. With no window found, the wait
  // below still runs before the forced end.
  if (HWND h = Window()) ::PostMessageA(h, WM_CLOSE, 0, 0);
  if (!p_.WaitForExit(8000)) ::TerminateProcess(p_.Handle(), 1);
}

HWND MainProgram::Window() const {
  // Hidden windows count too, so the destructor can close a program sitting in the tray, and
  // WaitShown has to test visibility itself.
  return TopWindow(p_.Pid(), kMainClass, kMainTitle);
}

HWND MainProgram::WaitShown(DWORD settle_ms) const {
  HWND w = nullptr;
  if (!WaitFor([&] { return (w = Window()) != nullptr && ::IsWindowVisible(w); }, 20000))
    return nullptr;
  ::Sleep(settle_ms);
  return w;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  ::EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&out));
  return out;
}

HWND ChildStarting(HWND parent, const std::string& prefix) {
  for (HWND h : Children(parent))
    if (TextOf(h).rfind(prefix, 0) == 0) return h;
  return nullptr;
}

bool TrayIconPresent(HWND owner) {
  if (owner == nullptr) return false;
  NOTIFYICONDATAA nid{};
  nid.cbSize = 88;  // the first version of the record: enough for a look-up
  nid.hWnd = owner;
  nid.uID = 1;
  // No field is marked valid, so the icon stays unchanged and only the result matters.
  nid.uFlags = 0;
  return ::Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

void SetShotsFolder(const std::string& dir) {
  g_shots = dir;
}

void SaveToShots(const std::string& name, const std::string& bytes) {
  if (g_shots.empty()) return;
  FILE* f = std::fopen((g_shots + "\\" + name).c_str(), "wb");
  ASSERT_NE(f, nullptr) << name;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string OtherWidthFixture() {
  // The trees stand side by side: build\win\bin and build\win64\bin.
  const std::string other = sizeof(void*) == 8 ? "win" : "win64";
  const std::string path = testing::ExeDir() + "..\\..\\" + other + "\\bin\\morv_fixture.exe";
  return ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : path;
}

std::string NativeWineProgram() {
  char dir[MAX_PATH] = {};
  // A 32-bit process asking for system32 is sent to the 32-bit folder;
  // sysnative names the native one.
  if (sizeof(void*) == 8) {
    ::GetSystemDirectoryA(dir, MAX_PATH);
    return std::string(dir) + "\\notepad.exe";
  }
  ::GetWindowsDirectoryA(dir, MAX_PATH);
  return std::string(dir) + "\\sysnative\\notepad.exe";
}

bool IsSixtyFourBit(HANDLE process) {
  // WOW64 is set for a 32-bit process on 64-bit Windows. On 32-bit Windows it is never set, so the
  // answer holds only on a 64-bit system.
  BOOL wow64 = FALSE;
  ::IsWow64Process(process, &wow64);
  return wow64 == FALSE;
}

void Screenshot(const std::string& name) {
  if (g_shots.empty()) return;
  const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
  HDC screen = ::GetDC(nullptr);
  testing::SaveDcArea(screen, 0, 0, w, h, g_shots + "\\" + name + ".png");
  ::ReleaseDC(nullptr, screen);
}

void ReadShotsArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--shots=", 0) == 0) SetShotsFolder(argv[i] + 8);
}

std::vector<HWND> ChildrenOfClass(HWND parent, const char* cls) {
  std::vector<HWND> out;
  for (HWND h : Children(parent)) {
    char c[64] = {};
    ::GetClassNameA(h, c, sizeof c);
    if (std::string(c) == cls) out.push_back(h);
  }
  return out;
}

HWND ToolbarButton(HWND main, bool vertical, int index) {
  HWND bar = nullptr;
  for (HWND h : ChildrenOfClass(main, "MorvToolBar")) {
    RECT r{};
    ::GetWindowRect(h, &r);
    // A bar 24 wide and 300 high is vertical; a square one counts as horizontal.
    if ((r.bottom - r.top > r.right - r.left) == vertical) bar = h;
  }
  if (bar == nullptr) return nullptr;
  std::vector<HWND> buttons = ChildrenOfClass(bar, "MorvToolBarButton");
  // Enumeration follows Z order, not position, so the index has meaning only after this sort.
  std::sort(buttons.begin(), buttons.end(), [vertical](HWND a, HWND b) {
    RECT ra{}, rb{};
    ::GetWindowRect(a, &ra);
    ::GetWindowRect(b, &rb);
    return vertical ? ra.top < rb.top : ra.left < rb.left;
  });
  if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
  return buttons[static_cast<size_t>(index)];
}

POINT ToolbarButtonCentre(HWND main, bool vertical, int index) {
  HWND b = ToolbarButton(main, vertical, index);
  return b == nullptr ? POINT{0, 0} : Centre(b);
}

HWND ProcessList(HWND main) {
  return OuterList(main, false);
}

HWND FavoritesList(HWND main) {
  return OuterList(main, true);
}

void SelectProcessesByLetter(HWND main, const std::string& key) {
  HWND list = ProcessList(main);
  ASSERT_NE(list, nullptr);
  RECT r{};
  ::GetWindowRect(list, &r);
  // The click gives the list the keyboard focus, so the key reaches it. It lands 30 pixels above
  // the bottom edge, which must be free of rows.
  Click((r.left + r.right) / 2, r.bottom - 30);
  Xdo("key " + key);
  ::Sleep(300);
}

std::vector<unsigned> ScreenPixels(const RECT& r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return {};
  std::vector<unsigned> out;
  win32::WindowDc screen(nullptr);
  win32::UniqueMemoryDc mem(::CreateCompatibleDC(screen.Get()));
  uint32_t* bits = nullptr;
  win32::UniqueGdiObject dib = win32::CreateTopDownDib(screen.Get(), w, h, &bits);
  if (!mem || bits == nullptr) return out;
  // Declared last and so destroyed first, before the bitmap and the memory DC it uses.
  win32::SelectObjectScope sel(mem.Get(), dib.Get());
  if (::BitBlt(mem.Get(), 0, 0, w, h, screen.Get(), r.left, r.top, SRCCOPY)) {
    ::GdiFlush();
    // GDI may batch the blit, hence the flush before the bits are read. Rows of 32-bit pixels have
    // no padding, so one block of w * h values holds the picture.
    out.assign(bits, bits + static_cast<size_t>(w) * h);
    // Clears the unused high byte, so equal colours compare equal: 0xFF112233 becomes 0x112233.
    for (unsigned& p : out) p &= 0xFFFFFFu;
  }
  return out;
}

}  // namespace morv::e2e
