/*
 * Drives the companion program from its command line to the affinity and priority it gives to
 * processes, with fakes for the process calls, the files and the window. The fixture's Start
 * builds the app, prepares the process and hands over the view, which loads the profile and starts
 * the timer. From then on a test plays the timer by calling Tick, and reads the result from the
 * fake processes and from the labels and picture the view recorded. The one-shot run goes through
 * RunOnce instead and gets no view.
 */
#include "companion/companion_app.h"

#include <gtest/gtest.h>

#include <map>

#include "fake_file_system.h"
#include "fake_process_api.h"

namespace morv::companion {
namespace {

using morv::testing::FakeFileSystem;
using morv::testing::FakeProcessApi;

// Keeps the last text of each label and the last picture, and counts how often they were set, so a
// test can tell an unchanged label from one set again to the same text. The flags main_running,
// answer_yes and start_ok are the answers the app gets back.
struct FakeView : CompanionView {
  std::map<Label, std::string> labels;
  int label_sets = 0;
  Picture picture = Picture::kOk;
  int picture_sets = 0;
  bool timer = false;
  bool visible = true;
  bool main_running = false;
  bool answer_yes = false;
  bool start_ok = true;
  int menus = 0, closes = 0, asks = 0;
  std::vector<std::string> started;

  void SetLabel(Label l, const std::string& t) override {
    labels[l] = t;
    ++label_sets;
  }
  void ShowPicture(Picture p) override {
    picture = p;
    ++picture_sets;
  }
  void StartTimer() override { timer = true; }
  void StopTimer() override { timer = false; }
  void RestoreWindow() override { visible = true; }
  void MinimizeWindow() override { visible = false; }
  void OpenTrayMenu() override { ++menus; }
  void CloseProgram() override { ++closes; }
  bool MainProgramRunning() override { return main_running; }
  bool AskYesNo(const std::string& text, const std::string& title) override {
    ++asks;
    EXPECT_EQ(text, "Exit and launch Morvane 2?");
    EXPECT_EQ(title, "Switch to Morvane 2");
    return answer_yes;
  }
  bool StartProgram(const std::string& path, const std::string& folder) override {
    // The attempt is recorded before the answer is given, so a failed start is in the list too.
    started.push_back(path + "|" + folder);
    return start_ok;
  }
  void PumpMessages() override {}
};

const std::string kHead = "[Morvane 2 - Hollowreed Software 2010]\r\n";

class CompanionAppTest : public ::testing::Test {
 protected:
  // Process 100 starts with all four CPUs (0xF) and the profile asks for CPUs 0 and 1 at High, so
  // the first pass has both an affinity and a priority to change. Tests that need another profile
  // or machine overwrite these values before they call Start.
  CompanionAppTest() {
    api.processors = 4;
    api.Add(0, "");
    api.Add(4, "");
    api.Add(100, "C:\\Tools\\app.exe").affinity = 0xF;
    fs.Put("C:\\Prog\\My Favs 1", kHead + "App.exe\t01\tHigh\tC:\\Tools\\app.exe\t\r\n");
  }
  // The app reads the fakes from here on, so a test sets processors and files first. The reference
  // stays valid until the next Start, which replaces the app.
  CompanionApp& Start(const std::string& command_line) {
    app_ = std::make_unique<CompanionApp>(pa, fs, "C:\\Prog\\", ParseCommandLine(command_line));
    app_->PrepareProcess();
    app_->WindowStarted(view);
    return *app_;
  }
  FakeProcessApi api;
  process::ProcessAccess pa{api, process::Variant::kCompanion};
  FakeFileSystem fs;
  FakeView view;
  std::unique_ptr<CompanionApp> app_;
};

TEST_F(CompanionAppTest, StartsHiddenInTheTrayAndRunsTheProfile) {
  CompanionApp& app = Start("");
  EXPECT_EQ(app.state(), CompanionState::kRunning);
  EXPECT_FALSE(view.visible);
  EXPECT_TRUE(view.timer);
  EXPECT_EQ(view.picture, Picture::kOk);
  EXPECT_EQ(view.labels[Label::kFavsLoaded], "Favorites: 1");
  EXPECT_EQ(view.labels[Label::kProfileUsed], "Profile:My Favs 1  Enforce:Disabled");
  EXPECT_EQ(view.labels[Label::kFavsSet], "Favorites Hit: 0");
  EXPECT_EQ(view.labels[Label::kFailed], "Affinity Errors: 0");
  EXPECT_EQ(view.labels[Label::kPriorityFail], "Priority Errors: 0");
  app.Tick();
  // Each digit of "01" names a CPU: bit 0 and bit 1 give 1 + 2 = 3.
  EXPECT_EQ(api.At(100).affinity, 3u);
  EXPECT_EQ(api.At(100).priority, 128u);
  EXPECT_EQ(view.labels[Label::kFavsSet], "Favorites Hit: 1");
  // Quiet ticks set no text again (each set repaints the window), and once
  // the passes after the change are done a tick is one enumeration call
  // and opens nothing.
  const int sets = view.label_sets, pictures = view.picture_sets;
  // These ticks use up the passes that follow a change; the call counts are cleared only
  // afterwards, so the ten ticks below are counted alone.
  for (int i = 0; i < 3; ++i) app.Tick();
  api.calls = {};
  for (int i = 0; i < 10; ++i) app.Tick();
  EXPECT_EQ(view.label_sets, sets);
  EXPECT_EQ(view.picture_sets, pictures);
  EXPECT_EQ(api.calls.enum_processes, 10);
  EXPECT_EQ(api.calls.open_process, 0);
}

TEST_F(CompanionAppTest, RaisesItsOwnPriorityAndEnablesTheDebugPrivilege) {
  // The process must exist before Start, which raises its priority while it prepares.
  api.Add(4242, "C:\\Prog\\Morvane_Jr.exe");
  Start("");
  EXPECT_EQ(api.At(4242).priority, 32768u);
  EXPECT_EQ(api.last_privilege_attributes, 2u);
  EXPECT_EQ(pa.MaxCpuIndex(), 3);
}

// A profile from a larger machine, in the list form, on a 16-CPU one: the
// CPUs it has are applied once and then met; the profile is not written.
TEST_F(CompanionAppTest, AppliesTheListFormWithTheCpusTheMachineHas) {
  api.processors = 16;
  api.At(100).affinity = 0xFFFF;
  const std::string bytes = kHead + "App.exe\t0-3,12-14,20-23\tDefault\tC:\\Tools\\app.exe\t\r\n";
  fs.Put("C:\\Prog\\My Favs 1", bytes);
  CompanionApp& app = Start("");
  for (int i = 0; i < 4; ++i) app.Tick();
  // 0-3 gives 0x000F and 12-14 gives 0x7000, together 0x700F. CPUs 20-23 do not exist among 16 and
  // are dropped without counting as an error.
  EXPECT_EQ(api.At(100).affinity, 0x700Fu);
  EXPECT_EQ(view.labels[Label::kFavsSet], "Favorites Hit: 1");
  EXPECT_EQ(view.labels[Label::kFailed], "Affinity Errors: 0");
  EXPECT_EQ(view.picture, Picture::kOk);
  std::string now;
  ASSERT_TRUE(fs.ReadFile("C:\\Prog\\My Favs 1", &now));
  EXPECT_EQ(now, bytes);
}

TEST_F(CompanionAppTest, AProfileThatCannotBeLoadedLeavesTheWindowIdle) {
  const struct {
    const char* what;
    const char* command_line;
    std::string bytes;
  } cases[] = {
      {"header only", "", kHead},
      {"missing file", "/My Favs 3", ""},
      {"a name outside the folder", "/My Favs 1\\..\\..\\x", ""},
  };
  for (const auto& c : cases) {
    // Each case gets its own files and view, since labels left from an earlier case would hide one
    // that was never set.
    FakeFileSystem local;
    if (!c.bytes.empty()) local.Put("C:\\Prog\\My Favs 1", c.bytes);
    FakeView v;
    CompanionApp app(pa, local, "C:\\Prog\\", ParseCommandLine(c.command_line));
    app.WindowStarted(v);
    EXPECT_EQ(app.state(), CompanionState::kIdle) << c.what;
    EXPECT_TRUE(v.visible) << c.what;
    EXPECT_FALSE(v.timer) << c.what;
    EXPECT_EQ(v.picture, Picture::kBad) << c.what;
    EXPECT_EQ(v.labels[Label::kFavsLoaded], "Favorites: 0") << c.what;
    // count is used because operator[] would insert the missing label.
    EXPECT_EQ(v.labels.count(Label::kProfileUsed), 0u) << c.what << ": keeps Not Loaded!";
  }
}

TEST_F(CompanionAppTest, AFailedLoadAfterAGoodOneKeepsTheProfileLabel) {
  CompanionApp& app = Start("/My Favs 1 /Enforce 30");
  EXPECT_EQ(view.labels[Label::kProfileUsed], "Profile:My Favs 1  Enforce:30");
  // The line has no tabs, so the reload fails. The favorites loaded before are dropped as well,
  // not kept in use.
  fs.Put("C:\\Prog\\My Favs 1", kHead + "broken line\r\n");
  app.Reset();  // "Reset Counts"
  EXPECT_EQ(app.state(), CompanionState::kIdle);
  EXPECT_EQ(app.FavoriteCount(), 0);
  EXPECT_EQ(view.labels[Label::kProfileUsed], "Profile:My Favs 1  Enforce:30");
  EXPECT_TRUE(view.visible);
}

TEST_F(CompanionAppTest, PausesWhileTheMainProgramRunsThenResetsAndReloads) {
  CompanionApp& app = Start("");
  app.Tick();
  ASSERT_EQ(view.labels[Label::kFavsSet], "Favorites Hit: 1");
  view.main_running = true;
  // Both processes are put at 0xF, which the profile would change to 3, so a pass made during the
  // pause would show.
  api.At(100).affinity = 0xF;
  api.Add(200, "C:\\Tools\\app.exe").affinity = 0xF;
  for (int i = 0; i < 6; ++i) app.Tick();
  EXPECT_EQ(app.state(), CompanionState::kPaused);
  EXPECT_EQ(view.labels[Label::kFavsLoaded], "Paused...");
  EXPECT_EQ(api.At(100).affinity, 0xFu) << "nothing changes while paused";
  EXPECT_EQ(api.At(200).affinity, 0xFu);
  EXPECT_TRUE(view.timer) << "the ticks go on looking for the main program";

  // The profile changed on disk meanwhile: it is read again.
  fs.Put("C:\\Prog\\My Favs 1", kHead + "App.exe\t0\tDefault\tC:\\Tools\\app.exe\t\r\n");
  view.main_running = false;
  // The tick that finds the main program gone only resets and reloads, hence 0 hits. The next one
  // applies the new profile: CPU 0 gives mask 1 on two processes, hence 2 hits.
  app.Tick();  // the Reset
  EXPECT_EQ(app.state(), CompanionState::kRunning);
  EXPECT_EQ(view.labels[Label::kFavsLoaded], "Favorites: 1");
  EXPECT_EQ(view.labels[Label::kFavsSet], "Favorites Hit: 0");
  app.Tick();
  EXPECT_EQ(api.At(100).affinity, 1u);
  EXPECT_EQ(api.At(200).affinity, 1u);
  EXPECT_EQ(view.labels[Label::kFavsSet], "Favorites Hit: 2");
}

TEST_F(CompanionAppTest, ErrorsShowTheBadPictureUntilTheNextReset) {
  api.At(100).refuse_set_priority = true;
  CompanionApp& app = Start("");
  app.Tick();
  EXPECT_EQ(view.labels[Label::kPriorityFail], "Priority Errors: 1");
  EXPECT_EQ(view.picture, Picture::kBad);
  EXPECT_EQ(app.state(), CompanionState::kRunning);
  api.At(100).refuse_set_priority = false;
  // The priority can be set again by now, yet ticks that succeed do not bring the good picture
  // back.
  for (int i = 0; i < 5; ++i) app.Tick();
  EXPECT_EQ(view.picture, Picture::kBad) << "it stays until a Reset";
  app.Reset();
  EXPECT_EQ(view.picture, Picture::kOk);
  EXPECT_EQ(view.labels[Label::kPriorityFail], "Priority Errors: 0");
}

TEST_F(CompanionAppTest, TrayMessagesAndImageButtons) {
  CompanionApp& app = Start("");
  app.TrayMouse(512);  // a plain move does nothing
  EXPECT_FALSE(view.visible);
  EXPECT_EQ(view.menus, 0);
  app.TrayMouse(kTrayDoubleClick);
  EXPECT_TRUE(view.visible);
  app.TrayMouse(kTrayRightUp);
  EXPECT_EQ(view.menus, 1);
  app.MinimizeClicked();
  EXPECT_FALSE(view.visible);
}

TEST_F(CompanionAppTest, SwitchStartsTheMainProgramOnlyOnYesAndWhenItExists) {
  CompanionApp& app = Start("");
  app.SwitchClicked();  // No
  EXPECT_EQ(view.asks, 1);
  EXPECT_TRUE(view.started.empty());
  view.answer_yes = true;
  app.SwitchClicked();  // Yes, but no Morvane2.exe
  EXPECT_TRUE(view.started.empty());
  EXPECT_EQ(view.closes, 0);
  fs.Put("C:\\Prog\\Morvane2.exe", "MZ");
  view.start_ok = false;
  app.SwitchClicked();  // it would not start
  EXPECT_EQ(view.closes, 0);
  view.start_ok = true;
  app.SwitchClicked();
  // The two entries are the start that failed and the one that worked. Answering No, or having no
  // Morvane2.exe, never got as far as StartProgram, and only the start that worked closes the
  // program.
  ASSERT_EQ(view.started.size(), 2u);
  EXPECT_EQ(view.started.back(), "C:\\Prog\\Morvane2.exe|C:\\Prog\\");
  EXPECT_EQ(view.closes, 1);
}

TEST_F(CompanionAppTest, OneShotAppliesOnePassWithoutAnyWindow) {
  fs.Put("C:\\Prog\\My Favs 4", kHead + "App.exe\t2\tLow\tC:\\Tools\\app.exe\t\r\n");
  CompanionApp app(pa, fs, "C:\\Prog\\", ParseCommandLine("/My Favs 4 /exit"));
  ASSERT_TRUE(app.options().one_shot);
  app.PrepareProcess();
  int pumps = 0;
  // WindowStarted is not called, so RunOnce has to load the profile itself. CPU 2 gives the mask 1
  // << 2 = 4.
  app.RunOnce([&] { ++pumps; });
  EXPECT_EQ(pumps, 2);
  EXPECT_EQ(api.At(100).affinity, 4u);
  EXPECT_EQ(api.At(100).priority, 64u);
  EXPECT_EQ(app.engine().passes(), 1);
}

}  // namespace
}  // namespace morv::companion
