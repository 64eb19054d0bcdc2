// The hand-over to the companion: the menu, the question, the command line,
// and the order of LaunchCompanion with its failures.
#include "mainwindow/dialogs/handover.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_file_system.h"

namespace morv::mainwindow {
namespace {

// Ends with a backslash because file names are appended to it directly.
constexpr char kApp[] = "C:\\Morv\\";

// Records the calls in one log, so a test can compare their order as well as their number. It also
// checks, while LaunchCompanion runs, that messages and waits come in the right state of the hold.
struct FakeEnv : HandoverEnv {
  testing::FakeFileSystem* fs = nullptr;
  bool answer = true;
  int companion_closes_after = 0;  // waits until the old window is gone; -1 never
  bool companion_open = false;
  bool start_ok = true;
  std::vector<std::string> log;

  bool FileExists(const std::string& path) override { return fs->FileExists(path); }
  void ShowMessage(const std::string& text, const std::string& title) override {
    EXPECT_FALSE(held) << "a message box re-enables the main window";
    log.push_back("message " + title + ": " + text);
  }
  bool AskYesNo(const std::string& text, const std::string& title) override {
    log.push_back("ask " + title + ": " + text);
    return answer;
  }
  bool CompanionWindowOpen() override { return companion_open; }
  // Only logs the request. The window goes away later, inside Wait, which is how an old companion
  // that needs time to close is played.
  void CloseCompanionWindow() override { log.push_back("close old"); }
  bool held = false;
  void HoldCommands(bool hold) override {
    held = hold;
    log.push_back(hold ? "hold" : "release");
  }
  void Wait(int ms) override {
    // Messages run in the wait: nothing else of the program may.
    EXPECT_TRUE(held);
    log.push_back("wait " + std::to_string(ms));
    // Counts down once per wait: a start value of 3 closes the window in the third one, and both 0
    // and 1 close it in the first. A value of -1 skips the countdown, so the window stays open.
    if (companion_closes_after >= 0 && --companion_closes_after <= 0) companion_open = false;
  }
  bool StartProgram(const std::string& path, const std::string& args,
                    const std::string& folder) override {
    log.push_back("start " + path + " [" + args + "] in " + folder);
    return start_ok;
  }
  void PumpMessages() override {}
  void CloseMainWindow() override { log.push_back("exit"); }
  int Count(const std::string& prefix) const {
    // Searching backwards from position 0 can match only at the start of an entry, so this is a
    // prefix test. Each match adds 1.
    int n = 0;
    for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

// The seconds matter only with Enforce on: the first case passes 30 and neither the question nor
// the arguments mention it.
TEST(HandoverTest, QuestionAndCommandLineFollowEnforce) {
  struct Case {
    int profile;
    bool enforce;
    int seconds;
    const char* question;
    const char* args;
  } cases[] = {
      {2, false, 30, "Exit and start Morvane Jr. using My Favs 2?", "/My Favs 2"},
      {2, true, 30,
       "Exit and start Jr. using My Favs 2 with Auto Set Enforce at interval of 30 seconds?",
       "/My Favs 2 /Enforce 30"},
      {5, true, 60,
       "Exit and start Jr. using My Favs 5 with Auto Set Enforce at interval of 60 seconds?",
       "/My Favs 5 /Enforce 60"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LaunchQuestion(c.profile, c.enforce, c.seconds), c.question);
    EXPECT_EQ(CompanionArguments(c.profile, c.enforce, c.seconds), c.args);
  }
}

TEST(HandoverTest, MenuDisablesEmptyProfiles) {
  testing::FakeFileSystem fs;
  // A profile counts as filled because its file is there with content. Indexes 1 and 4 of the menu
  // are profiles 2 and 5.
  fs.Put(std::string(kApp) + "My Favs 2", "x");
  fs.Put(std::string(kApp) + "My Favs 5", "x");
  const auto entries = JrMenuEntries(fs, kApp);
  ASSERT_EQ(entries.size(), 5u);
  const char* captions[] = {"My Favs 1 (Empty)", "My Favs 2", "My Favs 3 (Empty)",
                            "My Favs 4 (Empty)", "My Favs 5"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(entries[i].caption, captions[i]);
    EXPECT_EQ(entries[i].enabled, i == 1 || i == 4);
  }
}

// A program folder with the companion and profile 2.
struct World {
  World() {
    // The environment borrows the address of its neighbour, so a copied World would still look at
    // the first one's files. The tests therefore build each World in place.
    env.fs = &fs;
    fs.Put(std::string(kApp) + "Morvane_Jr.exe", "MZ");
    fs.Put(std::string(kApp) + "My Favs 2", "x");
  }
  testing::FakeFileSystem fs;
  FakeEnv env;
};

TEST(HandoverTest, HandsOverWithTheCheckedPathThenExits) {
  World w;
  FakeEnv& env = w.env;
  env.companion_open = true;
  // Three waits of 100 ms pass before the window is gone, and only then may the new companion
  // start. Commands are released after the start and before the exit.
  env.companion_closes_after = 3;  // slower than the old 100 ms
  EXPECT_EQ(LaunchCompanion(2, true, 30, kApp, env), HandoverResult::kHandedOver);
  const std::vector<std::string> want = {
      "ask Launch Morvane Jr?: Exit and start Jr. using My Favs 2 with Auto Set Enforce at "
      "interval of 30 seconds?",
      "hold",
      "close old",
      "wait 100",
      "wait 100",
      "wait 100",
      "start C:\\Morv\\Morvane_Jr.exe [/My Favs 2 /Enforce 30] in C:\\Morv\\",
      "release",
      "exit"};
  EXPECT_EQ(env.log, want);
}

TEST(HandoverTest, EveryFailureKeepsTheMainProgramRunning) {
  struct Case {
    const char* name;
    std::function<void(World&)> setup;
    HandoverResult want;
    const char* message;  // the one message, or null
  };
  const Case cases[] = {
      {"companion missing", [](World& f) { f.fs.RemoveFile("C:\\Morv\\Morvane_Jr.exe"); },
       HandoverResult::kMissingCompanion, "message File Missing: Missing File: Morvane_Jr.exe"},
      {"profile empty", [](World& f) { f.fs.RemoveFile("C:\\Morv\\My Favs 2"); },
       HandoverResult::kEmptyProfile, "message No Favorites: My Favs 2 is empty!"},
      {"answered No", [](World& f) { f.env.answer = false; }, HandoverResult::kDeclined, nullptr},
      {"start failed", [](World& f) { f.env.start_ok = false; }, HandoverResult::kStartFailed,
       "message Morvane - Info: Morvane Jr. could not be started."},
      {"old companion hangs",
       [](World& f) {
         f.env.companion_open = true;
         f.env.companion_closes_after = -1;
       },
       HandoverResult::kOldStillRunning, nullptr},
  };
  for (const auto& c : cases) {
    // A new World for each case, so that exactly one thing is wrong in it and neither a removed
    // file nor a log entry carries over.
    World f;
    c.setup(f);
    EXPECT_EQ(LaunchCompanion(2, false, 60, kApp, f.env), c.want) << c.name;
    EXPECT_EQ(f.env.Count("exit"), 0) << c.name;
    // The hold must be undone on failure too, otherwise the program would keep running with its
    // commands blocked.
    EXPECT_FALSE(f.env.held) << c.name;
    if (c.message != nullptr) {
      // The first count rules out a second message, the next one compares the text. Cases with a
      // null message leave both unchecked.
      EXPECT_EQ(f.env.Count("message"), 1) << c.name;
      EXPECT_EQ(f.env.Count(c.message), 1) << c.name;
    }
  }
}

TEST(HandoverTest, WaitForTheOldCompanionIsBounded) {
  World w;
  FakeEnv& env = w.env;
  env.companion_open = true;
  env.companion_closes_after = -1;
  EXPECT_EQ(LaunchCompanion(2, false, 60, kApp, env), HandoverResult::kOldStillRunning);
  // The window never closes here, so the number of waits is exactly the limit divided by the step.
  // After that the launch gives up: nothing is started, and the user gets one message, which the
  // fake accepts only once the hold is released.
  EXPECT_EQ(env.Count("wait"), kCloseWaitMaxMs / kCloseWaitStepMs);
  EXPECT_EQ(env.Count("start"), 0);
  EXPECT_EQ(env.Count("message"), 1);
}

}  // namespace
}  // namespace morv::mainwindow
