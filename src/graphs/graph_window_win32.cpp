/*
 * Runs the window of one process's CPU graph: timer ticks, mouse input and menu choices go to
 * graph_, and its answers are carried out with Win32 calls. Create has to succeed before Launch,
 * which needs the window and the menu. A sample tick draws into picture_, and WM_PAINT only copies
 * that bitmap to the screen. Close asks graph_ first, because a drag or menu loop may hold it
 * back; WM_DESTROY then reports to the manager, which keeps the object for later deletion.
 */
#include "graphs/graph_window_win32.h"

#include <utility>

#include "common/window_proc_win32.h"
#include "common/fonts_win32.h"
#include "common/twips.h"
#include "graphs/graph_slots.h"
#include "graphs/graph_windows_win32.h"
#include "graphs/move_timer_win32.h"
#include "graphs/transparency_win32.h"
#include "graphs/window_parts_win32.h"
#include "services/balloon_win32.h"
#include "services/window_services_win32.h"
#include "settings/colour_index.h"
#include "settings/window_placement_win32.h"

namespace morv::graphs {
namespace {

using win32::SelectObjectScope;
using win32::UniqueGdiObject;
using win32::UniqueMemoryDc;

constexpr UINT_PTR kSampleTimerId = 1;  // Timer1
constexpr UINT_PTR kAliveTimerId = 3;   // Timer3
// A graph time k has command id 100 + k and a menu item k has 200 + k, so kGraphTimeCount must not
// exceed 100 or the ranges meet. Neither range includes 0, which TrackPopupMenuEx returns when
// nothing is chosen.
constexpr UINT kGraphTimeFirstId = 100;
constexpr UINT kMenuFirstId = 200;
constexpr COLORREF kDigitColour = RGB(255, 255, 255);

// The grid's tiny digits, 3 x 5, at the lines for 80, 60, 40 and 20 %.
constexpr ScaleDigit kGridDigits[] = {
    {24, {"###", "#.#", "###", "#.#", "###"}},
    {48, {"###", "#..", "###", "#.#", "###"}},
    {72, {"#.#", "#.#", "###", "..#", "..#"}},
    {96, {"###", "..#", "###", "#..", "###"}},
};
constexpr int kGridDigitLeft = 115;

// The picture's background image: the see-through colour, the green frame
// and grid every 12 rows, the white digits.
UniqueGdiObject MakeBackground(HDC reference) {
  UniqueGdiObject bmp(::CreateCompatibleBitmap(reference, kImageSize, kImageSize));
  UniqueMemoryDc dc(::CreateCompatibleDC(reference));
  // An empty result leaves background_ empty, and DrawPicture then does nothing.
  if (!bmp || !dc) return UniqueGdiObject();
  SelectObjectScope sel(dc.Get(), bmp.Get());
  const COLORREF grid = ToColorRef(kGridColour);
  FillColour(dc.Get(), 0, 0, kImageSize, kImageSize, ToColorRef(kSeeThroughKey));
  // With 121 rows and a step of 12 the lines fall on rows 0, 12 and so on to 120, so the loop also
  // draws the top and bottom of the frame.
  for (int y = 0; y < kImageSize; y += kGridStep) {
    FillColour(dc.Get(), 0, y, kImageSize, y + 1, grid);
  }
  FillColour(dc.Get(), 0, 0, 1, kImageSize, grid);
  FillColour(dc.Get(), kImageSize - 1, 0, kImageSize, kImageSize, grid);
  for (const ScaleDigit& d : kGridDigits) StampScaleDigit(dc.Get(), d, kGridDigitLeft, kDigitColour);
  return bmp;
}

}  // namespace

// Makes no window yet: hwnd_ stays null, and closed() true, until Create.
GraphWindow::GraphWindow(GraphWindows& manager, const GraphServices& services, Pid pid,
                         std::string exe_name, OleDate pid_start)
    : manager_(manager),
      services_(services),
      graph_(pid, std::move(exe_name), pid_start),
      sampler_(services.host.MakeSampler(pid)) {}

// DestroyWindow sends WM_DESTROY before it returns, so OnDestroy still runs with the members
// alive. If Launch never ran, slot_ is 0, which GraphSlots::Free ignores.
GraphWindow::~GraphWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

LRESULT CALLBACK GraphWindow::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<GraphWindow, &GraphWindow::hwnd_, &GraphWindow::Handle>(
      hwnd, msg, wp, lp);
}

bool GraphWindow::Create() {
  // The invisible owner: no taskbar button, and the graph stays on the
  // screen while the main window lives in the tray. It goes with the graph.
  if (CreateOwnedPopup(services_.instance, kGraphClassName, Trampoline, WS_EX_TOOLWINDOW,
                       kWindowWidth, kWindowHeight, owner_, this) == nullptr) {
    return false;
  }
  win32::WindowDc screen(nullptr);
  background_ = MakeBackground(screen.Get());
  // Made against the screen's DC, because a bitmap compatible with a new memory DC would be
  // monochrome.
  picture_.Reset(::CreateCompatibleBitmap(screen.Get(), kPictureWidth, kPictureHeight));
  font_ = win32::CreateTahoma(8.25);
  caption_colour_ = settings::ColorFromIndex(services_.settings.options.grph_cap_colur);
  BuildMenu();
  // Comes last because it uses both bitmaps, the font and the caption colour; it gives the first
  // paint something to copy.
  DrawPicture();
  return true;
}

void GraphWindow::Launch(int slot) {
  const settings::Options& o = services_.settings.options;
  switch (graph_.StartLook(o.see_thru_cpu)) {
    case KeyChange::kSeeThrough:
      SetColorKey(hwnd_, kSeeThroughKey);
      break;
    default:
      SetTranslucent(hwnd_, o.trans_level);
      break;
  }
  // Kept so that GraphClosed can free the slot when the window goes.
  slot_ = slot;
  // Without a remembered place, or with one no monitor shows any more, the
  // graphs cascade by slot.
  const GraphPlace cascade = DefaultGraphPlace(slot);
  // The cascade is converted to twips because RememberedGraphPlace divides by the same factor. For
  // slot 3 the default is 40 + 24 * 2 = 88 pixels before and after.
  const double top =
      services_.store.Get(settings::key::GraphTop, slot, cascade.top * kTwipsPerPixel);
  const double left =
      services_.store.Get(settings::key::GraphLeft, slot, cascade.left * kTwipsPerPixel);
  const GraphPlace place = RememberedGraphPlace(slot, left, top, settings::MonitorWorkAreas());
  ::MoveWindow(hwnd_, place.left, place.top, kWindowWidth, kWindowHeight, TRUE);
  ::SetTimer(hwnd_, kSampleTimerId, kSampleTimerMs, nullptr);
  // Replays the menu choice, so the setting takes the same path as a click: graph_ decides, the
  // marks are refreshed and the returned action is carried out.
  if (services_.store.Get(settings::key::ChkCPUGraphTop) == 1) OnMenu(kMenuFirstId + kMenuStayOnTop);
  // Follows the move, so that KeepOnScreen works on the final place, and precedes showing the
  // window.
  if (o.edge_detect == 1) {
    graph_.SetEdgeDetection(true);
    UpdateMenuMarks();
    services::KeepOnScreen(hwnd_);
  }
  ::SetTimer(hwnd_, kAliveTimerId, kAliveTimerMs, nullptr);
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

// Can be called from within this window's own handler. When RequestClose refuses, the handler that
// runs the loop learns of it from EndDrag and calls Close again. DestroyWindow runs OnDestroy
// before returning, but GraphClosed only queues the object, so it outlives this call.
void GraphWindow::Close() {
  if (hwnd_ == nullptr) return;
  if (!graph_.RequestClose()) return;  // after the drag or menu loop
  ::DestroyWindow(hwnd_);
  owner_.Reset();
}

void GraphWindow::OnDestroy() {
  ::KillTimer(hwnd_, kAliveTimerId);
  ::KillTimer(hwnd_, kSampleTimerId);
  services::DestroyBalloon();
  own_balloon_ = nullptr;
  // Comes last: it frees the slot, ends a group move led by this window and passes the object to
  // the list of closed windows.
  manager_.GraphClosed(*this);
}

// The caption is part of the bitmap, so a new colour shows only after a redraw and a repaint.
void GraphWindow::SetCaptionColour(COLORREF colour) {
  caption_colour_ = colour;
  DrawPicture();
  if (hwnd_ != nullptr) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// The balloon is shared through services. Once another one has replaced it, the handle kept here
// no longer matches and the answer is false.
bool GraphWindow::OwnBalloonCurrent() const {
  return own_balloon_ != nullptr && own_balloon_ == services::BalloonWindow();
}

// Other values leave the window's colour key as it is.
void GraphWindow::ApplyKey(KeyChange change) {
  if (change == KeyChange::kSeeThrough) SetColorKey(hwnd_, kSeeThroughKey);
  if (change == KeyChange::kOpaque) SetColorKey(hwnd_, kOpaqueKey);
}

void GraphWindow::RunSampleTick() {
  // The tick methods are public and can be called after the window has closed.
  if (hwnd_ == nullptr) return;
  const settings::Options& o = services_.settings.options;
  const RECT picture{0, 0, kPictureWidth, kPictureHeight};
  // Tick takes the sample and decides; its answer says separately whether to redraw, drop the
  // balloon or change the colour key.
  const GraphTick tick = graph_.Tick(*sampler_, o.see_thru_cpu, o.cpu_tool_tips == 1,
                                     PointerInside(hwnd_, picture), OwnBalloonCurrent());
  if (tick.redraw) {
    DrawPicture();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
  }
  if (tick.drop_balloon) {
    own_balloon_ = nullptr;
    services::DestroyBalloon();
  }
  ApplyKey(tick.key);
}

void GraphWindow::RunAliveTick() {
  if (hwnd_ == nullptr) return;
  // The timer also fires inside a drag or menu loop, and then Close is held back until the loop
  // ends.
  if (graph_.AliveCheck(services_.host.ProcessIds())) Close();
}

// Rebuilds the whole picture in layers: see-through colour, grid image, caption, plot. The picture
// is 123 rows high and the grid image 121, so the first fill is what covers the two rows below the
// grid.
void GraphWindow::DrawPicture() {
  if (!picture_ || !background_) return;
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  UniqueMemoryDc src(::CreateCompatibleDC(screen.Get()));
  SelectObjectScope sel(dc.Get(), picture_.Get());
  FillColour(dc.Get(), 0, 0, kPictureWidth, kPictureHeight, ToColorRef(kSeeThroughKey));
  {
    SelectObjectScope bg(src.Get(), background_.Get());
    ::BitBlt(dc.Get(), 0, 0, kImageSize, kImageSize, src.Get(), 0, 0, SRCCOPY);
  }
  const std::string caption = graph_.Caption();
  if (!caption.empty()) {
    SelectObjectScope f(dc.Get(), font_.Get());
    ::SetBkMode(dc.Get(), TRANSPARENT);
    ::SetTextColor(dc.Get(), caption_colour_);
    RECT r{kCaptionRect[0], kCaptionRect[1], kCaptionRect[2], kCaptionRect[3]};
    ::DrawTextA(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &r,
                DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS | DT_LEFT | DT_TOP);
  }
  const COLORREF plot_colour = settings::ColorFromIndex(services_.settings.options.grph_val_colr);
  UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, plot_colour));
  SelectObjectScope p(dc.Get(), pen.Get());
  const Plot plot = graph_.PlotNow();
  ::MoveToEx(dc.Get(), plot[0].x, plot[0].y, nullptr);
  // LineTo leaves out its end point. The next line starts there and covers it, but after the last
  // one the point has to be set by SetPixel.
  for (size_t i = 1; i < plot.size(); ++i) ::LineTo(dc.Get(), plot[i].x, plot[i].y);
  ::SetPixel(dc.Get(), plot.back().x, plot.back().y, plot_colour);
}

void GraphWindow::PaintTo(HDC dc) {
  UniqueMemoryDc src(::CreateCompatibleDC(dc));
  {
    SelectObjectScope sel(src.Get(), picture_.Get());
    ::BitBlt(dc, 0, 0, kPictureWidth, kPictureHeight, src.Get(), 0, 0, SRCCOPY);
  }
  // The margin beside and below the picture takes the see-through colour.
  const COLORREF key = ToColorRef(kSeeThroughKey);
  // The two strips do not overlap: this one runs the full window height, and the lower one stops
  // at the picture's width.
  FillColour(dc, kPictureWidth, 0, kWindowWidth, kWindowHeight, key);
  FillColour(dc, 0, kPictureHeight, kPictureWidth, kWindowHeight, key);
}

void GraphWindow::BuildMenu() {
  menu_.Reset(::CreatePopupMenu());
  time_menu_ = ::CreatePopupMenu();
  for (int k = 0; k < kGraphTimeCount; ++k) {
    ::AppendMenuA(time_menu_, MF_STRING, kGraphTimeFirstId + k, kGraphTimeItems[k]);
  }
  ::AppendMenuA(menu_.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(time_menu_), kGraphTimeMenu);
  AppendMenuItems(menu_.Get(), kGraphMenuItems, kGraphMenuCount, kMenuFirstId);
  UpdateMenuMarks();
}

// The state lives in graph_ and the marks are only a copy, so this has to run after a change
// there.
void GraphWindow::UpdateMenuMarks() {
  for (int k = 0; k < kGraphTimeCount; ++k) {
    ::CheckMenuItem(time_menu_, kGraphTimeFirstId + k,
                    MF_BYCOMMAND | (graph_.graph_time() == k ? MF_CHECKED : MF_UNCHECKED));
  }
  SetMenuMarks(menu_.Get(), kMenuFirstId,
               {{kMenuStayOnTop, graph_.stay_on_top()},
                {kMenuEdgeDetection, graph_.edge_detection()},
                {kMenuShowCaption, graph_.show_caption()}});
}

// An id outside both ranges leaves the action at kNone, and only the marks are refreshed.
void GraphWindow::OnMenu(UINT id) {
  GraphAction action = GraphAction::kNone;
  if (id >= kGraphTimeFirstId && id < kGraphTimeFirstId + kGraphTimeCount) {
    action = graph_.ChooseGraphTime(static_cast<int>(id - kGraphTimeFirstId));
  } else if (id >= kMenuFirstId && id < kMenuFirstId + kGraphMenuCount) {
    action = graph_.ChooseMenu(static_cast<int>(id - kMenuFirstId));
  }
  UpdateMenuMarks();
  switch (action) {
    case GraphAction::kNone:
      break;
    // Restarting makes the next sample come a full kSampleTimerMs after the choice.
    case GraphAction::kRestartSampleTimer:
      ::KillTimer(hwnd_, kSampleTimerId);
      ::SetTimer(hwnd_, kSampleTimerId, kSampleTimerMs, nullptr);
      break;
    case GraphAction::kSetTopMost:
      services::SetTopMost(hwnd_, graph_.stay_on_top());
      break;
    case GraphAction::kKeepOnScreen:
      services::KeepOnScreen(hwnd_);
      break;
    case GraphAction::kRememberPositions:
      manager_.RememberPositions();
      break;
    case GraphAction::kForgetPositions:
      manager_.ForgetPositions();
      break;
    case GraphAction::kHideAll:
      // The argument means hide, so true hides every open graph, this one included.
      manager_.ShowGraphWindows(true);
      break;
    case GraphAction::kCloseAll:
      manager_.CloseAllGraphs();
      break;
    case GraphAction::kHide:
      ::ShowWindow(hwnd_, SW_HIDE);
      break;
    case GraphAction::kClose:
      Close();
      break;
  }
}

// Hands the drag to the system: with the capture released, a button press on the caption starts
// the move loop, and SendMessage returns only when that loop ends. What follows it is therefore
// the work at the end of the drag.
void GraphWindow::OnLeftDown() {
  services_.pointer_held.Set(true);
  // The system's move loop runs this window's timers too; a close it asks
  // for waits until the loop and this handler are done with the window.
  graph_.BeginDrag();
  // Tells the manager that the press has arrived, which its move timer checks for; without a group
  // move led by this window it does nothing.
  manager_.GroupDragStarted(*this);
  ::ReleaseCapture();
  ::SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  StopMoveTimer();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (manager_.group_move_active()) manager_.EndGroupMove(*this);
  manager_.KeepGraphsOnScreen();
  services_.pointer_held.Set(false);
  // Stays last, because a held-back close destroys the window that the steps above still use.
  if (graph_.EndDrag()) Close();
}

// Turns a middle press into a left drag. The formation is recorded first, while the windows are
// still in place; then a middle release and a left press are injected. SendInput only queues them,
// so OnLeftDown runs after this handler has returned.
void GraphWindow::OnMiddleDown() {
  manager_.BeginGroupMove(*this);
  INPUT up{};
  up.type = INPUT_MOUSE;
  up.mi.dwFlags = MOUSEEVENTF_MIDDLEUP;
  ::SendInput(1, &up, sizeof(up));
  ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
  // The synthesized press arrives as a left-button press: the system drag
  // of OnLeftDown, with the move timer keeping the others in formation.
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  if (::SendInput(1, &down, sizeof(down)) == 0) {
    // No drag will come to end the move: end it here, so that the engine
    // does not stay held. A press sent but taken by another window is
    // ended by the manager's move timer.
    manager_.EndGroupMove(*this);
  }
}

// The window must be in the foreground before the menu opens, or a click elsewhere would not
// dismiss it. TPM_RETURNCMD returns the chosen id instead of posting a command, so the choice can
// wait until the loop is over.
void GraphWindow::OnRightUp() {
  POINT at{};
  ::GetCursorPos(&at);
  ::SetForegroundWindow(hwnd_);
  graph_.BeginDrag();  // the menu's loop holds closes back like a drag
  const UINT id = static_cast<UINT>(::TrackPopupMenuEx(
      menu_.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, hwnd_, nullptr));
  // Precedes OnMenu, since a close chosen in the menu would otherwise be held back like one
  // requested during the loop.
  const bool close_pending = graph_.EndDrag();
  if (id != 0) OnMenu(id);
  if (close_pending) Close();
}

void GraphWindow::OnPointerRest() {
  const settings::Options& o = services_.settings.options;
  // Mouse moves arrive in quick succession, so this decision comes before the host is asked for
  // caption and memory.
  if (!graph_.WantsBalloon(o.cpu_tool_tips == 1, OwnBalloonCurrent())) return;
  const Pid pid = graph_.pid();
  const std::string title = BalloonTitle(graph_.exe_name(), services_.host.WindowCaption(pid));
  const std::string memory = MemoryText(services_.host.MemoryKb(pid));
  const std::string uptime = process::FormatUpTime(graph_.pid_start(), services_.host.Now());
  services::ShowBalloon(BalloonText(title, memory, uptime, pid), hwnd_, graph_.exe_name(), true);
  // Read after ShowBalloon, so that OwnBalloonCurrent compares against the new balloon.
  own_balloon_ = services::BalloonWindow();
}

LRESULT GraphWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kSampleTimerId) RunSampleTick();
      if (wp == kAliveTimerId) RunAliveTick();
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased: PaintTo covers the whole window, and erasing first would
      // flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd_, &ps);
      PaintTo(dc);
      ::EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnLeftDown();
      return 0;
    case WM_MBUTTONDOWN:
      OnMiddleDown();
      return 0;
    case WM_RBUTTONUP:
      OnRightUp();
      return 0;
    case WM_MOUSEMOVE:
      OnPointerRest();
      return 0;
    case WM_SETCURSOR:
      // The class cursor (the arrow) would replace the group move's pointer
      // at the next move.
      if (manager_.ShowsMoveCursor()) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return TRUE;
      }
      return ::DefWindowProcA(hwnd_, msg, wp, lp);
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return ::DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

}  // namespace morv::graphs
