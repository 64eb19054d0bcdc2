// End-to-end checks of the main toolbar's commands of Morvane2.exe under
// Wine, run inside the explorer desktop by toolbar.sh: the program started
// from a program folder, driven by the pointer and the keyboard (xdotool),
// and judged by the registry of the test prefix and the windows.
// Screenshots go to --shots=DIR.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_support_win32.h"
#include "fixture_process_win32.h"

namespace {

using morv::e2e::Click;
using morv::e2e::Screenshot;
using morv::e2e::WaitFor;
using morv::testing::FixtureProcess;

constexpr char kClass[] = "MorvaneMainWnd";
constexpr char kTitle[] = "Morvane 2";
constexpr char kSection[] = "Software\\Hollowreed\\Morvane2";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// ToolBar1's button `index` (the horizontal toolbar's buttons, left to right).
POINT MainToolbarButton(HWND main, int index) {
  return morv::e2e::ToolbarButtonCentre(main, false, index);
}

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
  RECT r{};
  ::GetWindowRect(h, &r);
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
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
  const bool found = ::RegQueryValueExA(k, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  ::RegCloseKey(k);
  return found;
}

void SetRunValue(const char* name, const std::string& value) {
  HKEY k = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k,
                              nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  ::RegCloseKey(k);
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
  SetRunValue("Morvane2", "\"" + f.dir + "Morvane2.exe\"");
  SetRunValue("Morvane_Jr", "\"" + f.dir + "Morvane_Jr.exe\"");
  FixtureProcess p(f.dir + "Morvane2.exe", "", false);
  HWND main = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] { return (main = ::FindWindowA(kClass, kTitle)) != nullptr && ::IsWindowVisible(main); },
      20000));
  ::Sleep(1500);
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
  const bool ended = p.WaitForExit(10000);
  if (!ended) ::TerminateProcess(p.Handle(), 1);
  ASSERT_TRUE(ended) << "the program ends";
  EXPECT_FALSE(KeyExists(kSection)) << "no settings section after the exit";
  EXPECT_FALSE(RunValueExists("Morvane2"));
  EXPECT_FALSE(RunValueExists("Morvane_Jr"));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  morv::e2e::ReadShotsArgument(argc, argv);
  return RUN_ALL_TESTS();
}
