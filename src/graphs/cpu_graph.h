// CpuGraph: the decisions of one per-process CPU graph window (iCPU): the
// sample history and its countdown, the caption and the plot it draws, the
// "Graph Time" choice, the menu's marks and what each item does, the
// see-through step under the pointer, the pointer balloon's text and the
// liveness check. The Win32 window (graph_window_win32.h) calls it from its
// timers and mouse handlers and draws what it returns.
//
// A close asked for while the window is being dragged (the liveness check
// runs inside the system's move loop) is held back until the drag handler
// has returned: the drag handler still uses the window and its picture
// (HeldClose, held_close.h).
//
// Owned by its window; UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphs/held_close.h"
#include "graphs/transparency.h"
#include "process/metrics.h"
#include "process/process_access.h"

namespace morv::graphs {

using process::OleDate;
using process::Pid;

// Texts of the window and its menu.
inline constexpr char kGraphTimeMenu[] = "Graph Time";
inline constexpr const char* kGraphTimeItems[] = {"1 Minute", "3 Minutes", "5 minutes"};
// Samples are taken every divisor-th tick: with 100 samples of 600 ms the
// plot spans 60 s times the divisor ("3 Minutes" shows two).
inline constexpr int kGraphTimeDivisors[] = {1, 2, 5};
inline constexpr int kGraphTimeCount = 3;
// MnuOptions(0..12); nullptr is a separator.
inline constexpr const char* kGraphMenuItems[] = {
    nullptr,          "Stay On Top",     "Edge Detection",   "Show Caption",     nullptr,
    "Remember Positions", "Forget Positions", nullptr,       "Hide All Graphs",  "Close All Graphs",
    nullptr,          "Hide",            "Close"};
inline constexpr int kGraphMenuCount = 13;
enum GraphMenuIndex {
  kMenuStayOnTop = 1,
  kMenuEdgeDetection = 2,
  kMenuShowCaption = 3,
  kMenuRememberPositions = 5,
  kMenuForgetPositions = 6,
  kMenuHideAll = 8,
  kMenuCloseAll = 9,
  kMenuHide = 11,
  kMenuClose = 12,
};
inline constexpr char kTitleLabel[] = "Title: ";
inline constexpr char kMemoryLabel[] = "Memory: ";
inline constexpr char kUptimeLabel[] = "Uptime: ";
inline constexpr char kPidLabel[] = "PID: ";
inline constexpr char kNoTitle[] = "n/a";
inline constexpr char kExplorerExe[] = "Explorer.exe";
inline constexpr char kExplorerTitle[] = "Windows Explorer";
inline constexpr size_t kTitleMaxChars = 64;

// Timers of the window.
inline constexpr int kSampleTimerMs = 600;
inline constexpr int kAliveTimerMs = 2000;

// The graph picture: 121 x 123 pixels; its background image 121 x 121 with
// a grid line every 12 rows (10 % each).
inline constexpr int kPictureWidth = 121;
inline constexpr int kPictureHeight = 123;
inline constexpr int kImageSize = 121;
inline constexpr int kGridStep = 12;
inline constexpr Colour kGridColour = 0x00428400;  // RGB(0, 132, 66)
// Caption rectangle in picture pixels (left, top, right, bottom).
inline constexpr int kCaptionRect[4] = {2, 0, 121, 121};
// The window is the picture plus 30 twips across and 15 down.
inline constexpr int kWindowWidth = kPictureWidth + 2;
inline constexpr int kWindowHeight = kPictureHeight + 1;

inline constexpr int kHistorySize = 100;

struct PlotPoint {
  int x = 0;
  int y = 0;
};
using Plot = std::array<PlotPoint, kHistorySize>;

// The process's file name up to its last dot (the whole name without one).
std::string ShortNameOf(const std::string& exe_name);
// v with at least two digits, "%  ", the short name: "07%  notepad".
std::string CaptionText(int v, const std::string& short_name);
// Pixel of history entry i with value v: x 0..99 spread over the 121-pixel
// image, y 0 % on the bottom grid line (row 120) and 100 % on the top one.
PlotPoint PlotPointOf(int i, int v);

// The balloon's first line: "Windows Explorer" for exactly "Explorer.exe",
// else the main window's caption up to its first CR LF; "n/a" when empty;
// the first 64 characters and "..." when longer.
std::string BalloonTitle(const std::string& exe_name, const std::string& window_caption);
// Working set KB (decimal text) as "#,###K": grouped with the user's
// thousands separator like every "#,###" figure (0 stays "0"), then K;
// "n/a" when it could not be read (empty or not a number).
std::string MemoryText(const std::string& kb);
// "Title: t CR LF Memory: m CR LF Uptime: u CR LF PID: p".
std::string BalloonText(const std::string& title, const std::string& memory,
                        const std::string& uptime, Pid pid);

// The process is still in the id table, looked for from its third entry
// (the first two are never examined).
bool ProcessListed(const process::ProcessIdTable& table, Pid pid);

// The per-process sampler (clsProcessCpuUsage or the snapshot's): percent
// 0..100 since the previous call; negative when the reading failed.
class ProcessCpuSampler {
 public:
  virtual ~ProcessCpuSampler() = default;
  virtual double GetCpuUsage() = 0;
};

// What a menu item asks of the window.
enum class GraphAction {
  kNone,
  kSetTopMost,    // SetTopMost(stay_on_top())
  kKeepOnScreen,  // KeepOnScreen
  kRememberPositions,
  kForgetPositions,
  kHideAll,
  kCloseAll,
  kHide,
  kClose,
  kRestartSampleTimer,  // "Graph Time": restart Timer1
};

// What a sampling tick asks of the window.
struct GraphTick {
  bool redraw = false;         // a sample was stored: draw Caption() and PlotNow()
  KeyChange key = KeyChange::kNone;
  bool drop_balloon = false;   // DestroyBalloon: the pointer left this graph
};

class CpuGraph {
 public:
  CpuGraph(Pid pid, std::string exe_name, OleDate pid_start);

  Pid pid() const { return pid_; }
  const std::string& exe_name() const { return exe_name_; }
  const std::string& short_name() const { return short_name_; }
  OleDate pid_start() const { return pid_start_; }

  // Launch step 3: the key or alpha to start with; see_through_now follows.
  KeyChange StartLook(bool see_through_option);

  // Timer1. own_balloon_current: this graph's balloon is the program's
  // current one. Samples when the countdown runs out; a negative reading is
  // neither stored nor drawn.
  GraphTick Tick(ProcessCpuSampler& sampler, bool see_through_option, bool tool_tips,
                 bool pointer_inside, bool own_balloon_current);

  // Text across the top ("" while "Show Caption" is off) and the plot of
  // the history, for the picture.
  std::string Caption() const;
  Plot PlotNow() const;
  const std::array<int16_t, kHistorySize>& history() const { return history_; }
  int latest() const { return history_[kHistorySize - 1]; }

  // "Graph Time" item 0..2 (others ignored).
  GraphAction ChooseGraphTime(int item);
  int graph_time() const { return graph_time_; }
  int sample_divisor() const { return divisor_; }
  // MnuOptions(index): toggles its own mark first for items 1 to 3.
  GraphAction ChooseMenu(int index);
  bool stay_on_top() const { return stay_on_top_; }
  bool edge_detection() const { return edge_detection_; }
  bool show_caption() const { return show_caption_; }
  void SetEdgeDetection(bool on) { edge_detection_ = on; }

  // The pointer rests on the picture: whether to show the balloon now.
  bool WantsBalloon(bool tool_tips, bool own_balloon_current) const;

  // Timer3: true when the window is to close now. A close found during a
  // drag is kept pending instead and reported by EndDrag.
  bool AliveCheck(const process::ProcessIdTable& table);
  // Any close request (menu, "Close All Graphs"): true to close now.
  bool RequestClose() { return close_.Request(); }
  void BeginDrag() { close_.BeginLoop(); }
  // The drag handler is done; true when a close was held back meanwhile.
  bool EndDrag() { return close_.EndLoop(); }
  bool dragging() const { return close_.in_loop(); }

 private:
  Pid pid_;
  std::string exe_name_;
  std::string short_name_;
  OleDate pid_start_;
  std::array<int16_t, kHistorySize> history_{};
  int divisor_ = 0;
  int countdown_ = 0;
  int graph_time_ = 0;
  bool show_caption_ = true;
  bool stay_on_top_ = false;
  bool edge_detection_ = false;
  bool see_through_now_ = false;
  HeldClose close_;
};

}  // namespace morv::graphs
