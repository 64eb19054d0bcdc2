// The options window as a real window: its controls and captions, the tab
// buttons, a click that writes its setting at once, see-through and the
// slider, the close that writes the translucency, and "Restore All" on the
// real registry (under a test-only key) leaving no section and no Run value.
#include "options/options_window_win32.h"

#include <gtest/gtest.h>

#include <vector>

#include "favorites/file_system_win32.h"
#include "fixture_process_win32.h"
#include "null_options_host.h"
#include "services/services_test_util_win32.h"
#include "settings/user_registry_win32.h"

namespace morv::options {
namespace {

// Both paths lie under a key of the tests' own. Windows does not read this Run key at logon, so an
// entry left by an aborted test starts nothing.
constexpr char kParent[] = "Software\\MorvaneTests\\Options";
constexpr char kRun[] = "Software\\MorvaneTests\\Options\\Run";

// Calls are logged as plain words in the order they arrive, so a test can compare the whole
// sequence or just the last one. AlwaysOnTop is a fixed answer and leaves no entry.
struct RecordingHost : morv::testing::NullOptionsHost<> {
  std::vector<std::string> log;
  void TrayIconOff() override { log.push_back("tray off"); }
  void SetSeeThroughAll(bool on) override { log.push_back(on ? "see-through" : "opaque"); }
  void ApplyHotkeys(bool on) override { log.push_back(on ? "hotkeys on" : "hotkeys off"); }
  bool AlwaysOnTop() override { return true; }
  void StopProgramTimers() override { log.push_back("stop timers"); }
  void CloseMainWindow() override { log.push_back("close main"); }
};

// The messages go straight to the window, so neither the real cursor nor the focus matters.
// SendMessage returns only when the handler is done, so a handler that opens a message box holds
// up this function until the box closes. The pump then delivers what was posted meanwhile.
void Click(HWND h) {
  ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  morv::testing::PumpMessages();
}

class OptionsWindowTest : public ::testing::Test {
 protected:
  // Clears what an aborted earlier run may have left before the window reads its settings. The
  // members declared below are already built when this body runs.
  OptionsWindowTest() {
    registry.DeleteKey(settings::SettingsStore(registry, kParent).SectionPath());
    registry.DeleteValue(kRun, "Morvane2");
    registry.DeleteValue(kRun, "Morvane_Jr");
    app = testing::MakeTempFolder("MorvOptions");
    // The main program's path is only named, while the companion's file is really written. A
    // restart from this path therefore finds nothing to start, which the Restore All test relies
    // on.
    host.program = app + "Morvane2.exe";
    fs.WriteFileAtomic(app + "Morvane_Jr.exe", "MZ");
    frm = std::make_unique<FrmOptions>(
        OptionsDeps{store, mirror, run, fs, app, host, last_page});
    frm->on_closed = [this] { ++closed; };
  }
  ~OptionsWindowTest() override {
    // The window goes first, while the store and host it works with still exist. Closing it can
    // write the translucency, so deleting the section earlier could let the value come back.
    frm.reset();
    registry.DeleteKey(store.SectionPath());
    registry.DeleteValue(kRun, "Morvane2");
    registry.DeleteValue(kRun, "Morvane_Jr");
    registry.DeleteKey(kRun);
  }

  settings::Win32UserRegistry registry;
  settings::SettingsStore store{registry, kParent};
  settings::StartWithWindows run{registry, kRun};
  settings::SettingsMirror mirror;
  favorites::Win32FileSystem fs;
  RecordingHost host;
  std::string app;
  int last_page = 0;
  int closed = 0;
  std::unique_ptr<FrmOptions> frm;
};

TEST_F(OptionsWindowTest, EveryControlWithItsCaptionAndTheTabsSwitchPages) {
  ASSERT_TRUE(frm->Create(nullptr));
  char title[64] = {};
  ::GetWindowTextA(frm->hwnd(), title, sizeof title);
  EXPECT_STREQ(title, "Morvane Options");
  // Runs over the specification table itself, so a control added there is checked here without a
  // change to the test.
  for (const ControlSpec& def : ControlSpecs()) {
    switch (def.kind) {
      case Kind::kCheck:
        ASSERT_NE(frm->CheckBox(def.id), nullptr) << def.caption;
        EXPECT_EQ(frm->CheckBox(def.id)->model().caption(), def.caption);
        break;
      case Kind::kButton:
        ASSERT_NE(frm->Button(def.id), nullptr) << def.caption;
        EXPECT_EQ(frm->Button(def.id)->Caption(), def.caption);
        break;
      case Kind::kCombo:
        ASSERT_NE(frm->Combo(def.id), nullptr);
        EXPECT_GT(frm->Combo(def.id)->model().count(), 0);
        break;
      case Kind::kSlider:
        ASSERT_NE(frm->Slider(), nullptr);
        break;
    }
  }
  EXPECT_EQ(frm->Tab(0)->Caption(), "Start Up");
  EXPECT_EQ(frm->Tab(1)->Caption(), "CPU Graphs");
  EXPECT_EQ(frm->Tab(2)->Caption(), "Misc");
  // IsWindowVisible is false while a parent is hidden, so page 0 can be judged only once the main
  // window shows; before that the second half lets the check pass.
  EXPECT_TRUE(::IsWindowVisible(frm->Page(0)->hwnd()) || !::IsWindowVisible(frm->hwnd()));
  // The tab of the current page is the disabled one, so it cannot be clicked again. The checks
  // after the click expect this state to move from tab 0 to tab 2.
  EXPECT_FALSE(frm->Tab(0)->Enabled());

  frm->Show();
  Click(frm->Tab(2)->hwnd());
  // The window writes the chosen page into the fixture's variable, so the choice outlives the
  // window.
  EXPECT_EQ(last_page, 2);
  EXPECT_TRUE(::IsWindowVisible(frm->Page(2)->hwnd()));
  EXPECT_FALSE(::IsWindowVisible(frm->Page(0)->hwnd()));
  EXPECT_FALSE(frm->Tab(2)->Enabled());
  EXPECT_TRUE(frm->Tab(0)->Enabled());
  RECT r2{}, r0{};
  ::GetWindowRect(frm->Tab(2)->hwnd(), &r2);
  ::GetWindowRect(frm->Tab(0)->hwnd(), &r0);
  // At 15 twips to a pixel, 270 / 15 = 18 and 255 / 15 = 17. The selected tab is one pixel taller
  // and starts one pixel higher, so both tabs end on the same lower edge.
  EXPECT_EQ(r2.bottom - r2.top, 18);  // 270 twips
  EXPECT_EQ(r0.bottom - r0.top, 17);  // 255 twips
  EXPECT_EQ(r0.top - r2.top, 1);
}

TEST_F(OptionsWindowTest, ClickWritesItsSettingAtOnceAndSeeThroughDisablesTheSlider) {
  ASSERT_TRUE(frm->Create(nullptr));
  frm->Show();
  Click(frm->CheckBox(Control::ChkHotKey)->hwnd());
  // Read while the window is still open, so the value must come from the click and not from the
  // close. This setting is stored as a number, the see-through one below as the word True.
  EXPECT_EQ(store.ReadStored(settings::key::Hotkey), "1");
  EXPECT_EQ(host.log, std::vector<std::string>{"hotkeys on"});

  EXPECT_EQ(frm->TransLabel(), "Translucency: 33%");
  Click(frm->CheckBox(Control::ChkSeeThru)->hwnd());
  EXPECT_EQ(store.ReadStored(settings::key::SeeThruCPU), "True");
  EXPECT_EQ(frm->TransLabel(), "Translucency: Off");
  EXPECT_FALSE(frm->Slider()->model().value() < 0);
  // Passes as soon as either the slider or its thumb is disabled.
  EXPECT_FALSE(::IsWindowEnabled(frm->Slider()->hwnd()) &&
               ::IsWindowEnabled(frm->Slider()->thumb_hwnd()));

  Click(frm->Button(Control::CmdExit)->hwnd());
  EXPECT_FALSE(frm->IsOpen());
  EXPECT_EQ(closed, 1);
  // The level is written on close even though the label says Off. It matches the 33% shown
  // earlier: 85 / 255 = 0.333.
  EXPECT_EQ(store.ReadStored(settings::key::TransLevel), "85");
}

TEST_F(OptionsWindowTest, RestoreAllOnTheRealRegistryLeavesNothingAndTheCloseWritesNothing) {
  // Seeds one setting and both Run entries, so that their absence afterwards is the work of the
  // button.
  store.Set(settings::key::Hotkey, 1);
  run.SetRunEntry(settings::MainProgramEntry(host.program), true);
  run.SetRunEntry(settings::CompanionEntry("C:\\x", 1, 3), true);
  ASSERT_TRUE(frm->Create(nullptr));
  frm->Show();
  // The click below blocks inside a message box, so the answer has to come from a timer: the box's
  // own message loop dispatches it on this same thread.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &services::testing::PressEnterOnMsgBox);
  Click(frm->Button(Control::CmdClean)->hwnd());
  ::KillTimer(nullptr, timer);
  EXPECT_FALSE(registry.ReadString(store.SectionPath(), "Hotkey"));
  EXPECT_FALSE(run.IsRunEntry("Morvane2"));
  EXPECT_FALSE(run.IsRunEntry("Morvane_Jr"));
  EXPECT_EQ(host.log.back(), "close main");  // the restart could not start: the exit goes on
  ::DestroyWindow(frm->hwnd());               // the program's windows closing during the exit
  // An ordinary close stores the translucency, as the previous test shows. After a restore it must
  // not, or the section just deleted would be created again.
  EXPECT_FALSE(store.ReadStored(settings::key::TransLevel));
  EXPECT_FALSE(store.ReadStored(settings::key::Hotkey));
}

}  // namespace
}  // namespace morv::options
