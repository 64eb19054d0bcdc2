// The options window's decisions: what it shows at load, what each control
// writes and changes at once, the two Run entries, and the two ways the
// program ends from here.
#include "options/options_form.h"

#include <gtest/gtest.h>

#include <map>

#include "fake_file_system.h"
#include "options/show_help.h"
#include "settings/memory_user_registry.h"

namespace morv::options {
namespace {

// The application folder keeps its trailing backslash, so file names are appended directly. The
// restart tests expect the start folder without it.
constexpr char kApp[] = "C:\\Tools\\";
constexpr char kExe[] = "C:\\Tools\\Morvane2.exe";
constexpr char kParent[] = "Software\\MorvaneTests";
constexpr char kRun[] = "Software\\MorvaneTests\\Run";

// Keeps the last state set for each control, and the full history of messages and questions. A
// test can thus check both what the window ends up showing and what the user was asked on the way.
struct FakeView : OptionsView {
  std::map<Control, int> checks;
  std::map<Control, std::vector<std::string>> items;
  std::map<Control, int> selected;
  std::map<Control, bool> enabled;
  std::map<int, bool> labels;
  int slider = -1;
  std::string trans;
  std::map<int, TabLook> tabs;
  bool topmost = false;
  std::vector<std::string> messages, questions;
  std::vector<bool> answers;  // popped from the front; Yes when empty
  bool hidden = false, closed = false;

  void SetCheck(Control c, int v) override { checks[c] = v; }
  void FillCombo(Control c, const std::vector<std::string>& it, int sel) override {
    items[c] = it;
    selected[c] = sel;
  }
  void SetEnabled(Control c, bool on) override { enabled[c] = on; }
  void SetLabelEnabled(int l, bool on) override { labels[l] = on; }
  void SetSlider(int v) override { slider = v; }
  void SetTransLabel(const std::string& t) override { trans = t; }
  void ShowTab(int tab, const TabLook& look) override { tabs[tab] = look; }
  void SetTopMost(bool on) override { topmost = on; }
  void ShowMessage(const std::string& t, const std::string& title) override {
    messages.push_back(title + ": " + t);
  }
  bool AskYesNo(const std::string& t, const std::string& title) override {
    questions.push_back(title + ": " + t);
    // With no answers queued each question gets Yes, so a test has to queue false to take the No
    // path.
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  void HideWindow() override { hidden = true; }
  void ShowWindowAgain() override { hidden = false; }
  void CloseWindow() override { closed = true; }
};

// Writes each action to one shared log, so tests can compare the order of calls as well as their
// arguments. Plain queries such as ProgramPath and MainWindowMinimized leave no entry.
struct FakeHost : OptionsHost {
  std::vector<std::string> log;
  bool minimized = false, on_top = false, start_ok = true;
  settings::SettingsStore* store = nullptr;
  void Log(const std::string& s) { log.push_back(s); }
  std::string ProgramPath() override { return kExe; }
  void SetEnforceIntervalSeconds(int s) override { Log("enforce " + std::to_string(s)); }
  void SetTrayType(int t) override { Log("tray type " + std::to_string(t)); }
  void SetTrayColor(uint32_t c) override { Log("tray colour " + std::to_string(c)); }
  void TrayIconOff() override { Log("tray off"); }
  void SetTrayBorderColor(uint32_t c) override { Log("tray border " + std::to_string(c)); }
  void SetGraphCaptionColor(uint32_t c) override { Log("caption " + std::to_string(c)); }
  void SetTranslucentAll(int l) override { Log("translucent " + std::to_string(l)); }
  void SetSeeThroughAll(bool on) override {
    Log(std::string("see-through ") + (on ? "on" : "off"));
  }
  void KeepGraphsOnScreen() override { Log("keep graphs on screen"); }
  void ApplyHotkeys(bool on) override { Log(std::string("hotkeys ") + (on ? "on" : "off")); }
  void UpdateSplitter() override { Log("update splitter"); }
  bool MainWindowMinimized() override { return minimized; }
  void ApplyColumnWidths(const settings::ColumnWidthSet& w) override {
    Log("widths " + w[0] + " " + w[1] + " " + w[2]);
  }
  void SetLayoutResetPending() override { Log("layout reset pending"); }
  void ShowTotalMeter() override { Log("meter"); }
  bool AlwaysOnTop() override { return on_top; }
  void ShowHelp() override { Log("help"); }
  void StopProgramTimers() override { Log("stop timers"); }
  void HideProgramWindows() override { Log("hide windows"); }
  // Not logged, so the exact log comparisons do not depend on how often messages are pumped.
  void PumpMessages() override {}
  void SaveSettingsNow() override {
    Log("save settings");
    // Leaves a visible mark in the registry, so the restart test can tell that the save reached
    // the store and was not merely requested.
    if (store != nullptr) store->Set(settings::key::Splitter, 500);
  }
  void KillMutex() override { Log("kill mutex"); }
  bool StartProgram(const std::string& path, const std::string& folder) override {
    Log("start " + path + " in " + folder);
    return start_ok;
  }
  void ResumeRunning() override { Log("resume"); }
  void CloseMainWindow() override { Log("close main"); }
  // Gives the position of the first matching entry, or -1 when the call was not made. Order checks
  // must rule out -1 first, since it compares as earlier than any real position.
  int Index(const std::string& s) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class OptionsFormTest : public ::testing::Test {
 protected:
  OptionsFormTest() {
    host.store = &store;
    // The companion program must exist for its start box to stay ticked. Of the five profile files
    // only the second is created, so the others are listed as empty.
    fs.Put(std::string(kApp) + "Morvane_Jr.exe", "MZ");
    fs.Put(std::string(kApp) + "My Favs 2", "x");
  }
  void Open() {
    // last_page belongs to the fixture and outlives the form, which is how a form opened later
    // finds the page its predecessor showed.
    form = std::make_unique<OptionsForm>(store, mirror, run, fs, kApp, host, last_page);
    form->SetView(&view);
    form->Load();
    // Drops what Load itself triggered, such as the enforce interval, so a test sees only the
    // calls its own steps cause.
    host.log.clear();
  }
  std::optional<std::string> RunValue(const std::string& name) {
    return reg.ReadString(kRun, name);
  }
  // Reads what is really in the registry, without falling back to a default. An empty result
  // therefore means that the key has not been written.
  std::optional<std::string> Stored(const settings::KeyName& k) { return store.ReadStored(k); }

  settings::MemoryUserRegistry reg;
  settings::SettingsStore store{reg, kParent};
  settings::StartWithWindows run{reg, kRun};
  settings::SettingsMirror mirror;
  testing::FakeFileSystem fs;
  FakeHost host;
  FakeView view;
  int last_page = 0;
  // Declared last, so it is destroyed first, while the store, mirror, host and view it works with
  // still exist.
  std::unique_ptr<OptionsForm> form;
};

TEST_F(OptionsFormTest, FreshUserLoadShowsTheDefaults) {
  host.on_top = true;
  // Builds the form by hand because Open would clear the log, and the first entry made during Load
  // is checked below.
  form = std::make_unique<OptionsForm>(store, mirror, run, fs, kApp, host, last_page);
  form->SetView(&view);
  form->Load();
  EXPECT_EQ(host.log.front(), "enforce 60");
  // In this list index n stands for (n + 1) * 10 seconds, so index 5 matches the 60 logged above.
  // The companion's list starts with Disabled, so there index n stands for n * 10 seconds.
  EXPECT_EQ(view.selected[Control::CboEnforce], 5);
  EXPECT_EQ(view.items[Control::CboEnforceJr].front(), "Disabled");
  EXPECT_EQ(view.selected[Control::CboTrayColr], 5);
  EXPECT_EQ(view.selected[Control::CboTrayBrdr], 0);
  EXPECT_EQ(view.selected[Control::CboGphVal], 3);
  EXPECT_EQ(view.selected[Control::CboGphCap], 7);
  EXPECT_EQ(view.items[Control::CboTrayType],
            (std::vector<std::string>{"Disabled", "Graph", "Number Lrg", "Number Sml"}));
  EXPECT_EQ(view.selected[Control::CboTrayType], 1);
  EXPECT_EQ(view.items[Control::CboFav],
            (std::vector<std::string>{"My Favs 1 (Empty)", "My Favs 2", "My Favs 3 (Empty)",
                                      "My Favs 4 (Empty)", "My Favs 5 (Empty)"}));
  EXPECT_EQ(view.checks[Control::ChkCPUGraphTop], 1);
  EXPECT_EQ(view.checks[Control::ChkTips], 1);
  EXPECT_EQ(view.checks[Control::ChkHotKey], 0);
  EXPECT_EQ(view.checks[Control::ChkStart], 0);
  EXPECT_EQ(view.checks[Control::ChkStartJr], 0);
  EXPECT_FALSE(view.enabled[Control::CboFavJr]);
  EXPECT_FALSE(view.labels[5]);
  // The slider runs to 255, so 85 shows as 85 * 100 / 255 = 33%.
  EXPECT_EQ(view.slider, 85);
  EXPECT_EQ(view.trans, "Translucency: 33%");
  EXPECT_TRUE(view.tabs[0].panel_visible);
  // The tab of the page on show is disabled while its panel is visible.
  EXPECT_FALSE(view.tabs[0].enabled);
  EXPECT_TRUE(view.topmost);
}

// The percentage is value * 100 / 255 without its fraction: 128 gives 50.2 and shows as 50%.
// See-through overrides the value, so 200 reads Off.
TEST_F(OptionsFormTest, TranslucencyLabel) {
  struct Case {
    int value;
    bool see_through;
    const char* text;
  } cases[] = {{0, false, "Translucency: 0%"},
               {255, false, "Translucency: 100%"},
               {128, false, "Translucency: 50%"},
               {85, false, "Translucency: 33%"},
               {200, true, "Translucency: Off"}};
  for (const auto& c : cases) EXPECT_EQ(TranslucencyText(c.value, c.see_through), c.text);
}

TEST_F(OptionsFormTest, SeeThroughDisablesTheSliderAndKeepsItsLevel) {
  Open();
  form->OnSlider(255);
  EXPECT_EQ(view.trans, "Translucency: 100%");
  EXPECT_EQ(mirror.options.trans_level, 255);
  EXPECT_FALSE(Stored(settings::key::TransLevel));  // written only at close
  form->OnCheck(Control::ChkSeeThru, 1);
  EXPECT_EQ(view.trans, "Translucency: Off");
  EXPECT_FALSE(view.enabled[Control::HScrl]);
  // This key holds the words True and False, while the other check boxes tested here store 1.
  EXPECT_EQ(Stored(settings::key::SeeThruCPU), "True");
  form->OnSlider(10);  // ignored while see-through
  EXPECT_EQ(mirror.options.trans_level, 255);
  // Switching see-through off must bring back the level from before, 255, and send it to the
  // windows again. Had the ignored move to 10 been kept, the label and the last log entry would
  // show it.
  form->OnCheck(Control::ChkSeeThru, 0);
  EXPECT_EQ(Stored(settings::key::SeeThruCPU), "False");
  EXPECT_EQ(view.trans, "Translucency: 100%");
  EXPECT_TRUE(view.enabled[Control::HScrl]);
  EXPECT_EQ(host.log, (std::vector<std::string>{"translucent 255", "see-through on",
                                                "see-through off", "translucent 255"}));
  form->OnClose();
  EXPECT_EQ(Stored(settings::key::TransLevel), "255");
}

// Type 0 removes the icon and disables both colour lists. The other types need a colour, but only
// type 1, the graph, has a border. Besides the type itself, a visible icon gets its colour sent
// again; 255 is the colour at the default index 5.
TEST_F(OptionsFormTest, TrayControlsFollowTheTrayType) {
  struct Case {
    int type;
    bool colour, border;
    const char* effect;
  } cases[] = {{0, false, false, "tray off"},
               {1, true, true, "tray colour 255"},
               {2, true, false, "tray colour 255"},
               {3, true, false, "tray colour 255"}};
  Open();
  for (const auto& c : cases) {
    host.log.clear();
    form->OnCombo(Control::CboTrayType, c.type);
    EXPECT_EQ(view.enabled[Control::CboTrayColr], c.colour) << c.type;
    EXPECT_EQ(view.labels[0], c.colour) << c.type;
    EXPECT_EQ(view.enabled[Control::CboTrayBrdr], c.border) << c.type;
    EXPECT_EQ(view.labels[6], c.border) << c.type;
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"tray type " + std::to_string(c.type), c.effect}));
    EXPECT_EQ(Stored(settings::key::TrayNum), std::to_string(c.type));
    EXPECT_EQ(mirror.options.tray_num, c.type);
  }
}

TEST_F(OptionsFormTest, CompanionRunValueForEveryProfileAndInterval) {
  Open();
  // The box has to be ticked first, so that there is a Run value for the combo changes to rewrite.
  form->OnCheck(Control::ChkStartJr, 1);
  for (int profile = 0; profile < 5; ++profile) {
    for (int interval = 0; interval <= 6; ++interval) {
      form->OnCombo(Control::CboFavJr, profile);
      form->OnCombo(Control::CboEnforceJr, interval);
      // The stored profile index counts from 0 but the command line counts from 1. Profile 2 with
      // interval 3 gives /My Favs 3 /Enforce 30, and interval 0 leaves the /Enforce part out.
      std::string want = "\"C:\\Tools\\Morvane_Jr.exe\" /My Favs " + std::to_string(profile + 1);
      if (interval > 0) want += " /Enforce " + std::to_string(interval * 10);
      EXPECT_EQ(RunValue("Morvane_Jr"), want);
      EXPECT_EQ(Stored(settings::key::FavNameJr), std::to_string(profile));
      EXPECT_EQ(Stored(settings::key::JrEnforceInterval), std::to_string(interval));
    }
  }
  EXPECT_FALSE(RunValue("Morvane2"));
}

// Ticking one start box must untick the other and delete its Run value, or both programs would
// start with Windows. Unticking removes just its own entry and does not bring the other back. The
// companion's two lists are enabled exactly while its box is ticked.
TEST_F(OptionsFormTest, NeverBothRunEntries) {
  Open();
  struct Step {
    Control c;
    int value;
    bool main, jr;
  } steps[] = {
      {Control::ChkStartJr, 1, false, true}, {Control::ChkStart, 1, true, false},
      {Control::ChkStartJr, 1, false, true}, {Control::ChkStartJr, 0, false, false},
      {Control::ChkStart, 1, true, false},   {Control::ChkStart, 0, false, false},
  };
  for (const auto& s : steps) {
    form->OnCheck(s.c, s.value);
    EXPECT_EQ(RunValue("Morvane2").has_value(), s.main);
    EXPECT_EQ(RunValue("Morvane_Jr").has_value(), s.jr);
    EXPECT_EQ(form->CheckValue(Control::ChkStart), s.main ? 1 : 0);
    EXPECT_EQ(form->CheckValue(Control::ChkStartJr), s.jr ? 1 : 0);
    EXPECT_EQ(view.enabled[Control::CboFavJr], s.jr);
    EXPECT_EQ(view.enabled[Control::CboEnforceJr], s.jr);
  }
  form->OnCheck(Control::ChkStart, 1);
  // The path is quoted so that a folder name with spaces would still be read as one program path.
  EXPECT_EQ(RunValue("Morvane2"), "\"C:\\Tools\\Morvane2.exe\"");
}

TEST_F(OptionsFormTest, MissingCompanionUnchecksAndRemovesItsEntry) {
  // Load ticks the box because a value is present, whatever its text: even "old" counts.
  reg.WriteString(kRun, "Morvane_Jr", "old");
  Open();
  EXPECT_EQ(view.checks[Control::ChkStartJr], 1);
  // The file goes away after loading, so the tick itself has to notice. It reports the missing
  // file, clears the box and deletes the stale Run value, which would otherwise point to nothing.
  fs.RemoveFile(std::string(kApp) + "Morvane_Jr.exe");
  form->OnCheck(Control::ChkStartJr, 1);
  EXPECT_EQ(view.messages, std::vector<std::string>{"File Missing: Missing File: Morvane_Jr.exe"});
  EXPECT_EQ(view.checks[Control::ChkStartJr], 0);
  EXPECT_FALSE(RunValue("Morvane_Jr"));
  EXPECT_FALSE(view.enabled[Control::CboFavJr]);
}

TEST_F(OptionsFormTest, SimpleOptionsWriteTheirKeyAndActAtOnce) {
  struct Case {
    Control c;
    settings::KeyName key;
    const char* effect;  // the host call, or "" for none
  } cases[] = {
      {Control::ChkAuto, settings::key::AutoSet, ""},
      {Control::ChkMini, settings::key::MiniMe, ""},
      {Control::ChkCPUGraphTop, settings::key::ChkCPUGraphTop, ""},
      {Control::ChkShowTtl, settings::key::TtlOnStart, ""},
      {Control::ChkTips, settings::key::ShowTips, ""},
      {Control::ChkCpuTips, settings::key::CpuToolTips, ""},
      {Control::ChkMsgBeep, settings::key::MsgBeep, ""},
      {Control::ChkLaunchFav, settings::key::LaunchFav, "update splitter"},
      {Control::ChkEdgeDetect, settings::key::EdgeDetect, "keep graphs on screen"},
      {Control::ChkHotKey, settings::key::Hotkey, "hotkeys on"},
  };
  Open();
  for (const auto& c : cases) {
    // Cleared for each case, so that the comparison below proves this option caused one host call
    // or none at all.
    host.log.clear();
    form->OnCheck(c.c, 1);
    EXPECT_EQ(Stored(c.key), "1") << c.key.Text();
    // Looks at the first character: an empty text ends at once and means that no host call is
    // expected.
    if (*c.effect) {
      EXPECT_EQ(host.log, std::vector<std::string>{c.effect}) << c.key.Text();
    } else {
      EXPECT_TRUE(host.log.empty()) << c.key.Text();
    }
  }
  // The mirror must follow the registry at once, since it holds the options in memory.
  EXPECT_EQ(mirror.options.show_tips, 1);
  EXPECT_EQ(mirror.options.hotkey, 1);
  host.log.clear();
  form->OnCheck(Control::ChkHotKey, 0);
  EXPECT_EQ(host.log, std::vector<std::string>{"hotkeys off"});

  struct ComboCase {
    Control c;
    int index;
    settings::KeyName key;
    const char* effect;
  } combos[] = {
      {Control::CboFav, 3, settings::key::FavName, ""},
      {Control::CboEnforce, 2, settings::key::EnforceInterval, "enforce 30"},
      {Control::CboTrayColr, 1, settings::key::TrayForeColor, "tray colour 16711680"},
      {Control::CboTrayBrdr, 6, settings::key::TrayBrdrIdx, "tray border 16711422"},
      {Control::CboGphVal, 3, settings::key::GrphValColr, ""},  // read at each drawing
      {Control::CboGphCap, 7, settings::key::GrphCapColur, "caption 65535"},
  };
  for (const auto& c : combos) {
    host.log.clear();
    form->OnCombo(c.c, c.index);
    // The list index is what gets stored, while the host receives the value behind it. For
    // CboEnforce, index 2 is saved as "2" but sent on as 30 seconds.
    EXPECT_EQ(Stored(c.key), std::to_string(c.index)) << c.key.Text();
    if (*c.effect) {
      EXPECT_EQ(host.log, std::vector<std::string>{c.effect}) << c.key.Text();
    } else {
      EXPECT_TRUE(host.log.empty()) << c.key.Text();
    }
  }
}

// The selected tab is drawn 15 units higher than the rest, at 90 against 105, and is disabled. The
// second half closes the form and opens another to show that the page number survives.
TEST_F(OptionsFormTest, ReopeningReturnsToTheLastPageAndTheShownTabIsDisabled) {
  Open();
  form->ShowPage(2);
  EXPECT_EQ(view.tabs[2].top, 90);
  EXPECT_EQ(view.tabs[2].height, 270);
  EXPECT_FALSE(view.tabs[2].enabled);
  EXPECT_TRUE(view.tabs[0].enabled);
  EXPECT_EQ(view.tabs[0].top, 105);
  EXPECT_FALSE(view.tabs[0].panel_visible);
  form.reset();
  // A blank view makes sure the state checked below comes from the new form's Load and not from
  // the earlier ShowPage.
  view = FakeView();
  Open();
  EXPECT_TRUE(view.tabs[2].panel_visible);
  EXPECT_EQ(last_page, 2);
}

TEST_F(OptionsFormTest, ColumnWidthsApplyNowOrWhenTheMainWindowIsRestored) {
  Open();
  // Values unlike the defaults, so that a reset can be told from no change.
  mirror.ColumnWidths = {"1,", "2,", "3"};
  view.answers = {false};
  form->OnButton(Control::CmdHdrW);
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(mirror.ColumnWidths[2], "3");

  // The queued No has been used up, so this time the question is answered Yes.
  form->OnButton(Control::CmdHdrW);
  // The log joins the three strings with spaces. The first two end in a comma of their own, which
  // explains the comma before each gap.
  EXPECT_EQ(host.log, std::vector<std::string>{"widths 134,82,60,40,60,70, 134,82,70,50,50, 474"});
  EXPECT_EQ(mirror.ColumnWidths, settings::DefaultColumnWidths());
  EXPECT_EQ(mirror.ColumnWidthsMax, settings::DefaultColumnWidths());

  host.log.clear();
  // While the main window is minimized the widths are not applied to it. Only a mark is set, so
  // that the layout is reset later.
  host.minimized = true;
  form->OnButton(Control::CmdHdrW);
  EXPECT_EQ(host.log, std::vector<std::string>{"layout reset pending"});
  EXPECT_EQ(view.questions.back(),
            "Morvane - Info: Reset column widths and splitter bar to defaults?");
}

TEST_F(OptionsFormTest, RestoreDefaultsLeavesNoSectionNoRunValueAndNothingWrittenBack) {
  reg.WriteString(kRun, "Morvane2", "x");
  reg.WriteString(kRun, "Morvane_Jr", "y");
  // Makes sure the section exists beforehand, so its absence after the clean-up means something.
  store.Set(settings::key::Hotkey, 1);
  Open();
  view.answers = {false};
  form->OnButton(Control::CmdClean);  // No: nothing happens
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(reg.KeyExists(store.SectionPath()));

  // The first answer confirms the deletion, the second declines the restart. That is why the log
  // below has neither the mutex nor a start in it.
  view.answers = {true, false};
  form->OnButton(Control::CmdClean);
  EXPECT_FALSE(reg.KeyExists(store.SectionPath()));
  EXPECT_FALSE(RunValue("Morvane2"));
  EXPECT_FALSE(RunValue("Morvane_Jr"));
  // With SaveOnExit still set, the closing program would write its settings back into the section
  // just deleted.
  EXPECT_FALSE(mirror.SaveOnExit);
  EXPECT_EQ(view.questions, (std::vector<std::string>{
                                "Morvane - Info: Delete all saved interface settings and exit?",
                                "Morvane - Info: Delete all saved interface settings and exit?",
                                "Morvane - Info: Do you want to restart Morvane 2 now?"}));
  EXPECT_EQ(host.log, (std::vector<std::string>{"stop timers", "hide windows", "close main"}));
  // Closing normally stores the translucency level, which would create the section again. After a
  // clean-up it must write nothing.
  form->OnClose();  // the window closing during the exit
  EXPECT_FALSE(reg.KeyExists(store.SectionPath()));
}

// No answers are queued, so both the deletion and the restart are confirmed. Unlike an ordinary
// restart there is no "save settings" step, as that would put back what was just deleted. The
// mutex goes before the new copy starts, and the main window closes last.
TEST_F(OptionsFormTest, RestoreDefaultsWithRestartStartsTheRunningProgram) {
  Open();
  form->OnButton(Control::CmdClean);
  EXPECT_EQ(host.log,
            (std::vector<std::string>{"stop timers", "hide windows", "kill mutex",
                                      "start C:\\Tools\\Morvane2.exe in C:\\Tools", "close main"}));
}

TEST_F(OptionsFormTest, RestartWritesSettingsBeforeTheNewCopyStarts) {
  Open();
  // The shadow setting takes effect only after a restart, so ticking the box stores it and then
  // asks. The default Yes leads straight into the restart.
  form->OnCheck(Control::ChkShadow, 1);
  EXPECT_EQ(Stored(settings::key::Shadow), "1");
  EXPECT_EQ(view.questions.back(),
            "Morvane - Info: Morvane must be restarted to see effect. Restart Morvane 2 now?");
  const int saved = host.Index("save settings");
  const int mutex = host.Index("kill mutex");
  const int start = host.Index("start C:\\Tools\\Morvane2.exe in C:\\Tools");
  // Without this check a missing save would go unnoticed, because -1 is less than the position of
  // the mutex entry.
  ASSERT_GE(saved, 0);
  EXPECT_LT(saved, mutex);
  EXPECT_LT(mutex, start);
  EXPECT_EQ(host.log.back(), "close main");
  EXPECT_EQ(Stored(settings::key::Splitter), "500");
  // The test does not call OnClose, so the restart itself has to store the slider level before the
  // new copy reads it.
  EXPECT_EQ(Stored(settings::key::TransLevel), "85");
  // This copy's close must not write over what the new copy may change.
  EXPECT_FALSE(mirror.SaveOnExit);
}

TEST_F(OptionsFormTest, RestartThatCannotStartKeepsTheProgramRunning) {
  Open();
  host.start_ok = false;
  // Called directly, which skips the question that the shadow box asks.
  form->RestartProgram();
  EXPECT_EQ(host.Index("close main"), -1);
  EXPECT_GE(host.Index("resume"), 0);
  // The program goes on running, so saving at exit must stay enabled; otherwise later changes
  // would be lost when it closes.
  EXPECT_TRUE(mirror.SaveOnExit);
  EXPECT_FALSE(view.hidden) << "the options window is shown again";
  EXPECT_EQ(view.messages,
            std::vector<std::string>{"Morvane - Info: Morvane 2 could not be restarted."});
}

TEST_F(OptionsFormTest, ShadowAnsweredNoDoesNotRestart) {
  Open();
  view.answers = {false};
  form->OnCheck(Control::ChkShadow, 1);
  // Declining the restart does not undo the choice: it is stored and waits for the next start.
  EXPECT_EQ(Stored(settings::key::Shadow), "1");
  EXPECT_TRUE(host.log.empty());
}

TEST_F(OptionsFormTest, ControlTableNamesEveryControlInOrder) {
  const auto& specs = ControlSpecs();
  ASSERT_EQ(static_cast<int>(specs.size()), kControlCount);
  // Each row has to stand at the position of its enum value, so a row added or moved out of order
  // fails here.
  for (int i = 0; i < kControlCount; ++i) EXPECT_EQ(static_cast<int>(specs[i].id), i);
  EXPECT_STREQ(SpecOf(Control::ChkTips).tip_text, "Show ballon tooltips on mouse over controls.");
  EXPECT_STREQ(SpecOf(Control::ChkMsgBeep).tip_text,
               "Play the Windows associated sound \r\nwhen message dialogs appear.");
  EXPECT_EQ(SpecOf(Control::CboEnforceJr).label, 8);
}

// Messages and actions share one log, so the tests can see both what was tried and in which order.
struct FakeHelpEnv : HelpEnv {
  std::vector<std::string> log;
  bool open_ok = true;
  void ShowMessage(const std::string& t, const std::string& title) override {
    log.push_back(title + ": " + t);
  }
  bool OpenDocument(const std::string& path, const std::string& folder) override {
    log.push_back("open " + path + " in " + folder);
    return open_ok;
  }
  void MakeRoomForHelp() override { log.push_back("room"); }
};

TEST(ShowHelpTest, OpensTheCheckedPathOrSaysWhy) {
  testing::FakeFileSystem fs;
  FakeHelpEnv env;
  // No help file exists yet, so only the message is expected and no attempt to open anything.
  EXPECT_FALSE(ShowHelp(fs, kApp, env));
  EXPECT_EQ(env.log, std::vector<std::string>{"Morvane - Info: Help file (Help.htm) is missing."});
  fs.Put(std::string(kApp) + "Help.htm", "<html>");
  env.log.clear();
  EXPECT_TRUE(ShowHelp(fs, kApp, env));
  // Room is made only after the document has opened. The folder is passed on with its trailing
  // backslash.
  EXPECT_EQ(env.log, (std::vector<std::string>{"open C:\\Tools\\Help.htm in C:\\Tools\\", "room"}));
  env.log.clear();
  env.open_ok = false;
  EXPECT_FALSE(ShowHelp(fs, kApp, env));
  // The two entries are the attempt to open and the message. No room is made when opening fails.
  EXPECT_EQ(env.log.size(), 2u);
  EXPECT_EQ(env.log.back(), "Morvane - Info: Help file (Help.htm) could not be opened.");
}

}  // namespace
}  // namespace morv::options
