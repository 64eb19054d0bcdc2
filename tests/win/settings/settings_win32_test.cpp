// The settings store, window positions and Run entries against the real
// registry and real windows under Wine. Everything lives under a test-only
// key HKCU\Software\MorvaneTests\<unique>, removed after each test.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/handles_win32.h"
#include "settings/options.h"
#include "settings/save_position.h"
#include "settings/settings_store.h"
#include "settings/start_with_windows.h"
#include "settings/user_registry_win32.h"
#include "settings/window_placement_win32.h"
#include "test_window_win32.h"

namespace morv::settings {
namespace {

// Deletes a key with all its subkeys (RegDeleteTree is not on XP).
void DeleteTree(HKEY parent, const std::string& path) {
  // RegDeleteKeyA refuses a key that still has subkeys, so the children go first, depth first. A
  // missing path fails to open and then fails to delete; both results are ignored, so an absent
  // tree is no error.
  HKEY raw = nullptr;
  if (::RegOpenKeyExA(parent, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &raw) == ERROR_SUCCESS) {
    win32::UniqueRegKey key(raw);
    char name[256];
    // The index stays 0 because each pass deletes the subkey it found and the next one moves into
    // its place. Counting up would skip every second subkey.
    for (;;) {
      // The call overwrites len with the length of the name it found, so the full buffer size must
      // be set again on each pass.
      DWORD len = sizeof name;
      if (::RegEnumKeyExA(key.Get(), 0, name, &len, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      DeleteTree(key.Get(), name);
    }
  }
  ::RegDeleteKeyA(parent, path.c_str());
}

// Any failure to open counts as absent, not just a missing key.
bool KeyExists(const std::string& path) {
  HKEY raw = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(raw);
  return true;
}

struct RawValue {
  bool found = false;
  DWORD type = 0;
  std::vector<char> bytes;
};

// Reads the value straight from the registry, past the store, so the tests see the stored type and
// bytes. The first query asks only for the size, the second fills the buffer; found stays false if
// the key or the value is missing.
RawValue QueryRaw(const std::string& path, const std::string& name) {
  RawValue v;
  HKEY raw = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
    return v;
  win32::UniqueRegKey key(raw);
  DWORD size = 0;
  if (::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &v.type, nullptr, &size) !=
      ERROR_SUCCESS)
    return v;
  v.bytes.resize(size);
  v.found = ::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &v.type,
                               reinterpret_cast<BYTE*>(v.bytes.data()), &size) == ERROR_SUCCESS;
  // The second query sets size to the bytes it really delivered, and the buffer is cut to that for
  // exact comparison.
  v.bytes.resize(size);
  return v;
}

// The exact bytes of a REG_SZ holding text, terminating zero included.
std::vector<char> SzBytes(const std::string& text) {
  std::vector<char> b(text.begin(), text.end());
  b.push_back('\0');
  return b;
}

// Gives each test its own root key, named from the process id and the tick count, so that parallel
// or repeated runs do not meet each other's values. The tests build their objects on reg_ and a
// path at or below root_, which is what lets one delete in TearDown clean up after them.
class SettingsWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = "Software\\MorvaneTests\\settings-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(::GetTickCount());
  }
  // Runs even when an ASSERT ended the test early. Only root_ goes; the shared MorvaneTests parent
  // stays.
  void TearDown() override {
    DeleteTree(HKEY_CURRENT_USER, root_);
    EXPECT_FALSE(KeyExists(root_));
  }
  std::string Section() const { return root_ + "\\Hollowreed\\Morvane2"; }

  std::string root_;
  Win32UserRegistry reg_;
};

TEST_F(SettingsWin32Test, ValuesRoundTripAsStringsWhoseLengthCountsTheZero) {
  SettingsStore store(reg_, root_);
  // Checked before anything is written: neither building the store nor, further down, reading a
  // default may be relied on to create the section.
  EXPECT_FALSE(KeyExists(Section()));
  EXPECT_EQ(store.Get(key::TrayNum), 1) << "a missing section reads the default";

  store.Set(key::TrayNum, 2);
  store.Set(key::SeeThruCPU, true);
  store.Set(key::GraphLeft, 16, 1234.5);
  store.Set(key::Form1Pos, PositionRecord{120, 80, 883, 445});
  store.Set(key::FileColWide, "134,82,60,40,60,70,");
  store.Set(key::FavColWide, "");
  // The expected registry text for the values set above: a bool is a word, the index 16 is
  // appended to the name, and a position is its four numbers joined by commas.
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {{"TrayNum", "2"},
               {"SeeThruCPU", "True"},
               {"GraphLeft16", "1234.5"},
               {"Form1_Pos", "120,80,883,445"},
               {"FileColWide", "134,82,60,40,60,70,"},
               {"FavColWide", ""}};
  for (const auto& c : cases) {
    const RawValue v = QueryRaw(Section(), c.name);
    ASSERT_TRUE(v.found) << c.name;
    EXPECT_EQ(v.type, static_cast<DWORD>(REG_SZ)) << c.name;
    EXPECT_EQ(v.bytes, SzBytes(c.text)) << c.name;
  }
  EXPECT_EQ(store.Get(key::TrayNum), 2);
  EXPECT_TRUE(store.Get(key::SeeThruCPU));
  // The fallback 0.0 differs from the stored number, so a failed read would show. 1234.5 is exact
  // in binary, which permits comparison without a tolerance.
  EXPECT_EQ(store.Get(key::GraphLeft, 16, 0.0), 1234.5);
  EXPECT_EQ(store.Get(key::Form1Pos), (PositionRecord{120, 80, 883, 445}));
  EXPECT_EQ(store.Get(key::FileColWide), "134,82,60,40,60,70,");
  EXPECT_EQ(store.ReadSetting(key::FavColWide, "default"), "") << "stored empty is not missing";

  store.Set(key::TrayNum, 3);  // overwrite
  EXPECT_EQ(QueryRaw(Section(), "TrayNum").bytes, SzBytes("3"));
  store.RemoveSetting(key::TrayNum);
  EXPECT_FALSE(QueryRaw(Section(), "TrayNum").found);
  store.RemoveSetting(key::TrayNum);  // missing: no error
  EXPECT_EQ(store.Get(key::TrayNum), 1);
}

TEST_F(SettingsWin32Test, HandEditedValuesOfOtherShapesReadSafely) {
  SettingsStore store(reg_, root_);
  // This write creates the section; RegOpenKeyExA below opens existing keys only.
  store.Set(key::MsgBeep, 0);
  HKEY raw = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, Section().c_str(), 0, KEY_SET_VALUE, &raw),
            ERROR_SUCCESS);
  win32::UniqueRegKey key(raw);
  // Differs from the default 1, so converting the DWORD instead of rejecting it would be noticed.
  const DWORD three = 3;
  ::RegSetValueExA(key.Get(), "TrayNum", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three),
                   sizeof three);
  // A string stored without its terminating zero.
  ::RegSetValueExA(key.Get(), "TransLevel", 0, REG_SZ, reinterpret_cast<const BYTE*>("120"), 3);
  ::RegSetValueExA(key.Get(), "ShowTips", 0, REG_SZ, reinterpret_cast<const BYTE*>("on"), 3);

  EXPECT_EQ(store.Get(key::TrayNum), 1) << "not a string: the default";
  EXPECT_EQ(store.Get(key::TransLevel), 120);
  EXPECT_EQ(store.Get(key::ShowTips), 1) << "not a number: the default";
  EXPECT_EQ(store.Get(key::MsgBeep), 0);
}

TEST_F(SettingsWin32Test, ClearSettingsRemovesTheSection) {
  SettingsStore store(reg_, root_);
  SettingsMirror m;
  SetOption(store, m.options, key::Hotkey, 1);
  SetOption(store, m.options, key::TransLevel, 200);
  store.Set(key::GraphTop, 1, 150.0);
  store.Set(key::FrmColorMeterPos, PositionRecord{1, 2, 3, 4});
  ASSERT_TRUE(KeyExists(Section()));

  store.ClearSettings();
  EXPECT_FALSE(KeyExists(Section()));
  // Only the last key of the section path is removed; its parent remains.
  EXPECT_TRUE(KeyExists(root_ + "\\Hollowreed"));
  // Loaded afresh from the store, since m.options was also handed to SetOption and could still
  // hold the old values.
  const Options o = LoadOptions(store);
  EXPECT_EQ(o.hotkey, 0);
  EXPECT_EQ(o.trans_level, 85);
  EXPECT_EQ(store.Get(key::GraphTop, 1, -1.0), -1.0);
  EXPECT_FALSE(store.Get(key::FrmColorMeterPos).has_value());
  store.ClearSettings();  // nothing left to delete: no error
}

using morv::testing::TestWindow;

TEST_F(SettingsWin32Test, WindowPositionComesFromTheNormalRectangleInEveryState) {
  SettingsStore store(reg_, root_);
  Win32WindowPlacementApi api;
  TestWindow w(WS_OVERLAPPEDWINDOW, 100, 90, 400, 300);
  ASSERT_NE(w.hwnd(), nullptr);
  w.Show(SW_SHOWNORMAL);

  struct Case {
    int show;
    const char* state;
    bool (*in_state)(HWND);
  } cases[] = {
      {SW_SHOWNORMAL, "normal", [](HWND h) { return !::IsIconic(h) && !::IsZoomed(h); }},
      {SW_MINIMIZE, "minimized", [](HWND h) { return ::IsIconic(h) != FALSE; }},
      {SW_MAXIMIZE, "maximized", [](HWND h) { return ::IsZoomed(h) != FALSE; }},
  };
  for (const auto& c : cases) {
    w.Show(c.show);
    ASSERT_TRUE(c.in_state(w.hwnd())) << c.state;
    // All three states expect the same text, so the record of the previous pass must go first or a
    // save that did nothing would pass.
    store.RemoveSetting(key::Form1Pos);
    SaveWindowPos(store, api, w.Handle(), key::Form1Pos);
    // The record holds left, top, width and height. With edges instead, this window would read
    // 100,90,500,390.
    EXPECT_EQ(store.ReadSetting(key::Form1Pos, ""), "100,90,400,300") << c.state;
  }

  // The loop leaves the window maximized; it must be normal again before its rectangle can be
  // compared with the record.
  w.Show(SW_RESTORE);
  store.Set(key::Form1Pos, PositionRecord{150, 120, 500, 350});
  ASSERT_TRUE(RestoreWindowPos(store, api, w.Handle(), key::Form1Pos));
  RECT r{};
  ::GetWindowRect(w.hwnd(), &r);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right - r.left, 500);
  EXPECT_EQ(r.bottom - r.top, 350);

  store.RemoveSetting(key::Form1Pos);
  EXPECT_FALSE(RestoreWindowPos(store, api, w.Handle(), key::Form1Pos));
  ::GetWindowRect(w.hwnd(), &r);
  EXPECT_EQ(r.left, 150) << "no record: the window stays where it is";

  // Records no monitor shows, or below the window's minimum, leave it alone.
  for (const char* record : {"-100000,-100000,883,445", "100000,100,883,445", "150,120,0,0",
                             "150,120,-883,445", "150,120,100,100"}) {
    // WriteSetting takes the text as it is, which allows records that no real window would
    // produce.
    store.WriteSetting(key::Form1Pos, record);
    EXPECT_FALSE(RestoreWindowPos(store, api, w.Handle(), key::Form1Pos)) << record;
    ::GetWindowRect(w.hwnd(), &r);
    EXPECT_EQ(r.left, 150) << record;
    // The last three records share the left edge 150 with the window, so for them only the width
    // can reveal an unwanted change.
    EXPECT_EQ(r.right - r.left, 500) << record;
  }
  // Every monitor's work area is listed; the primary one among them.
  RECT primary{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0);
  // These rectangles hold right and bottom edges, unlike the position records with their width and
  // height.
  const std::vector<ScreenRect> areas = MonitorWorkAreas();
  EXPECT_NE(std::find(areas.begin(), areas.end(),
                      ScreenRect{primary.left, primary.top, primary.right, primary.bottom}),
            areas.end());

  // A window that is gone stores nothing over the last record.
  store.Set(key::FrmColorMeterPos, PositionRecord{1, 2, 3, 4});
  // Declared outside the block so that the handle value outlives the window it named.
  WindowHandle gone = 0;
  {
    TestWindow closed(WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
    ASSERT_NE(closed.hwnd(), nullptr);
    gone = closed.Handle();
  }
  SaveWindowPos(store, api, gone, key::FrmColorMeterPos);
  EXPECT_EQ(store.ReadSetting(key::FrmColorMeterPos, ""), "1,2,3,4");
}

TEST_F(SettingsWin32Test, RunEntriesOfBothProgramsAreWrittenQuotedFoundAndDeleted) {
  // The entries go below root_ and not into the real Run key, so nothing is started at logon and
  // TearDown removes them.
  const std::string run_path = root_ + "\\Run";
  StartWithWindows run(reg_, run_path);
  EXPECT_FALSE(run.IsRunEntry("Morvane2")) << "the Run key does not exist yet";

  // The space in the path is why the command needs quotes: unquoted, Windows could take C:\Program
  // as the program.
  const std::string folder = "C:\\Program Files\\Morvane";
  run.SetRunEntry("Morvane2", folder, true, "");
  // In the expected command the 2 appears as 3 and the 3 as 30. A last argument of 0, used further
  // down, leaves out /Enforce altogether.
  run.SetRunEntry(CompanionEntry(folder, 2, 3), true);
  struct Case {
    const char* name;
    const char* command;
  } cases[] = {
      {"Morvane2", "\"C:\\Program Files\\Morvane\\Morvane2.exe\""},
      {"Morvane_Jr", "\"C:\\Program Files\\Morvane\\Morvane_Jr.exe\" /My Favs 3 /Enforce 30"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(run.IsRunEntry(c.name));
    const RawValue v = QueryRaw(run_path, c.name);
    EXPECT_EQ(v.type, static_cast<DWORD>(REG_SZ)) << c.name;
    EXPECT_EQ(v.bytes, SzBytes(c.command)) << c.name;
  }
  // Overwrites the longer command; comparing the exact bytes shows that no tail of it is left.
  run.SetRunEntry(CompanionEntry(folder, 2, 0), true);
  EXPECT_EQ(QueryRaw(run_path, "Morvane_Jr").bytes,
            SzBytes("\"C:\\Program Files\\Morvane\\Morvane_Jr.exe\" /My Favs 3"));

  for (const auto& c : cases) {
    // With false the entry is deleted by its name, so the empty arguments need not match those it
    // was written with.
    run.SetRunEntry(c.name, folder, false, "");
    EXPECT_FALSE(run.IsRunEntry(c.name));
    EXPECT_FALSE(QueryRaw(run_path, c.name).found);
  }
  run.SetRunEntry("Morvane2", folder, false, "");  // already gone: no error

  // The running program's own entry.
  const RunEntry self = MainProgramEntry(RunningProgramPath());
  // Holds only while the test executable itself is named win_tests.
  EXPECT_EQ(self.name, "win_tests");
  EXPECT_FALSE(self.folder.empty());
  EXPECT_NE(self.folder.back(), '\\');
}

}  // namespace
}  // namespace morv::settings
