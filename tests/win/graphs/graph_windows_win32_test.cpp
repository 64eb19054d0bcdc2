// The graph windows and the meter under Wine: a graph of a busy process
// showing its figure, closing itself when the process is gone, slots and
// remembered places, the 16 limit, see-through under the pointer, the
// meter's bars read back, its reset and its saved place, and nothing left
// behind (windows, GDI objects) after many open/close cycles.
#include "graphs/graph_windows_win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bitmap_capture_win32.h"
#include "fixture_process_win32.h"
#include "gdi_count_win32.h"
#include "graphs/cpu_meter_window_win32.h"
#include "graphs/graph_window_win32.h"
#include "graphs/metrics_sampler.h"
#include "process/metrics.h"
#include "process/process_api_win32.h"
#include "process/process_snapshot.h"
#include "process/system_api_win32.h"
#include "services/services_test_util_win32.h"
#include "services/timers_win32.h"
#include "settings/colour_index.h"
#include "settings/user_registry_win32.h"

namespace morv::graphs {
namespace {

using morv::services::testing::CallSoon;
using morv::services::testing::PumpFor;
using morv::services::testing::PumpUntil;
using morv::testing::BitmapPixel;
using morv::testing::CountGdiObjects;
using morv::testing::CountThreadWindows;
using morv::testing::FixtureExe;
using morv::testing::FixtureProcess;

// Counts exact matches, so a blended pixel at the edge of a letter is left out. The tests
// therefore compare the result with a low bound instead of an exact number.
int CountColour(HBITMAP bmp, RECT area, COLORREF colour) {
  int n = 0;
  for (const auto& row : morv::testing::BitmapPixels(bmp, area))
    n += static_cast<int>(std::count(row.begin(), row.end(), colour));
  return n;
}

// The program's answers, from the real process access of the test.
class TestGraphHost final : public GraphHost {
 public:
  // Keeps references, so both objects must outlive the host; the fixture declares them before
  // host_.
  TestGraphHost(process::ProcessAccess& pa, process::SystemApi& sys) : pa_(pa), sys_(sys) {}
  process::OleDate Now() override { return process::LocalNow(); }
  // Refreshes the ids at each call, so that a process which has ended since the last call drops
  // out. The result refers to pa_'s own table, which the next call refreshes.
  const process::ProcessIdTable& ProcessIds() override {
    pa_.RefreshProcessIds();
    return pa_.Table();
  }
  // A sampler belongs to one graph and one pid, but all of them read through the same pa_ and
  // sys_.
  std::unique_ptr<ProcessCpuSampler> MakeSampler(Pid pid) override {
    return std::make_unique<MetricsCpuSampler>(pa_, sys_, pid);
  }
  std::string WindowCaption(Pid pid) override { return process::GetWindowCaption(win_, pid); }
  std::string MemoryKb(Pid pid) override { return process::GetProcessMemoryKB(pa_, pid); }

 private:
  process::ProcessAccess& pa_;
  process::SystemApi& sys_;
  process::Win32WindowApi win_;
};

class GraphsWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the tick count keep the stored places of another run from deciding where
    // this test's windows open.
    root_ = "Software\\MorvaneTests\\graphs-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(::GetTickCount());
    store_ = std::make_unique<settings::SettingsStore>(reg_, root_);
    pa_.ReadSystemFacts();
    pa_.AttachSnapshot(&snapshot_);
    // Timer 1 records one CPU reading per tick. Its callback captures this, so the timer must be
    // stopped before the fixture is gone.
    services::BindApiTimer(1, [this] { figures_.Record(figures_.CpuNow()); });
    graphs_ = std::make_unique<GraphWindows>(GraphServices{::GetModuleHandleA(nullptr), *store_,
                                                           mirror_, held_, figures_,
                                                           services::ProgramApiTimers(), host_});
  }
  void TearDown() override {
    // The windows go first, because they were built on the store, the mirror, the figures and the
    // host.
    graphs_.reset();
    services::StopApiTimer(1);
    // Timer 4 runs while the meter is open. Stopping it here covers a test that ended early and
    // left it running.
    services::StopApiTimer(4);
    // RegDeleteKeyA refuses a key that still has subkeys, so the inner key is deleted before the
    // root.
    store_->ClearSettings();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, (root_ + "\\Hollowreed").c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, root_.c_str());
  }

  std::string root_;
  settings::Win32UserRegistry reg_;
  std::unique_ptr<settings::SettingsStore> store_;
  settings::SettingsMirror mirror_;
  // Set while a drag or a group move is on. The tests read it to prove that a step ran during the
  // move and that the hold ended with it.
  PointerHeld held_;
  // Shared by timer 1, the meter and the tests: a value given to Record is what the meter draws at
  // its next refresh.
  CpuFigureValues figures_;
  process::Win32ProcessApi api_;
  process::Win32SystemApi sys_;
  process::ProcessAccess pa_{api_, process::Variant::kMain};
  process::ProcessSnapshot snapshot_{sys_};
  TestGraphHost host_{pa_, sys_};
  // Declared last and so destroyed first, before the members it was built on.
  std::unique_ptr<GraphWindows> graphs_;
};

TEST_F(GraphsWin32Test, BusyProcessShowsANonZeroCaptionWithinAFewTicks) {
  // The spinning fixture is started without the wait for input idle, which needs a message loop in
  // the started process.
  FixtureProcess spinner(FixtureExe(), "--spin", false);
  ASSERT_TRUE(spinner.Started());
  ASSERT_EQ(graphs_->ShowGraphFor(spinner.Pid(), "morv_fixture.exe", process::LocalNow()),
            OpenResult::kOpened);
  GraphWindow* g = graphs_->GraphOf(spinner.Pid());
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(::IsWindowVisible(g->hwnd()));
  // Within a few 600 ms ticks (the snapshot makes another process's times
  // move under Wine too).
  const bool busy = PumpUntil([&] { return g->graph().latest() > 0; }, 3000);
  ASSERT_TRUE(busy) << "the caption stayed at 00%";
  std::printf("[ graph ] caption of the spinning fixture: %s\n", g->graph().Caption().c_str());
  // The first two characters are the figure and the rest is fixed text, with the name's ".exe"
  // dropped: a load of 37 would read "37%  morv_fixture".
  EXPECT_EQ(g->graph().Caption().substr(2), "%  morv_fixture");
  EXPECT_NE(g->graph().Caption().substr(0, 2), "00");
  // The caption is drawn in the caption colour, the plot in the plot colour.
  const COLORREF caption = settings::ColorFromIndex(mirror_.options.grph_cap_colur);
  const COLORREF plot = settings::ColorFromIndex(mirror_.options.grph_val_colr);
  // Glyphs and load differ from run to run, so both counts are lower bounds: the caption is sought
  // in the top 14 rows, the plot in the whole picture.
  EXPECT_GT(CountColour(g->picture(), RECT{2, 0, 121, 14}, caption), 10);
  EXPECT_GT(CountColour(g->picture(), RECT{0, 0, 121, 121}, plot), 99);
  // The background: see-through colour and the green grid.
  EXPECT_EQ(BitmapPixel(g->picture(), 60, 12), RGB(0, 132, 66));
  // Almost black, but not RGB(0, 0, 0). It is the same value that the see-through test reads back
  // as the window's colour key.
  EXPECT_EQ(BitmapPixel(g->picture(), 30, 60 + 6), RGB(0, 0, 1));
}

TEST_F(GraphsWin32Test, ClosesWithinTwoLivenessChecksOnceItsProcessHasEnded) {
  auto p = std::make_unique<FixtureProcess>(FixtureExe(), "");
  ASSERT_TRUE(p->Started());
  const Pid pid = p->Pid();
  ASSERT_EQ(graphs_->ShowGraphFor(pid, "morv_fixture.exe", process::LocalNow()),
            OpenResult::kOpened);
  // The liveness check comes every 2 s, so 2300 ms takes in one check with 300 ms to spare.
  PumpFor(2300);
  ASSERT_NE(graphs_->GraphOf(pid), nullptr) << "alive: still open after a check";
  ::TerminateProcess(p->Handle(), 0);
  ASSERT_TRUE(p->WaitForExit(5000));
  // Gives up our handle, since an ended process stays known to the system while a handle to it is
  // open. The fixture is held by a unique_ptr so that this can happen in the middle of the test.
  p.reset();
  const DWORD start = ::GetTickCount();
  // Two checks take at most 4 s; the other 500 ms are slack.
  EXPECT_TRUE(PumpUntil([&] { return graphs_->GraphOf(pid) == nullptr; }, 4500));
  std::printf("[ graph ] closed %lu ms after its process ended\n", ::GetTickCount() - start);
  EXPECT_EQ(graphs_->GraphCount(), 0);
  EXPECT_FALSE(graphs_->slots().Used(1));
}

TEST_F(GraphsWin32Test, ACloseDuringItsOwnDragWaitsUntilTheDragHasEnded) {
  auto p = std::make_unique<FixtureProcess>(FixtureExe(), "");
  ASSERT_TRUE(p->Started());
  const Pid pid = p->Pid();
  ASSERT_EQ(graphs_->ShowGraphFor(pid, "morv_fixture.exe", process::LocalNow()),
            OpenResult::kOpened);
  GraphWindow* g = graphs_->GraphOf(pid);
  RECT r{};
  ::GetWindowRect(g->hwnd(), &r);
  ::SetCursorPos(r.left + 60, r.top + 60);
  // Lets the new pointer position arrive before the button goes down.
  PumpFor(100);
  // Inside the system's move loop: the process ends and the liveness check
  // runs; later the button is released.
  bool held_in_drag = false;
  bool open_after_check = false;
  // Both calls are scheduled before the press, because the system's move loop keeps control until
  // the button is released. They run from inside that loop: the process ends at 400 ms, the
  // release follows at 1000 ms.
  CallSoon(400, [&] {
    ::TerminateProcess(p->Handle(), 0);
    p->WaitForExit(3000);
    p.reset();
    held_in_drag = held_.IsSet();
    // Run by hand, since the next regular check might come after the release. The graph must only
    // note that it has to close: deleting it here would take the window away under the running
    // move loop.
    g->RunAliveTick();
    open_after_check = graphs_->GraphOf(pid) != nullptr;
  });
  CallSoon(1000, [] {
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &up, sizeof(up));
  });
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  ::SendInput(1, &down, sizeof(down));
  // Dispatching the press enters the move loop, so this call gets control back after the release.
  // The remaining time is for the postponed close.
  EXPECT_TRUE(PumpUntil([&] { return graphs_->GraphOf(pid) == nullptr; }, 5000));
  EXPECT_TRUE(held_in_drag) << "the check ran during the drag";
  EXPECT_TRUE(open_after_check) << "the close waited for the drag";
  EXPECT_FALSE(held_.IsSet());
  PumpFor(50);
  EXPECT_EQ(graphs_->GraphCount(), 0);
}

// Absolute positions run from 0 to 65535 across the screen, whatever its size. On a screen 1024
// wide, x = 160 gives 160 * 65535 / 1023 = 10249. Without MOUSEEVENTF_ABSOLUTE, x and y are
// ignored.
void MouseInput(DWORD flags, int x = 0, int y = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    in.mi.dx = x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  ::SendInput(1, &in, sizeof(in));
}

TEST_F(GraphsWin32Test, MiddleButtonDragMovesTheOthersInFormation) {
  // Places are stored in units of 15 to the pixel, by slot number: 1500 opens the first graph at
  // 100.
  store_->Set(settings::key::GraphLeft, 1, 100 * 15);
  store_->Set(settings::key::GraphTop, 1, 100 * 15);
  store_->Set(settings::key::GraphLeft, 2, 300 * 15);
  store_->Set(settings::key::GraphTop, 2, 150 * 15);
  // With edge detection on, a window could be pulled to an edge, and the distances checked below
  // would no longer hold.
  mirror_.options.edge_detect = 0;
  // No process has these ids, so the graphs close at their first check, 2 s away. The whole move,
  // released about 700 ms from here, has to fit into that time.
  ASSERT_EQ(graphs_->ShowGraphFor(90001, "a.exe", 0), OpenResult::kOpened);
  ASSERT_EQ(graphs_->ShowGraphFor(90002, "b.exe", 0), OpenResult::kOpened);
  HWND a = graphs_->GraphOf(90001)->hwnd();
  HWND b = graphs_->GraphOf(90002)->hwnd();
  // A point inside the first graph, which starts at 100,100 and is 123 by 124 in size. The later
  // move to 200,190 drags it by 40 and 30.
  MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 160, 160);
  PumpFor(100);
  bool held_during = false;
  CallSoon(300, [&] { MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 200, 190); });
  CallSoon(600, [&] {
    held_during = held_.IsSet();
    // The left button ends the move although the middle one began it, because the group move goes
    // on with a simulated left press.
    MouseInput(MOUSEEVENTF_LEFTUP);
  });
  MouseInput(MOUSEEVENTF_MIDDLEDOWN);
  // held_during is part of the condition because held_ is also clear before the move begins;
  // without it the wait could end at once.
  PumpUntil([&] { return !held_.IsSet() && held_during; }, 3000);
  RECT ra{}, rb{};
  ::GetWindowRect(a, &ra);
  ::GetWindowRect(b, &rb);
  std::printf("[ group move ] a at %ld,%ld; b at %ld,%ld\n", ra.left, ra.top, rb.left, rb.top);
  EXPECT_TRUE(held_during) << "PointerHeld during the move";
  EXPECT_FALSE(held_.IsSet());
  EXPECT_NE(ra.left, 100) << "the dragged window moved";
  // The distances at the start were 300 - 100 = 200 and 150 - 100 = 50. The distance moved is left
  // open, as only the formation matters here.
  EXPECT_EQ(rb.left - ra.left, 200) << "the other kept its place in the formation";
  EXPECT_EQ(rb.top - ra.top, 50);
  EXPECT_FALSE(graphs_->group_move_active());
}

TEST_F(GraphsWin32Test, AGroupMoveWhosePressMissesEndsAndReleasesTheHold) {
  store_->Set(settings::key::GraphLeft, 1, 100 * 15);
  store_->Set(settings::key::GraphTop, 1, 100 * 15);
  mirror_.options.edge_detect = 0;
  ASSERT_EQ(graphs_->ShowGraphFor(90001, "a.exe", 0), OpenResult::kOpened);
  ASSERT_EQ(graphs_->ShowGraphFor(90002, "b.exe", 0), OpenResult::kOpened);
  HWND a = graphs_->GraphOf(90001)->hwnd();
  // The pointer is away from the graph, so the simulated left press lands
  // elsewhere and no drag follows.
  MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 900, 700);
  PumpFor(100);
  ::SendMessageA(a, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10));
  // SendMessageA returns after the handler has run, so the hold and the group move can be checked
  // without pumping. The simulated press is dealt with later, in the loop below.
  EXPECT_TRUE(held_.IsSet());
  EXPECT_TRUE(graphs_->group_move_active());
  // The four-way pointer stays while the move is on.
  ::SendMessageA(a, WM_SETCURSOR, reinterpret_cast<WPARAM>(a), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEALL));
  PumpUntil([&] { return !held_.IsSet(); }, 3000);
  // Releases the simulated left press, so that the button does not stay down for the next test.
  MouseInput(MOUSEEVENTF_LEFTUP);
  PumpFor(50);
  EXPECT_FALSE(held_.IsSet()) << "the engine is not left paused";
  EXPECT_FALSE(graphs_->group_move_active());
  ::SendMessageA(a, WM_SETCURSOR, reinterpret_cast<WPARAM>(a), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(GraphsWin32Test, SlotsLowestFirstRememberedPlacesAndTheLimit) {
  // Ids of no process: the graphs sample 0 and close at their first check,
  // which is 2 s away.
  for (Pid pid = 90001; pid <= 90003; ++pid) {
    ASSERT_EQ(graphs_->ShowGraphFor(pid, "x.exe", 0), OpenResult::kOpened);
  }
  // A second request for the same pid finds the open graph and takes no new slot.
  EXPECT_EQ(graphs_->ShowGraphFor(90002, "x.exe", 0), OpenResult::kShown);
  EXPECT_EQ(graphs_->GraphOf(90002)->slot(), 2);
  // Written while the second graph is open. The checks after the reopening also show that closing
  // a graph does not write its own place over these values.
  store_->Set(settings::key::GraphTop, 2, 300 * 15);
  store_->Set(settings::key::GraphLeft, 2, 200 * 15);
  graphs_->GraphOf(90002)->Close();
  EXPECT_FALSE(graphs_->slots().Used(2));
  // The place belongs to the slot, not to the process: a new pid takes the lowest free slot, 2,
  // and opens where slot 2 was stored.
  ASSERT_EQ(graphs_->ShowGraphFor(90004, "x.exe", 0), OpenResult::kOpened);
  GraphWindow* g = graphs_->GraphOf(90004);
  EXPECT_EQ(g->slot(), 2);
  RECT r{};
  ::GetWindowRect(g->hwnd(), &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right - r.left, 123);
  EXPECT_EQ(r.bottom - r.top, 124);

  graphs_->RememberPositions();
  // This test stored no place for slot 3, so the value can only come from RememberPositions.
  EXPECT_TRUE(store_->ReadStored(settings::key::GraphTop.At(3)).has_value());
  graphs_->ForgetPositions();
  EXPECT_FALSE(store_->ReadStored(settings::key::GraphTop.At(2)).has_value());

  // Three graphs are open here, so 13 more are added, pids 90005 to 90017. A failed open leaves
  // the test through the ASSERT instead of looping on.
  for (Pid pid = 90005; graphs_->GraphCount() < 16; ++pid) {
    ASSERT_EQ(graphs_->ShowGraphFor(pid, "x.exe", 0), OpenResult::kOpened);
  }
  EXPECT_EQ(graphs_->ShowGraphFor(99999, "x.exe", 0), OpenResult::kLimitReached);
  // The argument true hides the windows and false brings them back. The graphs stay open
  // meanwhile.
  graphs_->ShowGraphWindows(true);
  EXPECT_FALSE(::IsWindowVisible(g->hwnd()));
  graphs_->ShowGraphWindows(false);
  EXPECT_TRUE(::IsWindowVisible(g->hwnd()));
  graphs_->CloseAllGraphs();
  EXPECT_EQ(graphs_->GraphCount(), 0);
  EXPECT_EQ(graphs_->slots().UsedCount(), 0);
}

TEST_F(GraphsWin32Test, SeeThroughTurnsSolidUnderThePointerAndTranslucencyAlpha) {
  mirror_.options.see_thru_cpu = true;
  ASSERT_EQ(graphs_->ShowGraphFor(90001, "x.exe", 0), OpenResult::kOpened);
  GraphWindow* g = graphs_->GraphOf(90001);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ::SetCursorPos(1000, 700);
  ASSERT_TRUE(::GetLayeredWindowAttributes(g->hwnd(), &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(0, 0, 1));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));

  RECT r{};
  ::GetWindowRect(g->hwnd(), &r);
  ::SetCursorPos(r.left + 50, r.top + 50);
  // The sample tick also looks at the pointer, so calling it directly shows the change without
  // waiting for the timer.
  g->RunSampleTick();
  ::GetLayeredWindowAttributes(g->hwnd(), &key, &alpha, &flags);
  // The window keeps a colour key while solid; the key just changes to another colour than the
  // RGB(0, 0, 1) of the background.
  EXPECT_EQ(key, RGB(64, 0, 64)) << "solid under the pointer";
  ::SetCursorPos(1000, 700);
  g->RunSampleTick();
  ::GetLayeredWindowAttributes(g->hwnd(), &key, &alpha, &flags);
  EXPECT_EQ(key, RGB(0, 0, 1));

  graphs_->SetTranslucency(85);
  ::GetLayeredWindowAttributes(g->hwnd(), &key, &alpha, &flags);
  EXPECT_EQ(alpha, 170);
  // LWA_ALPHA alone: translucency replaces the colour key instead of being added to it.
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  graphs_->SetSeeThrough(false);
  ::GetLayeredWindowAttributes(g->hwnd(), &key, &alpha, &flags);
  EXPECT_EQ(key, RGB(64, 0, 64));
}

TEST_F(GraphsWin32Test, MeterBarsReadBackResetAndSavedPlace) {
  // Recorded before the meter opens, because the opening itself draws the latest sample.
  figures_.Record(100);
  graphs_->ShowMeter();
  MeterWindow* m = graphs_->meter();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->hwnd(), nullptr);
  RECT r{};
  ::GetWindowRect(m->hwnd(), &r);
  EXPECT_EQ(r.right - r.left, 115);
  EXPECT_EQ(r.bottom - r.top, 108);
  EXPECT_TRUE(::GetWindowLongA(m->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  // No stored place: the bottom-right corner, pulled into the work area
  // ("Edge Detection" is on by default).
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  EXPECT_TRUE(services::ProgramApiTimers().Running(4));
  // The load refresh took the 100 % sample: a full column at x = 100.
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 100, 1), RGB(255, 0, 0)) << "top pixel red";
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 100, 100), RGB(7, 255, 0)) << "bottom pixel green";
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 100, 0), RGB(0, 128, 128)) << "the frame above it";
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 99, 100), RGB(0, 0, 1)) << "a 0 sample draws no bar";
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 102, 50), RGB(212, 212, 212));

  figures_.Record(30);
  // Called directly, so that exactly one column is added and the positions below are known.
  m->GraphTimer();
  // 30 %: the bottom 30 rows of the scale, standing on row 100.
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 100, 70), RGB(0, 0, 1));
  // A bar for value v starts at row 101 - v, so 30 starts at row 71 and row 70 stays background.
  // Row 100 has the same green as under the 100 % bar.
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 100, 71), RGB(231, 255, 0));
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 100, 100), RGB(7, 255, 0));
  EXPECT_EQ(BitmapPixel(m->view_bitmap(), 99, 1), RGB(255, 0, 0)) << "the 100 moved left";

  // Started here so that the check after the reset can show timer 1 running.
  services::StartApiTimer(1, 500);
  m->ChooseMenu(kMeterReset);
  EXPECT_EQ(figures_.CpuSamples(), 0);
  EXPECT_TRUE(services::ProgramApiTimers().Running(1));
  EXPECT_TRUE(services::ProgramApiTimers().Running(4));
  EXPECT_EQ(m->meter().meter_type(), 2);

  // The place is written when the meter closes, and only with SaveOnExit set; both cases are
  // tried, starting with the one that must store nothing.
  mirror_.SaveOnExit = false;
  graphs_->CloseMeter();
  EXPECT_EQ(graphs_->meter(), nullptr);
  EXPECT_FALSE(services::ProgramApiTimers().Running(4));
  EXPECT_FALSE(store_->ReadStored(settings::key::FrmColorMeterPos).has_value());
  mirror_.SaveOnExit = true;
  graphs_->ShowMeter();
  ::MoveWindow(graphs_->meter()->hwnd(), 100, 120, 115, 108, TRUE);
  graphs_->CloseMeter();
  EXPECT_TRUE(store_->ReadStored(settings::key::FrmColorMeterPos).has_value());
  graphs_->ShowMeter();
  ::GetWindowRect(graphs_->meter()->hwnd(), &r);
  EXPECT_EQ(r.left, 100) << "opens at its stored place";
  EXPECT_EQ(r.top, 120);
}

// "Reset average usage" lets messages run; a close that arrives then (a
// WM_CLOSE, the program's exit) waits until the reset is done, instead of
// deleting the meter under it.
TEST_F(GraphsWin32Test, ACloseDuringTheResetWaitsForItsEnd) {
  graphs_->ShowMeter();
  MeterWindow* m = graphs_->meter();
  ASSERT_NE(m, nullptr);
  ::PostMessageA(m->hwnd(), WM_CLOSE, 0, 0);
  // The WM_CLOSE was posted, not sent, so it waits in the queue until the reset lets messages run.
  // The meter may be gone when this returns, so m is not used again.
  m->ChooseMenu(kMeterReset);
  EXPECT_EQ(graphs_->meter(), nullptr) << "closed once the reset was done";
  EXPECT_FALSE(services::ProgramApiTimers().Running(4)) << "no tick for a closed meter";
  // Lets the message loop delete the closed window before the fixture is torn down.
  PumpFor(0);
}

TEST_F(GraphsWin32Test, PlacesNoMonitorShowsGiveTheDefaultPlace) {
  // A second monitor that is gone, a damaged record, a zero size.
  mirror_.options.edge_detect = 0;
  // -1500000 / 15 puts the first graph at -100000. The second is off the screen in x alone, and
  // its valid top of 100 must be dropped as well.
  store_->Set(settings::key::GraphLeft, 1, -1500000.0);
  store_->Set(settings::key::GraphTop, 1, -1500000.0);
  store_->Set(settings::key::GraphLeft, 2, 5000.0 * 15);
  store_->Set(settings::key::GraphTop, 2, 100.0 * 15);
  ASSERT_EQ(graphs_->ShowGraphFor(90001, "a.exe", 0), OpenResult::kOpened);
  ASSERT_EQ(graphs_->ShowGraphFor(90002, "b.exe", 0), OpenResult::kOpened);
  RECT r{};
  ::GetWindowRect(graphs_->GraphOf(90001)->hwnd(), &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 40);
  ::GetWindowRect(graphs_->GraphOf(90002)->hwnd(), &r);
  // The default places go down in steps by slot: 40 for the first, 64 for the second.
  EXPECT_EQ(r.left, 64);
  EXPECT_EQ(r.top, 64);
  graphs_->CloseAllGraphs();

  mirror_.SaveOnExit = false;
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The fields are left, top, width and height. The last two records have a visible corner, so it
  // is their size that must get them refused.
  for (const char* record : {"-100000,-100000,115,108", "300,200,0,0", "300,200,-115,108"}) {
    store_->WriteSetting(settings::key::FrmColorMeterPos, record);
    graphs_->ShowMeter();
    ::GetWindowRect(graphs_->meter()->hwnd(), &r);
    EXPECT_EQ(r.right - r.left, 115) << record;
    EXPECT_EQ(r.bottom - r.top, 108) << record;
    EXPECT_EQ(r.right, work.right) << record << ": the default corner";
    EXPECT_EQ(r.bottom, work.bottom) << record;
    graphs_->CloseMeter();
  }
}

TEST_F(GraphsWin32Test, NothingLeftBehindAfterAHundredOpenCloseCycles) {
  // cycle captures this by reference, so the window counts inside it start once the first cycle
  // has set it.
  int before = -1;  // windows while none is open, known after the first cycle
  auto cycle = [&] {
    ASSERT_EQ(graphs_->ShowGraphFor(90001, "x.exe", 0), OpenResult::kOpened);
    if (before >= 0) {
      EXPECT_EQ(CountThreadWindows(), before + 2) << "the graph and its owner";
    }
    graphs_->GraphOf(90001)->RunSampleTick();
    graphs_->GraphOf(90001)->Close();
    graphs_->ShowMeter();
    if (before >= 0) {
      EXPECT_EQ(CountThreadWindows(), before + 2) << "the meter and its owner";
    }
    graphs_->CloseMeter();
    PumpFor(0);  // the closed windows are deleted from the message loop
  };
  // The first cycle is not measured: what is created once and then kept must already be in the
  // baseline.
  cycle();
  const int windows = before = CountThreadWindows();
  const DWORD gdi = CountGdiObjects();
  std::printf("[ graphs ] after 1 cycle: %d windows, %lu GDI objects\n", windows, gdi);
  for (int i = 2; i <= 100; ++i) {
    cycle();
    // Under Wine the GDI count asks about every handle index, so it is taken at every 25th cycle
    // only.
    if (i % 25 == 0) {
      std::printf("[ graphs ] after %d cycles: %d windows, %lu GDI objects\n", i,
                  CountThreadWindows(), CountGdiObjects());
    }
  }
  // Equality with the state after one cycle: a single window or GDI object left by the 99 further
  // cycles fails the test.
  EXPECT_EQ(CountThreadWindows(), windows);
  EXPECT_EQ(CountGdiObjects(), gdi);
}

}  // namespace
}  // namespace morv::graphs
