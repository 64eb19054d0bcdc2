// The options window and the filter dialog joined to the main window's
// hooks: the filter file decides the toolbar toggle at start, each window
// opens once and closes with the program, a change in the filter dialog
// reaches the process list's refresh, and "Restore All" leaves the
// program's own SaveOnExit clear for its close.
#include "mainwindow/dialogs/dialogs_win32.h"

#include <gtest/gtest.h>

#include "fake_engine.h"
#include "favorites/file_system_win32.h"
#include "fixture_process_win32.h"
#include "mainwindow/hook_errors_win32.h"
#include "null_options_host.h"
#include "services/msgbox_win32.h"
#include "settings/user_registry_win32.h"

namespace morv::mainwindow {
namespace {

constexpr char kParent[] = "Software\\MorvaneTests\\Dialogs";
constexpr char kRun[] = "Software\\MorvaneTests\\Dialogs\\Run";

// Answers the first message box "Yes" (Enter) and every later one "No"
// (Escape): this test program must never be started again as a restart.
int g_boxes = 0;
HWND g_last_box = nullptr;
void CALLBACK YesThenNo(HWND, UINT, UINT_PTR, DWORD) {
  const services::OpenMsgBox box = services::CurrentMsgBox();
  if (box.box == nullptr || box.box == g_last_box) return;
  g_last_box = box.box;
  ::PostMessageA(box.box, WM_KEYDOWN, ++g_boxes == 1 ? VK_RETURN : VK_ESCAPE, 0);
}

// The rest of the program as the dialogs see it: a main window of its own
// and a record of what they asked. A restart never starts anything.
struct Host final : morv::testing::NullOptionsHost<>, filter::FilterHost, DialogsHost {
  HWND main = nullptr;
  bool toggle_enabled = true, toggle_checked = true;
  int refreshes = 0, exits = 0;
  std::vector<std::string> cached;
  Host() {
    char path[MAX_PATH] = {};
    program = std::string(path, ::GetModuleFileNameA(nullptr, path, MAX_PATH));
  }
  HWND MainWindowHandle() override { return main; }
  void MinimizeMain() override {}
  bool EnforceOn() override { return false; }
  int EnforceSeconds() override { return 60; }
  void SetFilterToggle(bool e, bool c) override {
    toggle_enabled = e;
    toggle_checked = c;
  }
  void ResetProcessCount() override { ++refreshes; }
  void CacheFilterIcon(const std::string& path) override { cached.push_back(path); }
  std::string BrowseForFile(const std::string&, HWND) override { return ""; }
  bool AlwaysOnTop() override { return false; }
  void PumpMessages() override {}
  void CloseMainWindow() override { ++exits; }
};

class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest()
      : app(testing::MakeTempFolder("MorvDialogs")),
        dialogs(DialogDeps{store, mirror, run, fs, favorites::Folders::ForAppDir(app), timer,
                           errors, nullptr},
                {host, host, host}) {
    fs.CreateFolders(app + "Cache\\Filters\\");
    fs.WriteFileAtomic(app + "Tool.exe", "MZ");
  }
  ~DialogsTest() override {
    dialogs.CloseAll();
    registry.DeleteKey(store.SectionPath());
    registry.DeleteKey(kRun);
  }
  std::string app;
  settings::Win32UserRegistry registry;
  settings::SettingsStore store{registry, kParent};
  settings::StartWithWindows run{registry, kRun};
  settings::SettingsMirror mirror;
  favorites::Win32FileSystem fs;
  morv::testing::FakeTimer0 timer;
  MsgBoxHookErrors errors;
  Host host;
  bool& toggle_enabled = host.toggle_enabled;
  bool& toggle_checked = host.toggle_checked;
  int& refreshes = host.refreshes;
  int& exits = host.exits;
  ProgramDialogs dialogs;
};

TEST_F(DialogsTest, FilterFileDecidesTheToggleAndTheDialogFeedsTheProcessList) {
  dialogs.LoadFilterList();
  EXPECT_FALSE(toggle_enabled);
  EXPECT_FALSE(toggle_checked);
  fs.WriteFileAtomic(app + "FileFilter", "  Svchost.exe \r\n\r\n");
  dialogs.LoadFilterList();
  EXPECT_TRUE(toggle_enabled);
  EXPECT_TRUE(toggle_checked);
  ASSERT_EQ(dialogs.filter_list().ListCount(), 1);
  EXPECT_EQ(dialogs.filter_list().List(0), "Svchost.exe");

  dialogs.OpenFilterDialog();
  ASSERT_NE(dialogs.filter_dialog(), nullptr);
  HWND first = dialogs.filter_dialog()->hwnd();
  dialogs.OpenFilterDialog();  // one instance
  EXPECT_EQ(dialogs.filter_dialog()->hwnd(), first);
  dialogs.filter_dialog()->List()->control().OnFilesDropped({app + "Tool.exe"});
  EXPECT_EQ(refreshes, 1);
  // The dropped name gets its icon bitmap through the program's icon cache.
  EXPECT_EQ(host.cached, std::vector<std::string>{app + "Tool.exe"});
  EXPECT_EQ(dialogs.filter_list().ListCount(), 2);  // the program's list, not a copy
  dialogs.CloseFilterDialog();
  EXPECT_FALSE(dialogs.filter_dialog()->IsOpen());
}

TEST_F(DialogsTest, OptionsWindowOnceAndRestoreAllClearsTheProgramsSaveOnExit) {
  dialogs.OpenOptionsWindow();
  ASSERT_TRUE(dialogs.OptionsWindowOpen());
  HWND first = dialogs.options_window()->hwnd();
  dialogs.OpenOptionsWindow();
  EXPECT_EQ(dialogs.options_window()->hwnd(), first);
  dialogs.RefreshProfileLists();

  const UINT_PTR t = ::SetTimer(nullptr, 0, 100, &YesThenNo);  // delete: Yes; restart: No
  dialogs.options_window()->form().RestoreDefaults();
  ::KillTimer(nullptr, t);
  EXPECT_EQ(g_boxes, 2);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(mirror.SaveOnExit);
  dialogs.CloseAll();
  EXPECT_FALSE(dialogs.OptionsWindowOpen());
  EXPECT_FALSE(store.ReadStored(settings::key::TransLevel));
}

// A restart hides the main window and the filter dialog; when the new copy
// cannot start, both come back, and a window that was hidden already (the
// main window in the tray) stays hidden.
TEST_F(DialogsTest, AFailedRestartShowsAgainTheWindowsItHid) {
  host.main = ::CreateWindowExA(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                nullptr, ::GetModuleHandleA(nullptr), nullptr);
  dialogs.OpenFilterDialog();
  ASSERT_NE(dialogs.filter_dialog(), nullptr);
  HWND filter = dialogs.filter_dialog()->hwnd();
  ASSERT_TRUE(::IsWindowVisible(filter));
  dialogs.HideForRestart();
  EXPECT_FALSE(::IsWindowVisible(host.main));
  EXPECT_FALSE(::IsWindowVisible(filter));
  dialogs.ShowAgainAfterRestart();
  EXPECT_TRUE(::IsWindowVisible(host.main));
  EXPECT_TRUE(::IsWindowVisible(filter));

  ::ShowWindow(host.main, SW_HIDE);
  dialogs.HideForRestart();
  dialogs.ShowAgainAfterRestart();
  EXPECT_FALSE(::IsWindowVisible(host.main));
  EXPECT_TRUE(::IsWindowVisible(filter));
  dialogs.CloseAll();
  ::DestroyWindow(host.main);
}

}  // namespace
}  // namespace morv::mainwindow
