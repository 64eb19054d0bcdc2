/*
 * Drives the affinity and priority editor with a fake view and host, checking how its boxes are
 * enabled, inverted, filled from a process and applied to a selection. The view holds the box
 * values and priority index, the host records messages, button states and rebuilds, and
 * api.changes logs the calls that reach processes. Processes need a Rebuild before Select can find
 * their rows. Changed processor facts need ReadSystemFacts and then Prepare.
 */
#include "mainwindow/editor/editor_panel.h"

#include <gtest/gtest.h>

#include "process_panel_fixture.h"

namespace morv::mainwindow::testing {
namespace {

struct FakeEditorView : EditorView {
  int values[kMaxCpuBoxes] = {};
  bool enabled[kMaxCpuBoxes] = {};
  int shown = -1;
  void ShowCpuBoxes(int count) override { shown = count; }
  int priority = 0;
  bool open = false;
  int focus = 0;
  int CpuBoxValue(int i) override { return values[i]; }
  void SetCpuBoxValue(int i, int v) override { values[i] = v; }
  bool CpuBoxEnabled(int i) override { return enabled[i]; }
  void SetCpuBoxEnabled(int i, bool on) override {
    enabled[i] = on;
    if (!on) values[i] = 0;
  }
  int PriorityIndex() override { return priority; }
  bool PriorityOpen() override { return open; }
  void SelectPriority(int i) override {
    priority = i;
    open = false;
  }
  void FocusProcessList() override { ++focus; }
  // Writes the values directly and skips the enabled flags, so a test can check a disabled box.
  // "013" sets boxes 0, 1 and 3; "0-3,12-14" sets seven.
  void Check(const std::string& digits) {
    for (int i = 0; i < kMaxCpuBoxes; ++i) values[i] = 0;
    const process::CpuSet cpus = process::AffinityTextToCpus(digits);
    for (int i = 0; i < kMaxCpuBoxes; ++i) values[i] = (cpus >> i & 1) ? 1 : 0;
  }
};

struct FakeEditorHost : EditorHost {
  std::vector<std::string> messages;
  std::vector<bool> button;
  bool auto_set = false;
  int rebuilds = 0;
  std::function<void()> on_rebuild;
  void ShowMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title + "|" + text);
  }
  void SetApplyButtonEnabled(bool on) override { button.push_back(on); }
  void SetBusyCursor(bool) override {}
  void PumpMessages() override {}
  bool AutoSetOn() override { return auto_set; }
  void RebuildProcessList() override {
    ++rebuilds;
    if (on_rebuild) on_rebuild();
  }
};

class EditorPanelTest : public ::testing::Test, public PanelFixture {
 protected:
  EditorPanelTest() {
    // A rebuild the editor asks for runs the fixture's Rebuild, so list text read after an apply
    // comes from the processes as they are then.
    host_.on_rebuild = [this] { Rebuild(); };
  }
  // Clears the old selection first, so exactly the given processes end up selected. Each id needs
  // a row by now.
  void Select(std::initializer_list<process::Pid> ids) {
    for (int i = 0; i < list().ListCount(); ++i) list().SelectItem(i, false);
    for (process::Pid id : ids) list().SelectItem(RowOf(id), true);
  }
  std::vector<favorites::Favorite> favs;
  FakeEditorView view;
  FakeEditorHost host_;
  // Declared last because members are built in order and the editor is handed view, host_ and
  // favs. Favorites added to favs later still count.
  EditorPanel editor{pa, view, host_, timer, panel, favs};
};

TEST_F(EditorPanelTest, PrepareEnablesTheBoxesOfTheMachinesCpus) {
  api.processors = 2;
  pa.ReadSystemFacts();
  view.priority = 3;
  editor.Prepare();
  // Two CPUs still show the classic eight boxes; the extra ones are disabled, not hidden.
  EXPECT_EQ(view.shown, 8);
  EXPECT_TRUE(view.enabled[0] && view.enabled[1]);
  for (int i = 2; i < kMaxCpuBoxes; ++i) EXPECT_FALSE(view.enabled[i]) << i;
  EXPECT_EQ(view.priority, 0);
  // On two CPUs, inverting CPU 0 alone gives CPU 1 alone.
  view.Check("0");
  editor.InvertAffinity();
  EXPECT_EQ(editor.AffinityText(), "1");
  EXPECT_EQ(view.focus, 1);
}

// Beyond eight CPUs there is one box per CPU; texts in either form fill
// them, and what they hold is written in the list form once a CPU of 10 or
// more is in it.
TEST_F(EditorPanelTest, FifteenAndThirtyTwoCpusGetABoxEach) {
  api.processors = 15;
  pa.ReadSystemFacts();
  editor.Prepare();
  EXPECT_EQ(view.shown, 15);
  for (int i = 0; i < kMaxCpuBoxes; ++i) EXPECT_EQ(view.enabled[i], i < 15) << i;
  view.Check("");
  editor.InvertAffinity();
  EXPECT_EQ(editor.AffinityText(), "0-14");
  view.Check("0-3,12-14");
  editor.InvertAffinity();
  EXPECT_EQ(editor.AffinityText(), "4-11");
  view.Check("0-3,12-14");
  EXPECT_EQ(editor.AffinityText(), "0-3,12-14");
  view.Check("013");
  EXPECT_EQ(editor.AffinityText(), "013");

  Add(100, "C:\\a.exe").affinity = 0x700F;
  Rebuild();
  Select({100});
  editor.SyncEditorFromProcess();
  EXPECT_EQ(list().List(RowOf(100), kProcAffinity), "0-3,12-14");
  EXPECT_EQ(editor.AffinityText(), "0-3,12-14");

  api.processors = 32;
  pa.ReadSystemFacts();
  editor.Prepare();
  EXPECT_EQ(view.shown, 32);
  view.Check("");
  editor.InvertAffinity();
  EXPECT_EQ(editor.AffinityText(), "0-31");
  // A machine lacking CPUs 4 to 7 gives their boxes no say.
  api.processors = 12;
  // 0x0F0F has bits 0 to 3 and 8 to 11 set, so twelve boxes are shown but inverting leaves 4 to 7
  // unchecked.
  api.system_mask = 0x0F0F;
  pa.ReadSystemFacts();
  editor.Prepare();
  EXPECT_EQ(view.shown, 12);
  view.Check("");
  editor.InvertAffinity();
  EXPECT_EQ(editor.AffinityText(), "0-3,8-11");
}

TEST(CpuBoxTip, NamesTheCpuBeyondTheClassicEight) {
  EXPECT_EQ(CpuBoxTipText(3, 8), "Select CPU Affinity to apply");
  EXPECT_EQ(CpuBoxTipText(12, 15), "Select CPU Affinity to apply\r\nCPU 12");
}

TEST_F(EditorPanelTest, SyncShowsTheFirstSelectedRowAndResetsThePriority) {
  Add(100, "C:\\a.exe").affinity = 0xA;  // "13"
  Add(104, "C:\\b.exe").affinity = 0x1;
  Rebuild();
  editor.Prepare();
  Select({100, 104});
  view.priority = 4;
  editor.SyncEditorFromProcess();
  // Which process comes first depends on the row order, so the expected text does too: 0xA is CPUs
  // 1 and 3, 0x1 is CPU 0.
  EXPECT_EQ(editor.AffinityText(), RowOf(100) < RowOf(104) ? "13" : "0");
  EXPECT_EQ(view.priority, 0);
  Select({});
  view.open = true;
  editor.SyncEditorFromProcess();
  EXPECT_EQ(editor.AffinityText(), "");
  EXPECT_FALSE(view.open);
}

TEST_F(EditorPanelTest, ApplyChangesWhatDiffersFromTheProcessesCurrentValues) {
  Add(100, "C:\\a.exe").affinity = 0x3;
  Add(104, "C:\\b.exe").affinity = 0xF;
  Add(108, "C:\\c.exe").affinity = 0xF;
  Rebuild();
  editor.Prepare();
  // 104 changed after the rebuild: the list still shows 0123.
  api.At(104).affinity = 0x3;
  Select({100, 104, 108});
  view.Check("01");
  view.priority = 2;  // High
  editor.ApplyToSelection();
  // Boxes 0 and 1 make mask 3. 100 and 104 already have it, so only 108 gets an affinity call; 104
  // proves that the live mask counts, not the list text. 128 is the Windows value for high
  // priority.
  EXPECT_EQ(api.changes,
            (std::vector<std::string>{"P 100 128", "P 104 128", "A 108 3", "P 108 128"}));
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(host_.button, (std::vector<bool>{false, true}));
  EXPECT_EQ(host_.rebuilds, 1);
  EXPECT_EQ(list().List(RowOf(108), kProcAffinity), "01");

  // Applying what every process has now makes no change call at all.
  api.changes.clear();
  Select({100, 104, 108});
  editor.ApplyToSelection();
  EXPECT_TRUE(api.changes.empty());
  // "Default" leaves the priority alone.
  view.priority = 0;
  view.Check("2");
  Select({100});
  editor.ApplyToSelection();
  EXPECT_EQ(api.changes, std::vector<std::string>{"A 100 4"});
  // A process whose list text is in another form but whose mask is met
  // gets no call either.
  api.changes.clear();
  view.Check("10");
  Select({100, 104, 108});
  // The "Default" step left 100 on mask 4, so it is put back to 3 like the others; "10" means CPUs
  // 1 and 0, again mask 3.
  api.At(100).affinity = 0x3;
  editor.ApplyToSelection();
  EXPECT_TRUE(api.changes.empty());
}

TEST_F(EditorPanelTest, AutoSetProtectsTheProcessesOfFavorites) {
  Add(100, "C:\\Tools\\app.exe");
  Add(104, "D:\\Other\\app.exe");
  Rebuild();
  editor.Prepare();
  // The path differs in case and has spaces around it, yet must match 100. 104 has the same file
  // name in another folder and is still changed, so the path decides.
  favs.push_back({"App.exe", "01", "High", " C:\\TOOLS\\App.exe ", ""});
  Select({100, 104});
  view.Check("1");
  host_.auto_set = true;
  editor.ApplyToSelection();
  EXPECT_EQ(api.changes, std::vector<std::string>{"A 104 2"});
  host_.auto_set = false;
  api.changes.clear();
  Select({100});
  editor.ApplyToSelection();
  EXPECT_EQ(api.changes, std::vector<std::string>{"A 100 2"});
}

TEST_F(EditorPanelTest, NoCpuAndFailuresAreReportedInTheMessageBox) {
  Add(100, "C:\\a.exe").refuse_set_affinity = true;
  Add(104, "C:\\b.exe");
  Rebuild();
  editor.Prepare();
  Select({100, 104});
  view.Check("");
  editor.ApplyToSelection();
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0], "Morvane - Info|Please select at least one CPU core for Affinity.");
  EXPECT_TRUE(api.changes.empty());
  // The empty choice is turned down before the button is touched, so no state is recorded.
  EXPECT_TRUE(host_.button.empty());

  api.Remove(104);  // ended since the list was built
  view.Check("3");
  editor.ApplyToSelection();
  ASSERT_EQ(host_.messages.size(), 2u);
  // Two affinity errors: 100 refuses the change and 104 is gone. The priority is still "Default",
  // so it adds no errors.
  EXPECT_EQ(host_.messages[1],
            "Morvane - Info|Unable to make changes to some files.\r\nAffiniy Errors: 2\r\n"
            "Priority Errors: 0");
  EXPECT_TRUE(timer.running);
}

}  // namespace
}  // namespace morv::mainwindow::testing
