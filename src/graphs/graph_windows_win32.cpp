/*
 * Owns the graph windows and the meter and does what concerns several of them at once: opening,
 * hiding, stored positions and the group move. A window that closes moves from graphs_ or meter_
 * to closed_ or closed_meter_, and a message posted to a hidden window deletes it later. A group
 * move goes from BeginGroupMove through GroupDragStarted and timed calls of MoveInFormation to
 * EndGroupMove; a missed press or the leader's closing ends it early, and each ending gives back
 * pointer_held.
 */
#include "graphs/graph_windows_win32.h"

#include <algorithm>
#include <utility>

#include "common/twips.h"
#include "common/window_proc_win32.h"
#include "graphs/cpu_meter_window_win32.h"
#include "graphs/graph_window_win32.h"
#include "graphs/move_timer_win32.h"
#include "graphs/transparency_win32.h"
#include "services/window_services_win32.h"

namespace morv::graphs {
namespace {

constexpr char kReaperClass[] = "MorvGraphReaper";
constexpr UINT kDeleteClosed = WM_APP + 1;

}  // namespace

LRESULT CALLBACK GraphWindows::ReaperProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<GraphWindows, &GraphWindows::reaper_,
                                   &GraphWindows::HandleReaper>(hwnd, msg, wp, lp);
}

LRESULT GraphWindows::HandleReaper(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kDeleteClosed) {
    DeleteClosed();
    return 0;
  }
  return ::DefWindowProcA(reaper_, msg, wp, lp);
}

GraphWindows::GraphWindows(GraphServices services) : services_(std::move(services)) {
  ResetCpuSampling();
  // A message-only window that is never shown and exists to receive kDeleteClosed. Without it
  // ScheduleDelete posts nothing, and closed graphs wait in closed_ for a direct DeleteClosed, at
  // the latest the destructor's.
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = ReaperProc;
  wc.hInstance = services_.instance;
  wc.lpszClassName = kReaperClass;
  win32::RegisterWindowClass(wc);
  ::CreateWindowExA(0, kReaperClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, services_.instance,
                    this);
}

GraphWindows::~GraphWindows() {
  CloseAll();
  StopMoveTimer();
  // Whatever could not close (a drag still running) goes now.
  std::vector<std::unique_ptr<GraphWindow>> rest = std::move(graphs_);
  std::unique_ptr<MeterWindow> meter = std::move(meter_);
  // graphs_ and meter_ are already empty, so a window destroyed by its destructor is not found by
  // GraphClosed and not queued for a second deletion.
  rest.clear();
  meter.reset();
  DeleteClosed();
  if (reaper_ != nullptr) ::DestroyWindow(reaper_);
}

OpenResult GraphWindows::ShowGraphFor(Pid pid, const std::string& exe_name, OleDate pid_start) {
  if (GraphWindow* existing = GraphOf(pid)) {
    if (!::IsWindowVisible(existing->hwnd())) ::ShowWindow(existing->hwnd(), SW_SHOWNOACTIVATE);
    return OpenResult::kShown;
  }
  if (slots_.Full()) return OpenResult::kLimitReached;
  auto window = std::make_unique<GraphWindow>(*this, services_, pid, exe_name, pid_start);
  if (!window->Create()) return OpenResult::kFailed;
  GraphWindow* w = window.get();
  graphs_.push_back(std::move(window));
  // Take cannot return 0 after the Full check. It follows Create, so a failed window uses up no
  // slot.
  w->Launch(slots_.Take());
  return OpenResult::kOpened;
}

void GraphWindows::ShowGraphWindows(bool hide) {
  for (GraphWindow* w : OpenGraphs()) ::ShowWindow(w->hwnd(), hide ? SW_HIDE : SW_SHOWNOACTIVATE);
}

std::vector<HWND> GraphWindows::HideAll() {
  // Windows that were already hidden stay off the list, so showing it again does not bring them
  // back.
  std::vector<HWND> hidden;
  for (GraphWindow* w : OpenGraphs())
    if (::IsWindowVisible(w->hwnd())) hidden.push_back(w->hwnd());
  if (meter_ && !meter_->closed() && ::IsWindowVisible(meter_->hwnd()))
    hidden.push_back(meter_->hwnd());
  for (HWND w : hidden) ::ShowWindow(w, SW_HIDE);
  return hidden;
}

void GraphWindows::SaveMeterPosition() {
  if (meter_ && !meter_->closed()) meter_->SavePosition();
}

void GraphWindows::CloseAllGraphs() {
  // OpenGraphs returns a separate list, which this loop needs because Close moves entries out of
  // graphs_. The pointers stay valid since deletion is only posted.
  for (GraphWindow* w : OpenGraphs()) w->Close();
}

void GraphWindows::CloseAll() {
  CloseAllGraphs();
  CloseMeter();
}

int GraphWindows::GraphCount() const {
  return static_cast<int>(OpenGraphs().size());
}

std::vector<GraphWindow*> GraphWindows::OpenGraphs() const {
  std::vector<GraphWindow*> open;
  for (const auto& w : graphs_) {
    if (!w->closed()) open.push_back(w.get());
  }
  return open;
}

GraphWindow* GraphWindows::GraphOf(Pid pid) const {
  for (GraphWindow* w : OpenGraphs()) {
    if (w->pid() == pid) return w;
  }
  return nullptr;
}

void GraphWindows::ShowMeter() {
  if (meter_ && !meter_->closed()) {
    ::ShowWindow(meter_->hwnd(), SW_SHOWNOACTIVATE);
    services::SetTopMost(meter_->hwnd(), true);
    return;
  }
  auto meter = std::make_unique<MeterWindow>(*this, services_, clock_);
  MeterWindow* m = meter.get();
  meter_ = std::move(meter);
  if (!m->Create()) meter_.reset();
}

void GraphWindows::ResetCpuSampling() {
  const OleDate now = services_.host.Now();
  clock_ = MeterClock{now, now};
}

void GraphWindows::CloseMeter() {
  if (meter_) meter_->Close();
}

void GraphWindows::SetTranslucency(int level) {
  SetTranslucentAll(level);
}

void GraphWindows::SetSeeThrough(bool on) {
  SetSeeThroughAll(on);
}

void GraphWindows::EdgeDetectionTurnedOn() {
  for (GraphWindow* w : OpenGraphs()) services::KeepOnScreen(w->hwnd());
}

void GraphWindows::SetCaptionColour(COLORREF colour) {
  for (GraphWindow* w : OpenGraphs()) w->SetCaptionColour(colour);
  if (meter_ && !meter_->closed()) meter_->SetCaptionColour(colour);
}

void GraphWindows::RememberPositions() {
  int n = 0;
  // Numbers follow opening order, not slots: graphs in slots 2 and 5, opened in that order, are
  // stored as 1 and 2. A window whose rectangle cannot be read takes no number, and
  // higher-numbered records stay as they were.
  for (GraphWindow* w : OpenGraphs()) {
    RECT r{};
    if (!::GetWindowRect(w->hwnd(), &r)) continue;
    ++n;
    services_.store.Set(settings::key::GraphTop, n, r.top * kTwipsPerPixel);
    services_.store.Set(settings::key::GraphLeft, n, r.left * kTwipsPerPixel);
  }
}

void GraphWindows::ForgetPositions() {
  // GraphTop's range serves both keys, so the two have to cover the same numbers.
  for (int n = settings::key::GraphTop.first; n <= settings::key::GraphTop.last; ++n) {
    services_.store.Remove(settings::key::GraphTop, n);
    services_.store.Remove(settings::key::GraphLeft, n);
  }
}

void GraphWindows::BeginGroupMove(GraphWindow& active) {
  services_.pointer_held.Set(true);
  group_active_ = &active;
  group_move_.Begin(::GetTickCount());
  offsets_.clear();
  RECT a{};
  ::GetWindowRect(active.hwnd(), &a);
  for (GraphWindow* w : OpenGraphs()) {
    if (w == &active) continue;
    RECT r{};
    ::GetWindowRect(w->hwnd(), &r);
    // With the leader at 100, 150, a graph at 300, 200 is stored as 200, 50 and later placed that
    // far from the leader's new corner.
    offsets_.push_back(POINT{r.left - a.left, r.top - a.top});
  }
  StartMoveTimer(kMoveTimerMs, [this] { MoveInFormation(); });
}

void GraphWindows::GroupDragStarted(GraphWindow& active) {
  if (group_active_ == &active) group_move_.DragStarted();
}

void GraphWindows::MoveInFormation() {
  if (group_move_.PressMissed(::GetTickCount())) {
    // The simulated press went elsewhere: no drag will end this move.
    StopMoveTimer();
    group_active_ = nullptr;
    group_move_.End();
    services_.pointer_held.Set(false);
    return;
  }
  if (group_active_ == nullptr || group_active_->closed()) return;
  RECT a{};
  ::GetWindowRect(group_active_->hwnd(), &a);
  size_t n = 0;
  for (GraphWindow* w : OpenGraphs()) {
    if (w == group_active_) continue;
    // When there are more windows than offsets, as after a graph opened during the move, the last
    // ones stay where they are.
    if (n >= offsets_.size()) break;
    ::SetWindowPos(w->hwnd(), nullptr, a.left + offsets_[n].x, a.top + offsets_[n].y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++n;
  }
}

void GraphWindows::EndGroupMove(GraphWindow& active) {
  if (group_active_ != &active) return;
  // One more pass, because the leader may have moved since the last timer tick; it needs
  // group_active_, which is cleared only afterwards.
  MoveInFormation();
  StopMoveTimer();
  group_active_ = nullptr;
  group_move_.End();
  services_.pointer_held.Set(false);
}

void GraphWindows::KeepGraphsOnScreen() {
  for (GraphWindow* w : OpenGraphs()) {
    if (w->edge_detection()) services::KeepOnScreen(w->hwnd());
  }
}

void GraphWindows::GraphClosed(GraphWindow& window) {
  slots_.Free(window.slot());
  // With the leader gone no drag end will reach EndGroupMove, so the move is ended here; otherwise
  // the pointer would stay held.
  if (group_active_ == &window) {
    StopMoveTimer();
    group_active_ = nullptr;
    group_move_.End();
    services_.pointer_held.Set(false);
  }
  auto it = std::find_if(graphs_.begin(), graphs_.end(),
                         [&](const std::unique_ptr<GraphWindow>& p) { return p.get() == &window; });
  if (it == graphs_.end()) return;  // being deleted already
  // Only the ownership moves, not the object, so the window's handler can still finish.
  closed_.push_back(std::move(*it));
  graphs_.erase(it);
  ScheduleDelete();
}

void GraphWindows::MeterClosed() {
  if (!meter_) return;
  closed_meter_ = std::move(meter_);
  ScheduleDelete();
}

void GraphWindows::ScheduleDelete() {
  if (reaper_ != nullptr) ::PostMessageA(reaper_, kDeleteClosed, 0, 0);
}

void GraphWindows::DeleteClosed() {
  // The lists are emptied before anything is deleted, so a call back from a destructor does not
  // meet a half-cleared list.
  std::vector<std::unique_ptr<GraphWindow>> closed = std::move(closed_);
  std::unique_ptr<MeterWindow> meter = std::move(closed_meter_);
  closed.clear();
  meter.reset();
}

}  // namespace morv::graphs
