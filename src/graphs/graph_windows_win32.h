// GraphWindows: the program's per-process CPU graph windows (at most 16,
// one per process) and its total CPU meter (at most one), as the main
// window and the options window reach them. It owns the windows, the slots,
// the group move and the meter's clock; windows that close are deleted on
// the next pass of the message loop, never inside their own handlers.
//
//   GraphWindows graphs(services);          // at program start
//   graphs.ShowGraphFor(pid, "notepad.exe", start);   // command 8
//   graphs.ShowGraphWindows(false);         // tray "Show CPU Graphs"
//   graphs.ShowMeter();                     // "TtlOnStart", "Show Total /Avg"
//   graphs.CloseAll();                      // program end
//
// UI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "graphs/cpu_meter.h"
#include "graphs/graph_services_win32.h"
#include "graphs/graph_slots.h"
#include "graphs/group_move.h"

namespace morv::graphs {

class GraphWindow;
class MeterWindow;

enum class OpenResult {
  kOpened,        // a new graph window
  kShown,         // the process already had one; it is shown
  kLimitReached,  // 16 are open ("CPU graphs limit reached (16 max).")
  kFailed,        // no window could be made
};

class GraphWindows {
 public:
  static constexpr UINT kMoveTimerMs = 10;

  explicit GraphWindows(GraphServices services);
  ~GraphWindows();
  GraphWindows(const GraphWindows&) = delete;
  GraphWindows& operator=(const GraphWindows&) = delete;

  // Opens the graph of pid, or shows its existing (perhaps hidden) one.
  OpenResult ShowGraphFor(Pid pid, const std::string& exe_name, OleDate pid_start);
  // Hides (hide true) or shows every open graph window; hidden ones keep
  // sampling.
  void ShowGraphWindows(bool hide);
  // Hides the graph windows and the meter (the hand-over to the companion
  // and the restart hide the program's windows before they end it); the
  // windows that were visible, for a restart that fails to show again.
  std::vector<HWND> HideAll();
  // The meter's position record written now, if it is open (a restart
  // writes every record before the new copy starts).
  void SaveMeterPosition();
  // Closes every graph window ("Close All Graphs").
  void CloseAllGraphs();
  // Graph windows and the meter, at program end.
  void CloseAll();
  int GraphCount() const;
  bool AnyGraphOpen() const { return GraphCount() > 0; }
  // The open graph windows in opening order (the order "Remember
  // Positions" and the group move number them).
  std::vector<GraphWindow*> OpenGraphs() const;
  GraphWindow* GraphOf(Pid pid) const;

  // The total CPU meter: opened, or brought to the front when open.
  void ShowMeter();
  void CloseMeter();
  MeterWindow* meter() const { return meter_.get(); }
  MeterClock& meter_clock() { return clock_; }
  // The start-up's reset of the average's clock (AverageSince and
  // LastMeterTick to now); the figures themselves are the program's.
  void ResetCpuSampling();

  // The options window's changes, applied to the open windows at once.
  void SetTranslucency(int level);  // SetTranslucentAll
  void SetSeeThrough(bool on);      // SetSeeThroughAll
  void EdgeDetectionTurnedOn();     // KeepOnScreen for every graph
  void SetCaptionColour(COLORREF colour);

  // Menu actions shared by every graph window.
  void RememberPositions();
  void ForgetPositions();

  // The group move (middle button on `active`); it holds the pointer
  // (PointerHeld) until it ends, however it ends.
  void BeginGroupMove(GraphWindow& active);
  // The simulated left press reached `active`: its system drag runs.
  void GroupDragStarted(GraphWindow& active);
  // Puts the other windows in formation around `active`; ends the move.
  void EndGroupMove(GraphWindow& active);
  bool group_move_active() const { return group_active_ != nullptr; }
  // The four-way pointer, while a group move is on.
  bool ShowsMoveCursor() const { return group_move_.ShowsMoveCursor(); }
  // "Edge Detection" of every graph that has it checked.
  void KeepGraphsOnScreen();

  // Called by a window when it has closed: frees its slot and schedules
  // its deletion.
  void GraphClosed(GraphWindow& window);
  void MeterClosed();
  // Deletes the closed windows now (the message loop does it otherwise).
  void DeleteClosed();

  const GraphServices& services() const { return services_; }
  GraphSlots& slots() { return slots_; }

 private:
  static LRESULT CALLBACK ReaperProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleReaper(UINT msg, WPARAM wp, LPARAM lp);
  void ScheduleDelete();
  void MoveInFormation();

  GraphServices services_;
  GraphSlots slots_;
  MeterClock clock_;
  std::vector<std::unique_ptr<GraphWindow>> graphs_;
  std::vector<std::unique_ptr<GraphWindow>> closed_;
  std::unique_ptr<MeterWindow> meter_;
  std::unique_ptr<MeterWindow> closed_meter_;
  // Formation of the group move: offsets of the other windows, in the
  // order of OpenGraphs without the active one.
  GraphWindow* group_active_ = nullptr;
  GroupMove group_move_;
  std::vector<POINT> offsets_;
  HWND reaper_ = nullptr;
};

}  // namespace morv::graphs
