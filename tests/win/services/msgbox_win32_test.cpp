// The message box shown for real from a test window: modal, centred on its
// owner and pulled into the work area, topmost, TrayBusy while open, its
// picture and gradient read back, answered by posted clicks and keys.
#include "services/msgbox_win32.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/com_ptr_win32.h"
#include "services/service_options.h"
#include "services/timers_win32.h"
#include "services/tray_busy.h"
#include "services_test_util_win32.h"

namespace morv::services {
namespace {

using testing::CallSoon;
using testing::SaveScreenRect;
using testing::TestPopup;

// What a look at the open box found.
struct Seen {
  bool open = false;
  bool visible = false;
  bool topmost = false;
  bool owner_enabled = true;
  bool tray_busy = false;
  bool hotkey_sees_box = false;
  bool yes_visible = false;
  std::string class_name, title, ok_no_text;
  RECT window{}, client{}, yes{}, ok_no{};
  uint32_t top = 0, bottom = 0, picture_corner = 0, bubble = 0, letter_at_i_dot = 0;
  bool label_has_dark_text = false;
};

Seen Look(HWND owner, const std::string& shot) {
  Seen s;
  const OpenMsgBox b = CurrentMsgBox();
  s.open = b.box != nullptr;
  if (!s.open) return s;
  s.visible = ::IsWindowVisible(b.box) != FALSE;
  s.topmost = (::GetWindowLongA(b.box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  s.owner_enabled = ::IsWindowEnabled(owner) != FALSE;
  s.tray_busy = TrayBusy();
  s.hotkey_sees_box = Win32HotkeyEnvironment().WindowTitled("Morvane - Info");
  s.yes_visible = ::IsWindowVisible(b.yes) != FALSE;
  char buf[256] = {};
  ::GetClassNameA(b.box, buf, sizeof buf);
  s.class_name = buf;
  ::GetWindowTextA(b.box, buf, sizeof buf);
  s.title = buf;
  ::GetWindowRect(b.box, &s.window);
  ::GetClientRect(b.box, &s.client);
  auto child_rect = [&](HWND c) {
    RECT r{};
    ::GetWindowRect(c, &r);
    ::MapWindowPoints(nullptr, b.box, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  s.yes = child_rect(b.yes);
  s.ok_no = child_rect(b.ok_no);
  s.top = MsgBoxPixel(200, 0);
  s.bottom = MsgBoxPixel(200, 145);
  s.picture_corner = MsgBoxPixel(6, 6);            // see-through corner of the picture
  s.bubble = MsgBoxPixel(6 + 12, 6 + 2);           // white top of the bubble
  s.letter_at_i_dot = MsgBoxPixel(6 + 15, 6 + 4);  // the dot of the "i"
  for (int y = 23; y < 40 && !s.label_has_dark_text; ++y) {
    for (int x = 62; x < 200; ++x) {
      if (MsgBoxPixel(x, y) == RGB(0, 0, 0)) {
        s.label_has_dark_text = true;
        break;
      }
    }
  }
  if (!shot.empty()) SaveScreenRect(s.window, shot);
  return s;
}

void Click(HWND button) {
  ::PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  ::PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
}

// Shows a box and, after `after_ms`, looks at it and lets `answer` close
// it. A guard closes a box nobody answered, so a broken box fails the test
// instead of hanging it.
int32_t ShowAndAnswer(const std::string& text, int buttons, HWND owner, Seen* seen,
                      std::function<void(const OpenMsgBox&)> answer, const std::string& shot = "") {
  auto done = std::make_shared<bool>(false);
  CallSoon(400, [=] {
    *seen = Look(owner, shot);
    const OpenMsgBox b = CurrentMsgBox();
    if (b.box != nullptr) answer(b);
  });
  CallSoon(8000, [done] {
    if (*done) return;
    const OpenMsgBox b = CurrentMsgBox();
    if (b.box != nullptr) ::DestroyWindow(b.box);
  });
  const int32_t r = MsgBoxEx(text, buttons, "Morvane - Info", owner);
  *done = true;
  return r;
}

class MsgBoxWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    // No sounds in the tests; everything else as stored by default.
    options.msg_beep = 0;
    UseOptions(&source);
  }
  void TearDown() override { UseOptions(nullptr); }
  settings::Options options;
  settings::MirrorOptionSource source{options};
};

TEST_F(MsgBoxWin32, YesNoBoxIsModalCentredTopmostAndAnsweredYes) {
  TestPopup host(20, 20, 600, 400);
  ::SetWindowPos(host.hwnd(), nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Seen s;
  const int32_t r = ShowAndAnswer(
      "Are you sure you want to end the selected processes?", kMsgBoxYesNo, host.hwnd(), &s,
      [](const OpenMsgBox& b) { Click(b.yes); }, "msgbox_yesno");
  EXPECT_EQ(r, 6);
  ASSERT_TRUE(s.open);
  EXPECT_TRUE(s.visible);
  EXPECT_TRUE(s.topmost);
  EXPECT_FALSE(s.owner_enabled);  // modal: the rest of the program takes no input
  EXPECT_TRUE(s.tray_busy);
  EXPECT_TRUE(s.hotkey_sees_box);
  EXPECT_EQ(s.class_name, kMsgBoxClass);
  EXPECT_EQ(s.title, "Morvane - Info");
  EXPECT_EQ(s.client.right, 397);
  EXPECT_EQ(s.client.bottom, 146);
  EXPECT_TRUE(s.yes_visible);
  EXPECT_EQ(s.yes.left, 83);
  EXPECT_EQ(s.yes.top, 107);
  EXPECT_EQ(s.ok_no.left, 222);

  // Centred on the owner.
  RECT h{};
  ::GetWindowRect(host.hwnd(), &h);
  EXPECT_NEAR((s.window.left + s.window.right) / 2.0, (h.left + h.right) / 2.0, 1.0);
  EXPECT_NEAR((s.window.top + s.window.bottom) / 2.0, (h.top + h.bottom) / 2.0, 1.0);

  // Grey gradient from 224 at the top to 160 at the bottom.
  EXPECT_EQ(s.top, RGB(224, 224, 224));
  EXPECT_NEAR(GetRValue(s.bottom), 160, 2);
  // The question picture: see-through corner, white bubble, no "i" dot.
  EXPECT_NEAR(GetRValue(s.picture_corner), 224 - 4, 4);
  EXPECT_EQ(GetRValue(s.picture_corner), GetBValue(s.picture_corner));
  EXPECT_EQ(s.bubble, RGB(255, 255, 255));
  EXPECT_NE(s.letter_at_i_dot, RGB(0x0E, 0x2A, 0x6E));
  EXPECT_TRUE(s.label_has_dark_text);

  // After it closed: the owner takes input again and the box is gone.
  EXPECT_TRUE(::IsWindowEnabled(host.hwnd()));
  EXPECT_FALSE(TrayBusy());
  EXPECT_EQ(CurrentMsgBox().box, nullptr);
  EXPECT_FALSE(Win32HotkeyEnvironment().WindowTitled("Morvane - Info"));
}

TEST_F(MsgBoxWin32, OkBoxShowsTheInformationPictureAndReturnsSeven) {
  TestPopup host(20, 20, 600, 400);
  Seen s;
  const int32_t r = ShowAndAnswer(
      "The file Notepad.exe at the selected path\r\nis already in your favorites list!", kMsgBoxOk,
      host.hwnd(), &s, [](const OpenMsgBox& b) { Click(b.ok_no); }, "msgbox_ok");
  EXPECT_EQ(r, 7);
  ASSERT_TRUE(s.open);
  EXPECT_FALSE(s.yes_visible);
  EXPECT_EQ(s.ok_no.left, 151);
  EXPECT_EQ(s.letter_at_i_dot, RGB(0x0E, 0x2A, 0x6E));
}

// What a screen reader reads of the open box: a dialog named by its title,
// the prompt as its first child, then its buttons.
TEST_F(MsgBoxWin32, ScreenReadersReadTheTitleThePromptAndTheButtons) {
  win32::ComApartment com;
  TestPopup host(20, 20, 600, 400);
  Seen s;
  LONG role = 0, prompt_role = 0, children = 0;
  std::string name, prompt;
  auto text = [](IAccessible* acc, LONG id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    BSTR b = nullptr;
    std::string out;
    if (SUCCEEDED(acc->get_accName(v, &b)) && b != nullptr) {
      char buf[256] = {};
      ::WideCharToMultiByte(CP_ACP, 0, b, -1, buf, sizeof buf, nullptr, nullptr);
      out = buf;
      ::SysFreeString(b);
    }
    return out;
  };
  const int32_t r = ShowAndAnswer(
      "Missing File: Morvane_Jr.exe", kMsgBoxOk, host.hwnd(), &s, [&](const OpenMsgBox& b) {
        win32::ComPtr<IAccessible> acc;
        if (SUCCEEDED(::AccessibleObjectFromWindow(b.box, static_cast<DWORD>(OBJID_CLIENT),
                                                   IID_IAccessible,
                                                   reinterpret_cast<void**>(acc.Put())))) {
          VARIANT v;
          ::VariantInit(&v);
          v.vt = VT_I4;
          v.lVal = CHILDID_SELF;
          VARIANT out;
          ::VariantInit(&out);
          if (SUCCEEDED(acc->get_accRole(v, &out))) role = out.lVal;
          v.lVal = 1;
          if (SUCCEEDED(acc->get_accRole(v, &out))) prompt_role = out.lVal;
          acc->get_accChildCount(&children);
          name = text(acc.Get(), CHILDID_SELF);
          prompt = text(acc.Get(), 1);
        }
        Click(b.ok_no);
      });
  EXPECT_EQ(r, 7);
  EXPECT_EQ(role, ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(name, "Morvane - Info");
  EXPECT_EQ(prompt_role, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(prompt, "Missing File: Morvane_Jr.exe");
  EXPECT_EQ(children, 3);  // the prompt, "Yes" (hidden) and "OK"
}

TEST_F(MsgBoxWin32, NoAndTheKeysAnswerAndEachBoxStartsFresh) {
  TestPopup host(20, 20, 300, 200);
  Seen s;
  // "No" after a "Yes": 7.
  ShowAndAnswer("First?", kMsgBoxYesNo, host.hwnd(), &s, [](const OpenMsgBox& b) { Click(b.yes); });
  ASSERT_EQ(LastMsgBoxResult(), 6);
  EXPECT_EQ(ShowAndAnswer("Second?", kMsgBoxYesNo, host.hwnd(), &s,
                          [](const OpenMsgBox& b) { Click(b.ok_no); }),
            7);
  EXPECT_EQ(CurrentMsgBox().box, nullptr);
  // Enter presses "Yes".
  EXPECT_EQ(
      ShowAndAnswer("Third?", kMsgBoxYesNo, host.hwnd(), &s,
                    [](const OpenMsgBox& b) { ::PostMessageA(b.box, WM_KEYDOWN, VK_RETURN, 0); }),
      6);
  // The auto-repeat of an Enter held since before the box opened answers
  // nothing; Escape and the close command after a "Yes" do not repeat it: 7.
  EXPECT_EQ(ShowAndAnswer("Fourth?", kMsgBoxYesNo, host.hwnd(), &s,
                          [](const OpenMsgBox& b) {
                            ::PostMessageA(b.box, WM_KEYDOWN, VK_RETURN, 1L << 30);
                            ::PostMessageA(b.box, WM_KEYDOWN, VK_ESCAPE, 0);
                          }),
            7);
  ShowAndAnswer("Fifth?", kMsgBoxYesNo, host.hwnd(), &s, [](const OpenMsgBox& b) { Click(b.yes); });
  EXPECT_EQ(ShowAndAnswer("Sixth?", kMsgBoxYesNo, host.hwnd(), &s,
                          [](const OpenMsgBox& b) { ::PostMessageA(b.box, WM_CLOSE, 0, 0); }),
            7);
}

TEST_F(MsgBoxWin32, BoxOverAWindowNearTheScreenEdgeIsPulledIntoTheWorkArea) {
  TestPopup host(20, 20, 300, 200);
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  ::SetWindowPos(host.hwnd(), nullptr, work.right - 150, work.bottom - 60, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Seen s;
  ShowAndAnswer("Near the edge", kMsgBoxOk, host.hwnd(), &s,
                [](const OpenMsgBox& b) { Click(b.ok_no); });
  ASSERT_TRUE(s.open);
  EXPECT_EQ(s.window.right, work.right);
  EXPECT_EQ(s.window.bottom, work.bottom);
  EXPECT_GE(s.window.left, work.left);
}

TEST_F(MsgBoxWin32, TimersKeepRunningUnderTheBoxAndAQuitClosesIt) {
  TestPopup host(20, 20, 300, 200);
  int ticks = 0;
  ASSERT_TRUE(StartApiTimer(3, 20, [&] { ++ticks; }));
  Seen s;
  int ticks_while_open = 0;
  ShowAndAnswer("Quit while open", kMsgBoxOk, host.hwnd(), &s, [&](const OpenMsgBox&) {
    ticks_while_open = ticks;
    ::PostQuitMessage(3);
  });
  StopApiTimer(3);
  BindApiTimer(3, nullptr);
  EXPECT_GT(ticks_while_open, 2);
  EXPECT_EQ(CurrentMsgBox().box, nullptr);
  // The quit is handed on to the caller's loop.
  MSG m;
  ASSERT_TRUE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_TRUE(::IsWindowEnabled(host.hwnd()));
}

}  // namespace
}  // namespace morv::services
