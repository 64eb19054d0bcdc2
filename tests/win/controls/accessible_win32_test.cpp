// The controls as a screen reader reads them: each real control's tree
// through AccessibleObjectFromWindow (roles, names, values, states,
// children, default actions), the change events it raises, the keys that
// work it, and a client that outlives its control.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/artwork_ids.h"
#include "common/com_ptr_win32.h"
#include "controls/flat_combo_win32.h"
#include "controls/list/list_control_win32.h"
#include "controls/panel_win32.h"
#include "controls/small_controls_win32.h"
#include "controls/toolbar_win32.h"
#include "controls/xpbutn_win32.h"
#include "accessible_reader_win32.h"
#include "fake_list_host.h"
#include "fixture_process_win32.h"
#include "services/balloon_win32.h"
#include "test_window_win32.h"

namespace morv::controls {
namespace {

using morv::testing::Child;
using morv::testing::PumpMessages;
using morv::testing::PumpUntil;
using morv::testing::Reader;
using morv::testing::SendMouse;
using morv::testing::TestHostWindow;
using win32::ComPtr;

// The change events raised by this thread's windows, as "event child".
class EventLog {
 public:
  // The hook takes the whole range of events between the two ids, which includes selection, state
  // and name changes. Out-of-context events arrive through this thread's message loop, so none is
  // recorded until the test pumps messages.
  EventLog() {
    self_ = this;
    hook_ = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                              &EventLog::Proc, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  ~EventLog() {
    if (hook_ != nullptr) ::UnhookWinEvent(hook_);
    self_ = nullptr;
  }
  // Pumps messages while it waits, as the hook needs. Recorded events stay in seen_, so one from
  // an earlier step also counts; call Clear() before an action whose event may already be there.
  bool Saw(HWND hwnd, DWORD event, LONG child) {
    return PumpUntil(
        [&] {
          for (const Seen& s : seen_) {
            if (s.hwnd == hwnd && s.event == event && s.child == child) return true;
          }
          return false;
        },
        2000);
  }
  void Clear() { seen_.clear(); }

 private:
  struct Seen {
    HWND hwnd;
    DWORD event;
    LONG child;
  };
  static void CALLBACK Proc(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                            DWORD) {
    // Events for other objects, such as the caret or the window itself, are dropped, so child is
    // an id within the client object.
    if (self_ != nullptr && object == OBJID_CLIENT) self_->seen_.push_back({hwnd, event, child});
  }
  // The hook callback gets no context argument and finds its log here, so only one EventLog may be
  // alive at a time.
  static EventLog* self_;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<Seen> seen_;
};
EventLog* EventLog::self_ = nullptr;

class AccessibleWin32Test : public ::testing::Test {
 protected:
  // Declared before host, so it is constructed first and destroyed last. Readers are locals of the
  // test bodies and release their objects before either goes.
  win32::ComApartment com;
  TestHostWindow host{840, 300};
};

// The steps build on each other: the click leaves row 2 selected and focused, and the Up key then
// moves from there to row 1.
TEST_F(AccessibleWin32Test, ListIsAListOfNamedRows) {
  list::ListShared shared;
  list::FakeHookErrors errors;
  list::UcList1 procs(list::ListInstance::kProcessList, &shared, errors);
  ASSERT_TRUE(procs.Create(host.hwnd(), 0, 0, 500, 200,
                           list::ListDesign(list::ListInstance::kProcessList)));
  std::vector<std::string> clicks;
  procs.control().on_click = [&](int32_t& b) { clicks.push_back("Click" + std::to_string(b)); };
  // Seven tab-separated cells. The first six appear in the accessible name expected below; the
  // last does not.
  procs.model().AddItem("notepad.exe\t0-3\tHigh\t1234\t0\t2,048\t0");
  procs.model().AddItem("calc.exe\t0\tNormal\t88\t3\t512\t0");
  PumpMessages();

  Reader r(procs.hwnd());
  EXPECT_EQ(r.Role(), ROLE_SYSTEM_LIST);
  EXPECT_EQ(r.Name(), "File");
  ASSERT_EQ(r.Children(), 2);
  EXPECT_EQ(r.Role(1), ROLE_SYSTEM_LISTITEM);
  EXPECT_EQ(r.Name(1),
            "notepad.exe, Affinity 0-3, Priority High, PID 1234, CPU % 0, Mem(KB) 2,048");
  // rfind with position 0 is a prefix test: the name must begin with this text.
  EXPECT_EQ(r.Name(2).rfind("calc.exe, ", 0), 0u);
  // Both bits are masked, so equality asks that the row be selectable and not yet selected.
  EXPECT_EQ(r.State(2) & (STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED),
            STATE_SYSTEM_SELECTABLE);

  // Row 2's place: under the header, 17 pixels high, on screen.
  LONG x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(r.acc->accLocation(&x, &y, &w, &h, Child(2)), S_OK);
  POINT origin{0, 0};
  ::ClientToScreen(procs.hwnd(), &origin);
  // Child ids count from 1, so one 17-pixel row lies between the 20-pixel header and row 2, whose
  // top is at 37 in client pixels.
  EXPECT_EQ(y, origin.y + 20 + 17);
  EXPECT_EQ(h, 17);
  VARIANT hit;
  ASSERT_EQ(r.acc->accHitTest(x + 5, y + 5, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, 2);

  // A click selects row 2: its state and the selection event follow. The
  // list reads the pointer from the system cursor.
  EventLog events;
  // 20 + 17 + 8 = 45, inside row 2, which covers 37 to 53.
  POINT at{150, 20 + 17 + 8};
  ::ClientToScreen(procs.hwnd(), &at);
  ::SetCursorPos(at.x, at.y);
  SendMouse(procs.hwnd(), WM_LBUTTONDOWN, 150, 20 + 17 + 8, MK_LBUTTON);
  SendMouse(procs.hwnd(), WM_LBUTTONUP, 150, 20 + 17 + 8);
  EXPECT_TRUE(events.Saw(procs.hwnd(), EVENT_OBJECT_SELECTION, 2));
  EXPECT_NE(r.State(2) & STATE_SYSTEM_SELECTED, 0);
  VARIANT sel;
  ASSERT_EQ(r.acc->get_accSelection(&sel), S_OK);
  EXPECT_EQ(sel.lVal, 2);

  // The keyboard: the list has the focus (the press gave it); Up moves the
  // focus row and the selection to row 1.
  ASSERT_EQ(::GetFocus(), procs.hwnd());
  EXPECT_NE(r.State(2) & STATE_SYSTEM_FOCUSED, 0);
  events.Clear();
  clicks.clear();
  ::SendMessageA(procs.hwnd(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_TRUE(events.Saw(procs.hwnd(), EVENT_OBJECT_FOCUS, 1));
  EXPECT_NE(r.State(1) & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED), 0);
  EXPECT_EQ(r.State(2) & STATE_SYSTEM_SELECTED, 0);
  // Moving by key reports the new row through on_click just as the mouse does; the mouse's own
  // entry was cleared above.
  EXPECT_EQ(clicks, std::vector<std::string>{"Click1"});

  // A row's name follows its cells.
  events.Clear();
  // The model counts rows and columns from 0: row 0 is accessible child 1, and column 2 holds the
  // priority.
  procs.model().SetList(0, 2, "Low");
  EXPECT_TRUE(events.Saw(procs.hwnd(), EVENT_OBJECT_NAMECHANGE, 1));
  EXPECT_NE(r.Name(1).find("Priority Low"), std::string::npos);
}

// The order decides the button numbers: File Filter at index 1 and Auto Set at index 6 are the
// buttons the test names.
std::array<int, 12> MainPictures() {
  return {art::kTbApply,     art::kTbFileFilter, art::kTbOptions, art::kTbBrowse,
          art::kTbRemoveFav, art::kTbSetFavsNow, art::kTbAutoSet, art::kTbEnforce,
          art::kTbProfiles,  art::kTbCompanion,  art::kTbHelp,    art::kTbOnTop};
}

// ToolBar counts its buttons from 0 and the accessible children count from 1, so button 6 is child
// 7 and the disabled button 4 is child 5.
TEST_F(AccessibleWin32Test, ToolbarButtonsArePushButtonsThatPress) {
  services::ProgramBalloonRemover balloons;
  ToolBar tb(balloons);
  ASSERT_TRUE(tb.Create(host.hwnd(), 0, 0, 420, 35));
  tb.LoadProperties(ToolBar1Design(MainPictures()));
  tb.SetAccessibleName("Main toolbar");
  tb.SetButtonName(1, "File Filter");
  tb.SetButtonName(6, "Auto Set");
  tb.EnableButton(4, false);
  std::vector<int> clicks;
  tb.on_click = [&](int k) { clicks.push_back(k); };
  PumpMessages();

  Reader r(tb.hwnd());
  EXPECT_EQ(r.Role(), ROLE_SYSTEM_TOOLBAR);
  EXPECT_EQ(r.Name(), "Main toolbar");
  ASSERT_EQ(r.Children(), 12);
  EXPECT_EQ(r.Role(7), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(r.Name(7), "Auto Set");
  EXPECT_EQ(r.Action(7), "Press");
  EXPECT_EQ(r.State(7) & STATE_SYSTEM_CHECKED, 0);
  EXPECT_NE(r.State(5) & STATE_SYSTEM_UNAVAILABLE, 0);

  // The default action presses it, as a click does: the check button goes
  // down and the host hears the click.
  EventLog events;
  ASSERT_EQ(r.Act(7), S_OK);
  // The press may come after Act has returned, so the test pumps until the host's callback has
  // run.
  EXPECT_TRUE(PumpUntil([&] { return !clicks.empty(); }, 2000));
  EXPECT_EQ(clicks, std::vector<int>{6});
  EXPECT_TRUE(tb.IsChecked(6));
  EXPECT_NE(r.State(7) & STATE_SYSTEM_CHECKED, 0);
  EXPECT_TRUE(events.Saw(tb.hwnd(), EVENT_OBJECT_STATECHANGE, 7));
  // A disabled button must refuse the action with an error, not accept it and do nothing.
  EXPECT_EQ(r.Act(5), static_cast<HRESULT>(DISP_E_MEMBERNOTFOUND));  // disabled

  // Each button window answers for its button too.
  Reader b(tb.button_hwnd(1));
  EXPECT_EQ(b.Role(), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(b.Name(), "File Filter");
  // SetButtonName has to reach the window text as well as the accessible object.
  char text[64] = {};
  ::GetWindowTextA(tb.button_hwnd(1), text, sizeof text);
  EXPECT_STREQ(text, "File Filter");
}

TEST_F(AccessibleWin32Test, CheckBoxStateFollowsClicksAndSpace) {
  GradColorChk box;
  ASSERT_TRUE(box.Create(host.hwnd(), 10, 10));
  box.SetCaption("3");
  // The accessible name takes the place of the caption, which alone would be read as a bare "3".
  box.SetAccessibleName("CPU 3");
  int clicks = 0;
  box.on_click = [&] { ++clicks; };
  PumpMessages();

  Reader r(box.hwnd());
  EXPECT_EQ(r.Role(), ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(r.Name(), "CPU 3");
  EXPECT_EQ(r.State() & STATE_SYSTEM_CHECKED, 0);
  // The action names what it would do next, so it turns to "Uncheck" once the box is checked.
  EXPECT_EQ(r.Action(), "Check");

  EventLog events;
  // The button-up message alone toggles the box; no button-down is sent first.
  SendMouse(box.hwnd(), WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(r.State() & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(r.Action(), "Uncheck");
  EXPECT_TRUE(events.Saw(box.hwnd(), EVENT_OBJECT_STATECHANGE, CHILDID_SELF));

  // Space on the focused box toggles it back; so does the default action.
  ::SetFocus(box.hwnd());
  EXPECT_NE(r.State() & STATE_SYSTEM_FOCUSED, 0);
  ::SendMessageA(box.hwnd(), WM_KEYDOWN, VK_SPACE, 0);
  ::SendMessageA(box.hwnd(), WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(box.Value(), 0);
  // One more click for the key-down and key-up together: a box that acted on both would end at 3.
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(r.Act(), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return box.Value() == 1; }, 2000));

  box.SetEnabled(false);
  EXPECT_NE(r.State() & STATE_SYSTEM_UNAVAILABLE, 0);
  // The box had the value 1 just before, yet once disabled it must no longer be reported as
  // checked.
  EXPECT_EQ(r.State() & STATE_SYSTEM_CHECKED, 0);
}

// The button, the combo and the meter are created with the page as their parent, so the same
// controls are read twice: each through its own window, then as children of the panel.
TEST_F(AccessibleWin32Test, ButtonsComboMeterAndPanel) {
  Panel page;
  ASSERT_TRUE(page.Create(host.hwnd(), 0, 0, 400, 200));
  page.SetAccessibleName("General");
  page.AddLabel(10, 150, "Priority of new programs");
  XPbutn apply;
  ASSERT_TRUE(apply.Create(page.hwnd(), 10, 10, 80, 21, "Apply"));
  int pressed = 0;
  apply.on_click = [&] { ++pressed; };
  FlatTinyCombo combo;
  ASSERT_TRUE(combo.Create(page.hwnd(), 10, 40, 90));
  for (const char* t : {"Default", "High", "Normal"}) combo.AddItem(t);
  // Items count from 0, so this is "Normal"; the Up key later moves to item 1, "High".
  combo.SelectItem(2);
  combo.ShowSelected();
  combo.SetAccessibleName("Priority");
  ProgressBar meter;
  ASSERT_TRUE(meter.Create(page.hwnd(), 10, 80, 100, 16));
  meter.SetCaption("CPU: ");
  meter.SetValue(5);
  PumpMessages();

  Reader b(apply.hwnd());
  EXPECT_EQ(b.Role(), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(b.Name(), "Apply");
  EXPECT_EQ(b.Action(), "Press");
  ::SetFocus(apply.hwnd());
  ::SendMessageA(apply.hwnd(), WM_KEYUP, VK_SPACE, 0);
  // The key-up alone presses the button; no key-down was sent.
  EXPECT_EQ(pressed, 1);
  apply.SetEnabled(false);
  EXPECT_NE(b.State() & STATE_SYSTEM_UNAVAILABLE, 0);
  EXPECT_EQ(b.Act(), static_cast<HRESULT>(DISP_E_MEMBERNOTFOUND));

  Reader c(combo.hwnd());
  EXPECT_EQ(c.Role(), ROLE_SYSTEM_COMBOBOX);
  EXPECT_EQ(c.Name(), "Priority");
  EXPECT_EQ(c.Value(), "Normal");
  EXPECT_NE(c.State() & STATE_SYSTEM_COLLAPSED, 0);
  ASSERT_EQ(c.Act(), S_OK);  // opens
  // Opening through the default action may take a trip through the message loop, so it is waited
  // for. Escape and Up are sent with SendMessage, so their effects can be read at once.
  EXPECT_TRUE(PumpUntil([&] { return (c.State() & STATE_SYSTEM_EXPANDED) != 0; }, 2000));
  ::SendMessageA(combo.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_NE(c.State() & STATE_SYSTEM_COLLAPSED, 0);
  ::SendMessageA(combo.hwnd(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(c.Value(), "High");

  Reader m(meter.hwnd());
  EXPECT_EQ(m.Role(), ROLE_SYSTEM_PROGRESSBAR);
  // The percentage is padded to two digits, so 5 is read as 05.
  EXPECT_EQ(m.Name(), "CPU: 05 %");
  // Created only now, so that the name change from SetValue(5) cannot satisfy the check.
  EventLog events;
  meter.SetValue(42);
  EXPECT_TRUE(events.Saw(meter.hwnd(), EVENT_OBJECT_NAMECHANGE, CHILDID_SELF));
  EXPECT_EQ(m.Name(), "CPU: 42 %");

  // The page: its label, then its three controls.
  Reader p(page.hwnd());
  EXPECT_EQ(p.Role(), ROLE_SYSTEM_PANE);
  EXPECT_EQ(p.Name(), "General");
  // One label and three control windows.
  EXPECT_EQ(p.Children(), 4);
  EXPECT_EQ(p.Role(1), ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(p.Name(1), "Priority of new programs");
  // Child 2 is a control with a window of its own, so the page must hand out an object for it,
  // while the label is read by its id from the page itself.
  ComPtr<IDispatch> second;
  EXPECT_EQ(p.acc->get_accChild(Child(2), second.Put()), S_OK);
  EXPECT_TRUE(second);
}

TEST_F(AccessibleWin32Test, AClientOutlivingItsControlIsToldItIsGone) {
  // Held by pointer so that the control can be destroyed while the Reader still holds a reference
  // to its accessible object.
  auto box = std::make_unique<GradColorChk>();
  ASSERT_TRUE(box->Create(host.hwnd(), 10, 10));
  box->SetCaption("Start with Windows");
  PumpMessages();
  Reader r(box->hwnd());
  EXPECT_EQ(r.Name(), "Start with Windows");
  box.reset();
  BSTR name = nullptr;
  // The object must answer by itself here, without reaching into the destroyed control, and leave
  // the name null.
  EXPECT_EQ(r.acc->get_accName(Child(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(name, nullptr);
  // 0 and not -1: Children() starts at -1, so the object must have stored a count even though its
  // control is gone.
  EXPECT_EQ(r.Children(), 0);
  EXPECT_EQ(r.acc->accDoDefaultAction(Child(CHILDID_SELF)), CO_E_OBJNOTCONNECTED);
  PumpMessages();  // nothing posted reaches a dead control
}

BOOL CALLBACK CollectWindow(HWND h, LPARAM out) {
  reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
  // TRUE keeps the enumeration going.
  return TRUE;
}

// The controls in a window of another process, read and worked from here
// as a screen reader does.
TEST_F(AccessibleWin32Test, AnotherProcessReadsAndWorksTheControls) {
  // Everything below acts on windows of another process, which handles input in its own time, so
  // changes are polled for with longer limits than in the tests above.
  morv::testing::FixtureProcess fixture(morv::testing::ExeDir() + "morv_controls_fixture.exe", "");
  ASSERT_TRUE(fixture.Started());
  HWND top = nullptr;
  // A started process need not have its window yet, so the window is looked for until it appears.
  ASSERT_TRUE(PumpUntil(
      [&] { return (top = ::FindWindowA("MorvControlsFixture", nullptr)) != nullptr; }, 10000));
  // Finds the first direct child of the given class. top is captured by value, so this must come
  // after the search above.
  auto child = [top](const char* cls) { return ::FindWindowExA(top, nullptr, cls, nullptr); };
  HWND list_window = child("UcList1");
  HWND toolbar = child("MorvToolBar");
  HWND box = child("MorvGradColorChk");
  ASSERT_NE(list_window, nullptr);
  ASSERT_NE(toolbar, nullptr);
  ASSERT_NE(box, nullptr);

  Reader l(list_window);
  EXPECT_EQ(l.Role(), ROLE_SYSTEM_LIST);
  ASSERT_EQ(l.Children(), 2);
  EXPECT_EQ(l.Role(1), ROLE_SYSTEM_LISTITEM);
  EXPECT_EQ(l.Name(1).rfind("notepad.exe, Affinity 0-3, Priority High, PID 1234", 0), 0u);

  Reader t(toolbar);
  EXPECT_EQ(t.Role(), ROLE_SYSTEM_TOOLBAR);
  EXPECT_EQ(t.Role(7), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(t.Name(7), "Auto Set");
  EXPECT_EQ(t.Action(7), "Press");
  EXPECT_EQ(t.State(7) & STATE_SYSTEM_CHECKED, 0);
  ASSERT_EQ(t.Act(7), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return (t.State(7) & STATE_SYSTEM_CHECKED) != 0; }, 5000));

  Reader c(box);
  EXPECT_EQ(c.Role(), ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(c.Name(), "CPU 3");
  EXPECT_EQ(c.State() & STATE_SYSTEM_CHECKED, 0);
  ::PostMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // The click was posted and not sent, so the box may still be unchecked when PostMessage returns.
  EXPECT_TRUE(PumpUntil([&] { return (c.State() & STATE_SYSTEM_CHECKED) != 0; }, 5000));

  // No window of it is a nameless "client".
  std::vector<HWND> windows;
  ::EnumChildWindows(top, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
  // EnumChildWindows also visits the children of children. The minimum keeps the loop below from
  // passing because it found next to nothing.
  EXPECT_GE(windows.size(), 15u);
  for (HWND h : windows) {
    // Hidden windows are not held to the rule.
    if (!::IsWindowVisible(h)) continue;
    Reader any(h);
    // Fails only when both hold: a window may lack a name if its role says more than "client".
    EXPECT_FALSE(any.Role() == ROLE_SYSTEM_CLIENT && any.Name().empty()) << h;
  }
  ::PostMessageA(top, WM_CLOSE, 0, 0);
  // The fixture has to end on its own after WM_CLOSE, having been read and worked from outside.
  EXPECT_TRUE(fixture.WaitForExit(5000));
}

}  // namespace
}  // namespace morv::controls
