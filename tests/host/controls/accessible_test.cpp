// What screen readers are told of the controls, without a window: a list
// row's name from its columns, the change events a change of the tree
// calls for, the list's rows and keyboard, and the toggle states of check
// boxes and toolbar buttons.
#include "controls/accessible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/flat_combo.h"
#include "controls/keys.h"
#include "controls/list/list_accessible.h"
#include "controls/small_controls.h"
#include "controls/toolbar.h"
#include "controls/xpbutn.h"
#include "fake_list_host.h"
#include "list_rows.h"

namespace morv::controls {
namespace {

using access::Change;
using access::Event;
namespace st = access::state;

// The first cell is read without its caption, the later ones as caption, space and text. The
// separator goes between the parts that are left, so a row with an empty first cell begins with
// "Affinity 01" and not with a comma.
TEST(AccessibleRowName, JoinsCellsWithTheirCaptions) {
  const std::vector<std::string> captions = {"File", "Affinity", "Priority", "PID", ""};
  struct Case {
    std::vector<std::string> cells;
    std::string name;
  } cases[] = {
      {{"notepad.exe", "0-3", "High", "1234", ""},
       "notepad.exe, Affinity 0-3, Priority High, PID 1234"},
      // Empty cells are left out, the first one too.
      {{"notepad.exe", "", "High", "", ""}, "notepad.exe, Priority High"},
      {{"", "01", "", "", ""}, "Affinity 01"},
      // A column without caption reads its text alone.
      {{"a.exe", "", "", "", "x"}, "a.exe, x"},
      {{"", "", "", "", ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(access::RowName(captions, c.cells), c.name);
}

// A source whose tree the test writes directly.
struct FakeSource : access::AccessibleSource {
  // Part 0 is the control itself and parts 1 and up are its children, so child n is found at index
  // n - 1 of both vectors. The two must have the same length, or Describe reads past the end of
  // names.
  std::string name, value;
  access::States self = 0;
  std::vector<access::States> children;
  std::vector<std::string> names;
  int focus = 0;
  int ChildCount() const override { return static_cast<int>(children.size()); }
  access::Item Describe(int part) const override {
    access::Item i;
    i.name = part == 0 ? name : names[static_cast<size_t>(part - 1)];
    i.value = part == 0 ? value : "";
    i.states = StatesOf(part);
    return i;
  }
  access::States StatesOf(int part) const override {
    return part == 0 ? self : children[static_cast<size_t>(part - 1)];
  }
  int ChildAt(int, int) const override { return 0; }
  int FocusChild() const override { return focus; }
  bool DoDefaultAction(int) override { return false; }
  bool Select(int, int) override { return false; }
  bool ListsChildWindows() const override { return false; }
};

// Each case starts from four children with row 1 selected and focused, makes one change and
// compares the snapshots from before and after. Event numbers are parts: 0 for the control, 1 for
// the first row. Scrolling a row off screen changes its states but raises no event.
TEST(AccessibleChanges, EachChangeOfTheTreeRaisesItsEvent) {
  struct Case {
    const char* what;
    void (*change)(FakeSource&);
    std::vector<Change> events;
  } cases[] = {
      {"nothing", [](FakeSource&) {}, {}},
      {"name", [](FakeSource& s) { s.name = "CPU: 07 %"; }, {{Event::kNameChange, 0}}},
      {"value", [](FakeSource& s) { s.value = "High"; }, {{Event::kValueChange, 0}}},
      {"checked", [](FakeSource& s) { s.self |= st::kChecked; }, {{Event::kStateChange, 0}}},
      {"click on row 3",
       [](FakeSource& s) {
         // Two rows change here, but row 3 is now the only one selected, so a single kSelection
         // replaces a remove for row 1 and an add for row 3.
         s.children[0] = 0;
         s.children[2] = st::kSelected;
       },
       {{Event::kSelection, 3}}},
      {"ctrl+click adds row 2",
       [](FakeSource& s) { s.children[1] = st::kSelected; },
       {{Event::kSelectionAdd, 2}}},
      {"ctrl+click removes row 1",
       [](FakeSource& s) { s.children[0] = 0; },
       {{Event::kSelectionRemove, 1}}},
      {"a toolbar button goes down",
       [](FakeSource& s) { s.children[3] = st::kChecked | st::kPressed; },
       {{Event::kStateChange, 4}}},
      {"row 4 scrolls off screen", [](FakeSource& s) { s.children[3] = st::kOffscreen; }, {}},
      {"focus moves to row 2", [](FakeSource& s) { s.focus = 2; }, {{Event::kFocus, 2}}},
      {"the focused row is renamed",
       [](FakeSource& s) { s.names[0] = "b.exe"; },
       {{Event::kNameChange, 1}}},
      {"a row came",
       [](FakeSource& s) {
         // A different number of children gives one kReorder on the control, with no event for the
         // new row. Both vectors grow together to keep the indexes in step.
         s.children.push_back(0);
         s.names.push_back("c.exe");
       },
       {{Event::kReorder, 0}}},
  };
  for (const Case& c : cases) {
    FakeSource s;
    s.children = {st::kSelected, 0, 0, 0};
    s.names = {"a.exe", "x", "y", "z"};
    s.focus = 1;
    const access::Snapshot before = access::TakeSnapshot(s);
    c.change(s);
    EXPECT_EQ(access::Changes(before, access::TakeSnapshot(s)), c.events) << c.what;
  }
}

TEST(AccessibleChanges, FirstLookAndManyRowsAtOnce) {
  FakeSource s;
  s.children.assign(30, 0);
  s.names.assign(30, "r");
  // An empty snapshot means nothing was looked at before, so the 30 rows are not reported as new.
  EXPECT_TRUE(access::Changes(access::Snapshot{}, access::TakeSnapshot(s)).empty());
  const access::Snapshot before = access::TakeSnapshot(s);
  // Thirty rows change at once, and one event on the whole list stands in for thirty kSelectionAdd
  // events.
  for (auto& c : s.children) c = st::kSelected;  // Ctrl+A
  EXPECT_EQ(access::Changes(before, access::TakeSnapshot(s)),
            (std::vector<Change>{{Event::kSelectionWithin, 0}}));
}

// The action names what a click would do next, so it cannot be read from the checked state alone:
// value 2 counts as checked and still offers the check action. A disabled box shows no check mark
// even when it was given the value 1.
TEST(AccessibleToggles, CheckBoxStatesAndActionFollowItsValue) {
  struct Case {
    int value;
    bool enabled;
    access::States states;
    const char* action;
  } cases[] = {
      {0, true, st::kFocusable, access::action::kCheck},
      {1, true, st::kFocusable | st::kChecked, access::action::kUncheck},
      // 2 paints green without the mark; a click makes it 1.
      {2, true, st::kFocusable | st::kChecked, access::action::kCheck},
      {1, false, st::kFocusable | st::kUnavailable, access::action::kCheck},
  };
  for (const Case& c : cases) {
    GradColorChkModel m;
    m.SetCaption("3");
    m.SetValue(c.value);
    m.SetEnabled(c.enabled);
    // The name passed in wins over the caption, here "CPU 3" over the bare "3". With an empty name
    // the caption is used, as the check on "Start with Windows" below shows.
    const access::Item i = m.Accessible("CPU 3");
    EXPECT_EQ(i.role, access::Role::kCheckButton);
    EXPECT_EQ(i.name, "CPU 3");
    EXPECT_EQ(i.states, c.states) << c.value << c.enabled;
    EXPECT_EQ(i.default_action, c.action) << c.value << c.enabled;
  }
  GradColorChkModel m;
  m.SetCaption("Start with Windows");
  EXPECT_EQ(m.Accessible("").name, "Start with Windows");
  EXPECT_TRUE(m.KeyToggle().click);
  EXPECT_EQ(m.value(), 1);
  m.SetEnabled(false);
  EXPECT_FALSE(m.KeyToggle().click);
  // The toggle before had made it 1; once the box is disabled it reads 0, and the refused key does
  // not set it again.
  EXPECT_EQ(m.value(), 0);
}

TEST(AccessibleToggles, ToolbarButtonsPressLikeAClick) {
  ToolBarModel tb;
  tb.SetImage(1);
  // Button 0 is there from the start, so this adds button 1. SetCheckBox then applies to the
  // button added last, which is why it has to follow AddButton. Index 2 does not exist and its
  // naming is refused.
  tb.AddButton();
  tb.SetCheckBox(true);  // button 1, like "Auto Set"
  ASSERT_TRUE(tb.SetButtonName(1, "Auto Set"));
  EXPECT_FALSE(tb.SetButtonName(2, "none"));
  const access::Item up = tb.ButtonAccessible(1, 200, 35);
  EXPECT_EQ(up.role, access::Role::kPushButton);
  EXPECT_EQ(up.name, "Auto Set");
  EXPECT_EQ(up.default_action, "Press");
  EXPECT_EQ(up.states, 0u);
  EXPECT_EQ(up.location, (access::Box{38, 3, 29, 29}));

  // A check button stays down after a press and comes up with the next one, so the two presses in
  // this test bring its states back to 0.
  const ToolEffects pressed = tb.Press(1);
  EXPECT_TRUE(pressed.click);
  EXPECT_EQ(pressed.index, 1);
  EXPECT_TRUE(tb.IsChecked(1));
  EXPECT_EQ(tb.ButtonAccessible(1, 200, 35).states, st::kChecked | st::kPressed);
  tb.Press(1);
  EXPECT_EQ(tb.ButtonAccessible(1, 200, 35).states, 0u);

  // A plain button never stays down; a disabled one does nothing.
  EXPECT_TRUE(tb.Press(0).click);
  EXPECT_EQ(tb.ButtonAccessible(0, 200, 35).states, 0u);
  tb.EnableButton(1, false);
  EXPECT_FALSE(tb.Press(1).click);
  EXPECT_FALSE(tb.IsChecked(1));
  EXPECT_EQ(tb.ButtonAccessible(1, 200, 35).states, st::kUnavailable);
}

TEST(AccessibleToggles, ButtonsComboAndMeter) {
  XPbutnModel b;
  b.SetCaption("Apply");
  EXPECT_EQ(b.Accessible("").name, "Apply");
  EXPECT_TRUE(b.KeyClick().click);
  b.SetEnabled(false);
  EXPECT_FALSE(b.KeyClick().click);
  EXPECT_EQ(b.Accessible("").states, st::kFocusable | st::kUnavailable);

  // The name is the text as given, while the value is made from the number: 5 gives "5%", without
  // the leading zero of the text.
  const access::Item meter = MeterAccessible("CPU: 05 %", 5);
  EXPECT_EQ(meter.role, access::Role::kProgressBar);
  EXPECT_EQ(meter.name, "CPU: 05 %");
  EXPECT_EQ(meter.value, "5%");
}

TEST(AccessibleCombo, KeysPickAndOpenAsTheMouseDoes) {
  FlatTinyComboModel m;
  m.SetRowHeight(13);
  for (const char* t : {"Default", "Real", "High"}) m.AddItem(t);
  m.SelectItem(0);
  m.SetClientSize(80, m.closed_height());
  EXPECT_EQ(m.Accessible("Priority").value, "Default");
  EXPECT_EQ(m.Accessible("Priority").states, st::kFocusable | st::kCollapsed);

  // The view performs the redraw, which makes the row the selection.
  auto key = [&m](int vk, bool alt) {
    // Key only returns what should happen. Without this redraw step the selection would not move,
    // and the next key would start from the old row.
    const ComboEffects e = m.Key(vk, alt);
    if (e.redraw) m.SelectionRedraw(e.redraw_row, e.redraw_sets_selected);
    return e;
  };
  // While the list is closed, an arrow key picks the next row at once and reports a click, from
  // row 0 to row 1.
  ComboEffects e = key(vk::kDown, false);
  EXPECT_TRUE(e.click);
  EXPECT_EQ(e.click_index, 1);
  EXPECT_EQ(m.Accessible("Priority").value, "Real");
  EXPECT_TRUE(key(vk::kHome, false).click);
  EXPECT_FALSE(key(vk::kUp, false).click);  // already the first

  e = key(vk::kDown, true);  // Alt+Down opens
  // The three items ask for four rows. The model does not open by itself: the test plays the view,
  // sets the new height and then calls Opened, and only after that the state is expanded.
  EXPECT_EQ(e.resize_rows, 4);
  m.SetClientSize(80, m.HeightForRows(4));
  m.Opened();
  EXPECT_EQ(m.Accessible("Priority").states, st::kFocusable | st::kExpanded);
  key(vk::kDown, false);
  key(vk::kDown, false);
  EXPECT_EQ(m.Accessible("Priority").value, "Default");  // the highlight moved, not the choice
  // The highlight went from row 0 to 1 to 2, and Return makes row 2 the choice with a single click
  // event.
  e = key(vk::kReturn, false);
  EXPECT_TRUE(e.click);
  EXPECT_EQ(e.click_index, 2);
  EXPECT_TRUE(e.show_selected);
  EXPECT_TRUE(m.Key(vk::kEscape, false).show_selected);
}

// ---- the list ----------------------------------------------------------

class ListAccessibleTest : public ::testing::Test {
 protected:
  // The height of 88 is a header of 20 and four rows of 17, the last of which is taken by the
  // horizontal bar. Canvas, host, shared state and identity are set before the properties are
  // loaded, and the rows come last.
  void SetUp() override {
    // Three whole rows under the header, above the horizontal bar.
    canvas.SetSize(400, 20 + 17 * 4);
    ctl.SetCanvas(&canvas);
    ctl.SetHost(&host);
    ctl.SetShared(&shared);
    ctl.SetIdentity(list::ListInstance::kProcessList);
    ctl.LoadProperties(list::ListDesign(list::ListInstance::kProcessList));
    ctl.Resize(400, 20 + 17 * 4);
    ctl.on_click = [this](int32_t& b) { events.push_back("Click(" + std::to_string(b) + ")"); };
    ctl.on_dbl_click = [this](int32_t& b) {
      events.push_back("DblClick(" + std::to_string(b) + ")");
    };
    for (int i = 0; i < 6; ++i) {
      // The tabs separate the columns, and row i gets the process number 100 + i. The last field
      // goes to the hidden column.
      ctl.model().AddItem("p" + std::to_string(i) + ".exe\t0-3\tHigh\t" + std::to_string(100 + i) +
                          "\t5\t1,200\t0");
    }
  }
  std::vector<int> Selected() const { return morv::testing::SelectedRows(ctl.model()); }

  list::FakeListCanvas canvas;
  list::FakeListHost host;
  list::ListShared shared;
  list::ListControl ctl;
  // Members are built in the order they are declared, so this has to stay below ctl, which it
  // refers to.
  list::ListAccessible acc{ctl};
  std::vector<std::string> events;
};

TEST_F(ListAccessibleTest, ListAndRows) {
  const access::Item list = acc.Describe(0);
  EXPECT_EQ(list.role, access::Role::kList);
  EXPECT_EQ(list.name, "File");
  EXPECT_EQ(acc.ChildCount(), 6);
  const access::Item row = acc.Describe(2);
  EXPECT_EQ(row.role, access::Role::kListItem);
  // The hidden data column (the icon) is not read.
  EXPECT_EQ(row.name, "p1.exe, Affinity 0-3, Priority High, PID 101, CPU % 5, Mem(KB) 1,200");
  // Part 2 is the row with index 1, so its top is the header's 20 plus one row of 17.
  EXPECT_EQ(row.location, (access::Box{0, 20 + 17, ctl.ListRect().r, 17}));
  EXPECT_EQ(row.default_action, "Double Click");
  EXPECT_EQ(row.states, st::kSelectable | st::kFocusable);
  ASSERT_EQ(ctl.VisibleRows(), 3);
  // Rows 0 to 2 fit, so part 3 is the last one on screen and part 4 the first one off it.
  EXPECT_EQ(acc.StatesOf(3) & st::kOffscreen, 0u);
  EXPECT_EQ(acc.StatesOf(4) & st::kOffscreen, st::kOffscreen);
  // The point is at y = 20 + 34 + 3 = 57, inside the third row, which runs from 54 to 70.
  EXPECT_EQ(acc.ChildAt(50, 20 + 17 * 2 + 3), 3);
  EXPECT_EQ(acc.ChildAt(50, 5), 0);  // the header
}

TEST_F(ListAccessibleTest, KeyboardMovesFocusAndSelection) {
  EXPECT_EQ(acc.FocusChild(), 0);  // not focused
  ctl.OnFocusGained();
  EXPECT_EQ(acc.FocusChild(), 1);
  ctl.OnKeyDown(vk::kDown);
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  EXPECT_EQ(acc.FocusChild(), 2);
  EXPECT_EQ(acc.StatesOf(2), st::kSelectable | st::kFocusable | st::kSelected | st::kFocused);
  // Shift keeps row 1 as the fixed end, and each Down moves the other end on, to 2 and then 3.
  ctl.OnKeyDown(vk::kShift);
  ctl.OnKeyDown(vk::kDown);
  ctl.OnKeyDown(vk::kDown);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
  ctl.OnKeyUp(vk::kShift);
  ctl.OnKeyDown(vk::kEnd);  // scrolls the last row into view
  EXPECT_EQ(Selected(), (std::vector<int>{5}));
  // With six rows and three visible, the top index becomes 3, the lowest that shows the last row.
  EXPECT_EQ(ctl.model().TopIndex(), 6 - ctl.VisibleRows());
  ctl.OnKeyDown(vk::kControl);
  ctl.OnKeyDown(vk::kHome);  // Ctrl: the focus moves alone
  EXPECT_EQ(Selected(), (std::vector<int>{5}));
  EXPECT_EQ(acc.FocusChild(), 1);
  ctl.OnKeyDown(vk::kSpace);  // Ctrl+Space adds it
  EXPECT_EQ(Selected(), (std::vector<int>{0, 5}));
  ctl.OnKeyUp(vk::kControl);
  ctl.OnKeyDown(vk::kReturn);
  // The five clicks come from the three Down keys, End and Ctrl+Space. Ctrl+Home changes no
  // selection and raises none; Return adds the double click.
  EXPECT_EQ(events, (std::vector<std::string>{"Click(1)", "Click(1)", "Click(1)", "Click(1)",
                                              "Click(1)", "DblClick(1)"}));
  ctl.OnFocusLost();
  EXPECT_EQ(acc.FocusChild(), 0);
}

TEST_F(ListAccessibleTest, ScreenReaderSelectsAndActs) {
  EXPECT_TRUE(acc.Select(3, access::select::kTakeFocus | access::select::kTakeSelection));
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(ctl.CaretRow(), 2);
  // Parts 3 and 5 are rows 2 and 4: the add gives {2, 4}, and the removal below leaves {4}.
  EXPECT_TRUE(acc.Select(5, access::select::kAddSelection));
  EXPECT_TRUE(acc.Select(3, access::select::kRemoveSelection));
  EXPECT_EQ(Selected(), (std::vector<int>{4}));
  // There are six rows, so part 7 is refused.
  EXPECT_FALSE(acc.Select(7, access::select::kTakeSelection));
  events.clear();
  // The action first selects the row like a click and then raises the double click, so handlers
  // that look at the selection find row 0. The list itself, part 0, has no action.
  EXPECT_TRUE(acc.DoDefaultAction(1));
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  EXPECT_EQ(events, (std::vector<std::string>{"Click(1)", "DblClick(1)"}));
  EXPECT_FALSE(acc.DoDefaultAction(0));
}

}  // namespace
}  // namespace morv::controls
