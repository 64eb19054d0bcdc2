// The commands' Win32 side in real windows: the process list menu's
// bitmaps and check marks, the folders of the file dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "test_window_win32.h"
#include "fixture_process_win32.h"
#include "mainwindow/commands/commands_win32.h"

namespace morv::mainwindow {
namespace {

using morv::testing::PumpMessages;
using morv::testing::TestHostWindow;

// The menu window open on this thread, found from a timer inside its loop.
struct MenuProbe {
  std::vector<std::pair<bool, bool>> items;  // (separator, has both bitmaps)
  std::vector<bool> checked;
};
// Global because a timer procedure gets no pointer of the caller's. Each use clears it first, as
// ProbeMenu appends.
MenuProbe g_probe;

void CALLBACK ProbeMenu(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // "#32768" is the system's window class for menus. If no menu is found, n stays 0 and the
  // caller's size check fails, while EndMenu below still runs so that the menu loop can end.
  HWND menu_window = ::FindWindowA("#32768", nullptr);
  HMENU menu = menu_window != nullptr
                   ? reinterpret_cast<HMENU>(::SendMessageA(menu_window, MN_GETHMENU, 0, 0))
                   : nullptr;
  const int n = menu != nullptr ? ::GetMenuItemCount(menu) : 0;
  for (int i = 0; i < n; ++i) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_FTYPE | MIIM_CHECKMARKS | MIIM_STATE;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &mi);
    g_probe.items.push_back({(mi.fType & MFT_SEPARATOR) != 0,
                             mi.hbmpChecked != nullptr && mi.hbmpUnchecked != nullptr});
    g_probe.checked.push_back((mi.fState & MFS_CHECKED) != 0);
  }
  ::EndMenu();
}

TEST(CommandsWin32, ListMenuGivesEveryEntryItsBitmaps) {
  TestHostWindow host(300, 200);
  ::ShowWindow(host.hwnd(), SW_SHOWNORMAL);
  ::SetForegroundWindow(host.hwnd());
  PumpMessages();
  g_probe = {};
  // The probe's timer fires inside the menu's loop.
  ::SetTimer(nullptr, 0, 200, ProbeMenu);
  // Blocks in the menu's own loop until the probe calls EndMenu, which is why the timer is set
  // first. Nothing was picked, so the result is 0.
  const int chosen = ShowListMenu(host.hwnd(), 50, 50, ListMenuEntries(true, true, false));
  EXPECT_EQ(chosen, 0);
  ASSERT_EQ(g_probe.items.size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    const bool separator = i == 1 || i == 3 || i == 7 || i == 9;
    EXPECT_EQ(g_probe.items[i].first, separator) << i;
    // An entry needs both its checked and its unchecked bitmap to pass; a separator must lack at
    // least one.
    EXPECT_EQ(g_probe.items[i].second, !separator) << i;
  }
  EXPECT_TRUE(g_probe.checked[5]);
  EXPECT_FALSE(g_probe.checked[6]);
  // Without this the single entry of the next menu would be added to the eleven already recorded.
  g_probe = {};
  ::SetTimer(nullptr, 0, 200, ProbeMenu);
  ShowListMenu(host.hwnd(), 50, 50, ListMenuEntries(false, false, false));
  ASSERT_EQ(g_probe.items.size(), 1u);
  EXPECT_TRUE(g_probe.items[0].second);
}

TEST(CommandsWin32, ProgramFilesAndFolders) {
  TestHostWindow host(300, 200);
  Win32CommandsView view(host.hwnd(), host.hwnd());
  const std::string program_files = view.ProgramFilesFolder();
  EXPECT_FALSE(program_files.empty());
  EXPECT_TRUE(view.FolderExists(program_files));
  EXPECT_FALSE(view.FolderExists(program_files + "\\no such folder"));
  // This path names a program beside the test, not a folder: a path to a file must also give
  // false.
  EXPECT_FALSE(view.FolderExists(morv::testing::ExeDir() + "win_tests.exe"));
}

}  // namespace
}  // namespace morv::mainwindow
