// The list control in real windows under Wine: real mouse, wheel, key and
// drop messages (with the system cursor moved where a user's would be),
// checked through the model, the events and the drawing surface's pixels.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "common/busy_cursor_win32.h"
#include "controls/list/list_control_win32.h"
#include "controls/list/msg_hook_win32.h"
#include "mainwindow/process_list/process_panel.h"
#include "fake_list_host.h"
#include "test_window_win32.h"

namespace morv::controls::list {
namespace {

using morv::testing::PumpFor;
using morv::testing::PumpMessages;
using morv::testing::TestHostWindow;

// Moves the system cursor over (x, y) of hwnd's client area and sends the
// message the system would send there.
void Mouse(HWND hwnd, UINT msg, int x, int y, WPARAM wp = 0) {
  POINT p{x, y};
  ::ClientToScreen(hwnd, &p);
  ::SetCursorPos(p.x, p.y);
  HWND target = ::GetCapture() != nullptr ? ::GetCapture() : hwnd;
  POINT c = p;
  ::ScreenToClient(target, &c);
  ::SendMessageA(target, msg, wp, MAKELPARAM(static_cast<short>(c.x), static_cast<short>(c.y)));
}

class ListWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    procs.Create(host.hwnd(), 0, 0, 500, 260, ListDesign(ListInstance::kProcessList));
    favs.Create(host.hwnd(), 520, 0, 300, 260, ListDesign(ListInstance::kFavoritesList));
    for (UcList1* l : {&procs, &favs}) {
      l->control().on_click = [this, l](int32_t& b) {
        events.push_back(Name(l) + " Click(" + std::to_string(b) + ")");
      };
      l->control().on_header_click = [this, l](int32_t& b) {
        events.push_back(Name(l) + " HeaderClick(" + std::to_string(b) + ")");
      };
      l->control().on_dbl_click = [this, l](int32_t& b) {
        events.push_back(Name(l) + " DblClick(" + std::to_string(b) + ")");
      };
    }
    procs.control().main_sel = [this](int w) {
      events.push_back("MnuMainSel(" + std::to_string(w) + ")");
    };
    favs.control().add_file = [this](const std::string& p) {
      events.push_back("AddFav(" + p + ")");
    };
    procs.model().SetLocked(true);
    for (int i = 0; i < 30; ++i)
      procs.model().AddItem("proc" + std::to_string(i) + ".exe\t01\tNormal\t" +
                            std::to_string(200 + i) + "\t" + (i == 1 ? "50" : "0") + "\t100\t0");
    procs.model().SetLocked(false);
    PumpMessages();
  }
  std::string Name(UcList1* l) const { return l == &procs ? "procs" : "favs"; }
  int RowY(int visible_row) const { return 20 + 17 * visible_row + 8; }

  TestHostWindow host{840, 280};
  FakeHookErrors errors;
  ListShared shared;
  UcList1 procs{ListInstance::kProcessList, &shared, errors};
  UcList1 favs{ListInstance::kFavoritesList, &shared, errors};
  std::vector<std::string> events;
};

TEST_F(ListWin32Test, WindowClassHookAndSurface) {
  char cls[32] = {};
  ::GetClassNameA(procs.hwnd(), cls, sizeof(cls));
  EXPECT_STREQ(cls, "UcList1");
  EXPECT_TRUE(procs.Hooked());
  // The hook replaced the class's procedure.
  EXPECT_NE(::GetWindowLongPtrA(procs.hwnd(), GWLP_WNDPROC),
            static_cast<LONG_PTR>(::GetClassLongPtrA(procs.hwnd(), GCLP_WNDPROC)));
  EXPECT_NE(procs.hDC(), nullptr);
  EXPECT_TRUE(errors.seen.empty());
}

// A long command's wait cursor is not undone by the pointer moving over a
// list: the list answers WM_SETCURSOR with it until the command ends.
TEST_F(ListWin32Test, TheWaitCursorOfALongCommandHoldsOverTheList) {
  HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
  win32::SetProgramBusy(true);
  ::SetCursor(nullptr);
  ::SendMessageA(procs.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(procs.hwnd()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), wait);
  win32::SetProgramBusy(false);
  ::SendMessageA(procs.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(procs.hwnd()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(::GetCursor(), wait);
}

TEST_F(ListWin32Test, ClickSelectsAndPaintsTheGradientFromX20) {
  Mouse(procs.hwnd(), WM_LBUTTONDOWN, 150, RowY(2), MK_LBUTTON);
  Mouse(procs.hwnd(), WM_LBUTTONUP, 150, RowY(2));
  EXPECT_EQ(events, (std::vector<std::string>{"procs Click(1)", "procs Click(1)"}));
  EXPECT_TRUE(procs.model().Selected(2));
  EXPECT_FALSE(shared.list_drag_active);
  const int top = 20 + 34;
  EXPECT_EQ(procs.PixelAt(19, top + 1), 0xFFFFFFu);  // the icon's 20 pixels stay white
  EXPECT_NE(procs.PixelAt(20, top + 1), 0xFFFFFFu);
  EXPECT_NE(procs.PixelAt(200, top + 8), 0xFFFFFFu);
  // Grid lines in 0xE0E0E0: below the first row, and column 0's right edge.
  EXPECT_EQ(procs.PixelAt(60, 20 + 17), 0xE0E0E0u);
  EXPECT_EQ(procs.PixelAt(133, 20 + 100), 0xE0E0E0u);
}

TEST_F(ListWin32Test, CpuBarIs29PixelsWideFor50InA60PixelColumn) {
  // The bar is the process panel's drawing, given to the list.
  mainwindow::CpuBarPainter bar;
  procs.control().SetCellPainter(&bar);
  procs.model().ReDraw();
  PumpMessages();
  const int left = procs.model().Column(4).left;  // 316
  const int y = 20 + 17 + 3;                      // row 1
  const Color in = procs.PixelAt(left + 28, y);
  // The bar runs from 0xC0C0FF to 0x8080FF (pale to stronger red): red stays 255.
  EXPECT_EQ(GetRValue(in), 255);
  EXPECT_LT(GetBValue(in), 0xC1);
  EXPECT_EQ(GetGValue(in), GetBValue(in));
  EXPECT_EQ(procs.PixelAt(left + 29, y), 0xFFFFFFu);
  // Row 0 holds 0: no bar.
  EXPECT_EQ(procs.PixelAt(left + 2, 20 + 3), 0xFFFFFFu);
  procs.control().SetCellPainter(nullptr);
}

TEST_F(ListWin32Test, HeaderClickSortsAndDrawsTheArrow) {
  procs.model().AddItem("zz.exe\t\t\t1");  // PID 1 sorts first
  Mouse(procs.hwnd(), WM_MOUSEMOVE, 290, 8);
  Mouse(procs.hwnd(), WM_LBUTTONDOWN, 290, 8, MK_LBUTTON);
  Mouse(procs.hwnd(), WM_LBUTTONUP, 290, 8);
  EXPECT_EQ(procs.model().List(0, 3), "1");
  EXPECT_EQ(events, (std::vector<std::string>{"procs HeaderClick(1)"}));
  // The up arrow in column 3's arrow square (296..315): its tip and base.
  for (const auto& p : GlyphPixels(Glyph::kUp, Rect{296, 0, 315, 19}, false))
    EXPECT_EQ(procs.PixelAt(p.first, p.second), 0u) << p.first << "," << p.second;
  Mouse(procs.hwnd(), WM_LBUTTONDOWN, 290, 8, MK_LBUTTON);
  Mouse(procs.hwnd(), WM_LBUTTONUP, 290, 8);
  EXPECT_EQ(procs.model().List(procs.model().ListCount() - 1, 3), "1");
  for (const auto& p : GlyphPixels(Glyph::kDown, Rect{296, 0, 315, 19}, false))
    EXPECT_EQ(procs.PixelAt(p.first, p.second), 0u);
}

TEST_F(ListWin32Test, WheelAndKeysThroughRealMessages) {
  ::SendMessageA(procs.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  ::SendMessageA(procs.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(procs.model().TopIndex(), 2);
  EXPECT_TRUE(procs.control().RepaintPending());
  PumpFor(100);  // timer 12 repaints once
  EXPECT_FALSE(procs.control().RepaintPending());
  ::SendMessageA(procs.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(procs.model().TopIndex(), 1);
  ::SendMessageA(procs.hwnd(), WM_KEYDOWN, VK_CONTROL, 0);
  ::SendMessageA(procs.hwnd(), WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(procs.model().SelectedCount(), 30);
  ::SendMessageA(procs.hwnd(), WM_KEYDOWN, 'U', 0);
  EXPECT_EQ(procs.model().SelectedCount(), 0);
  ::SendMessageA(procs.hwnd(), WM_KEYUP, VK_CONTROL, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"procs Click(1)", "procs Click(1)"}));
}

TEST_F(ListWin32Test, DownArrowHeldRepeatsUntilReleased) {
  const int x = 500 - 8, y = 260 - 8;
  Mouse(procs.hwnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  EXPECT_EQ(procs.model().TopIndex(), 1);
  PumpFor(600);  // 300 ms, then every 50 ms
  const int held = procs.model().TopIndex();
  EXPECT_GE(held, 3);
  Mouse(procs.hwnd(), WM_LBUTTONUP, x, y);
  PumpFor(150);
  EXPECT_EQ(procs.model().TopIndex(), held);
}

TEST_F(ListWin32Test, RowDraggedFromTheProcessListReachesTheFavoritesHost) {
  Mouse(procs.hwnd(), WM_LBUTTONDOWN, 40, RowY(3), MK_LBUTTON);
  EXPECT_TRUE(shared.list_drag_active);
  Mouse(procs.hwnd(), WM_MOUSEMOVE, 600, 100, MK_LBUTTON);  // over the favorites list
  EXPECT_EQ(procs.control().Cursor(), ListCursor::kDragRows);
  Mouse(procs.hwnd(), WM_LBUTTONUP, 600, 100);
  EXPECT_FALSE(shared.list_drag_active);
  EXPECT_EQ(events.back(), "MnuMainSel(1)");
  EXPECT_EQ(procs.control().Cursor(), ListCursor::kDefault);
}

// A drop as the shell hands it over: DROPFILES followed by the names, each
// ending in a zero, and one more zero after the last.
void DropFiles(HWND hwnd, const std::vector<std::string>& paths) {
  std::string names;
  for (const auto& p : paths) names += p + '\0';
  names += '\0';
  HGLOBAL mem = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
  auto* df = static_cast<DROPFILES*>(::GlobalLock(mem));
  df->pFiles = sizeof(DROPFILES);
  df->fWide = FALSE;
  memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), names.data(), names.size());
  ::GlobalUnlock(mem);
  ::SendMessageA(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(mem), 0);  // the list frees it
}

TEST_F(ListWin32Test, FilesDroppedFromTheShellReachAddFavAndAddFilter) {
  favs.Move(520, 0, 300, 150);  // room for the filter list below it
  UcList1 filter(ListInstance::kFilterList, &shared, errors);
  ASSERT_TRUE(filter.Create(host.hwnd(), 520, 170, 300, 90, ListDesign(ListInstance::kFilterList)));
  filter.control().add_file = [this](const std::string& p) {
    events.push_back("AddFilter(" + p + ")");
  };
  favs.OleDragDrop(1);
  filter.OleDragDrop(1);
  EXPECT_NE(::GetWindowLongA(favs.hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  DropFiles(favs.hwnd(), {"C:\\tools\\app.exe", "C:\\b.exe"});
  DropFiles(filter.hwnd(), {"C:\\x\\hide.exe"});
  EXPECT_EQ(events, (std::vector<std::string>{"AddFav(C:\\tools\\app.exe)", "AddFav(C:\\b.exe)",
                                              "AddFilter(C:\\x\\hide.exe)"}));
  // Rows of the process list dropped on the filter list: MnuMainSel(2).
  events.clear();
  Mouse(procs.hwnd(), WM_LBUTTONDOWN, 40, RowY(1), MK_LBUTTON);
  Mouse(procs.hwnd(), WM_MOUSEMOVE, 600, 230, MK_LBUTTON);
  Mouse(procs.hwnd(), WM_LBUTTONUP, 600, 230);
  EXPECT_EQ(events.back(), "MnuMainSel(2)");
}

// A dialog's list (the filter dialog's) whose window goes with the dialog
// before the list object does: no entry may be left for a drop to find.
TEST(ListRegistryWin32, AListLeavesTheWindowTableWhicheverGoesFirst) {
  FakeHookErrors errors;
  ListShared shared;
  for (int round = 0; round < 3; ++round) {
    auto dialog = std::make_unique<TestHostWindow>(300, 200);
    auto list = std::make_unique<UcList1>(ListInstance::kFilterList, &shared, errors);
    ASSERT_TRUE(
        list->Create(dialog->hwnd(), 0, 0, 280, 180, ListDesign(ListInstance::kFilterList)));
    const HWND window = list->hwnd();
    EXPECT_EQ(UcList1::FromWindow(window), list.get());
    if (round == 0) {
      list.reset();  // the list first
    } else {
      dialog.reset();  // the window first, as when the dialog closes
      PumpMessages();
      EXPECT_EQ(UcList1::FromWindow(window), nullptr) << "a destroyed window's entry";
      list.reset();
    }
    EXPECT_EQ(UcList1::FromWindow(window), nullptr) << "round " << round;
  }
}

TEST(MessageHookWin32, HooksAPlainWindowAndPutsItsProcedureBack) {
  TestHostWindow host(100, 100);
  struct Owner : HookOwner {
    std::vector<UINT> seen;
    void OnHookedMessage(bool before, bool& handled, intptr_t& result, uintptr_t, uint32_t msg,
                         uintptr_t, intptr_t, int32_t&) override {
      seen.push_back(msg);
      if (before && msg == WM_USER + 1) {
        handled = true;
        result = 1234;
      }
    }
  } owner;
  FakeHookErrors errors;
  const uintptr_t h = reinterpret_cast<uintptr_t>(host.hwnd());
  const LONG_PTR original = ::GetWindowLongPtrA(host.hwnd(), GWLP_WNDPROC);
  {
    MessageHook hook(Win32HookOs(), errors, &owner);
    ASSERT_TRUE(hook.sc_Subclass(h));
    hook.HookMessage(h, WM_USER + 1, kHookBefore);
    EXPECT_EQ(::SendMessageA(host.hwnd(), WM_USER + 1, 0, 0), 1234);
    EXPECT_FALSE(hook.sc_Subclass(h));
    EXPECT_FALSE(hook.sc_Subclass(0x12345));
    hook.UnhookMessage(h, WM_USER + 2, kHookAfter);
  }
  ::SendMessageA(host.hwnd(), WM_NULL, 0, 0);  // the next message puts it back
  EXPECT_EQ(::GetWindowLongPtrA(host.hwnd(), GWLP_WNDPROC), original);
  EXPECT_EQ(owner.seen, (std::vector<UINT>{WM_USER + 1}));
  EXPECT_EQ(errors.seen, (std::vector<std::string>{
                             "Error in UcList1.sc_Subclass | Window handle is already subclassed.",
                             "Error in UcList1.sc_Subclass | Invalid window handle.",
                             "Error in UcList1.zDelMsg | Message &H402 not found in table.",
                         }));
}

// The process list's refresh (every row cleared and added again, the
// selection and scroll position put back) with incremental repaint: the
// rows that changed are painted again in their places, clipped, and the
// surface holds exactly the pixels of a full repaint, text included; also
// with a column wide enough to run under the vertical bar and show the
// horizontal one.
TEST_F(ListWin32Test, IncrementalRepaintLeavesThePictureOfAFullRepaint) {
  auto surface = [this] {
    std::vector<Color> px;
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < 500; ++x) px.push_back(procs.PixelAt(x, y));
    return px;
  };
  auto refresh = [this](int changed_row, const std::string& cpu, int selected) {
    ListModel& m = procs.model();
    const int top = m.TopIndex();
    m.SetLocked(true);
    m.Clear();
    for (int i = 0; i < 30; ++i)
      m.AddItem("proc" + std::to_string(i) + ".exe\t01\tNormal\t" + std::to_string(200 + i) + "\t" +
                (i == changed_row ? cpu : std::string(i == 1 ? "50" : "0")) + "\t100\t0");
    m.SelectItem(selected, true);
    m.SetTopIndex(top);
    m.SetLocked(false);
    RECT shown{};  // what the window is told to show again
    ::GetUpdateRect(procs.hwnd(), &shown, FALSE);
    PumpFor(50);  // the deferred repaint
    return shown;
  };
  for (const int wide : {0, 1}) {
    ListControl& ctl = procs.control();
    ctl.SetIncrementalRepaint(true);
    if (wide == 1) {
      procs.model().SetColumnIndex(5);
      ctl.SetHeaderWidth(200);
      ASSERT_TRUE(ctl.HorizontalBar().visible);
    }
    PumpFor(50);
    refresh(-1, "", 2);
    const RECT row3 = refresh(3, "75", 2);  // one CPU cell and its bar: row 3 alone
    EXPECT_EQ(row3.top, 20 + 17 * 3) << "wide " << wide;
    EXPECT_EQ(row3.bottom, 20 + 17 * 4) << "wide " << wide;
    refresh(3, "75", 4);   // the selection moves
    refresh(4, "100", 4);  // the selected row's bar
    const std::vector<Color> partial = surface();
    ctl.ForgetPainted();
    ctl.ReDraw();
    EXPECT_TRUE(surface() == partial) << "wide " << wide;
    EXPECT_NE(procs.PixelAt(ctl.model().Column(4).left + 10, 20 + 17 * 4 + 3), 0xFFFFFFu);
  }
}

}  // namespace
}  // namespace morv::controls::list
