/*
 * Keeps the state of one process's CPU graph and decides what should happen to it, without drawing
 * or touching a window. The caller feeds in timer ticks and menu choices and carries out the
 * GraphTick, KeyChange or GraphAction it gets back. Tick moves samples into history_, from which
 * Caption and PlotNow derive what is shown. The free functions build texts and points from their
 * arguments alone.
 */
#include "graphs/cpu_graph.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/number_format.h"

namespace morv::graphs {

// Cuts at the last dot: "a.b.exe" gives "a.b", and a name without a dot stays whole.
std::string ShortNameOf(const std::string& exe_name) {
  const size_t dot = exe_name.rfind('.');
  return dot == std::string::npos ? exe_name : exe_name.substr(0, dot);
}

// Pads to two digits: 7 gives "07%", while 100 takes three.
std::string CaptionText(int v, const std::string& short_name) {
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%02d", v);
  return std::string(digits) + "%  " + short_name;
}

// Spreads the history over the full image width. The y axis points down, so 100 lands on row 0 and
// 0 on the bottom row, kImageSize - 1; Tick holds its samples to that range.
PlotPoint PlotPointOf(int i, int v) {
  const double x = i * static_cast<double>(kImageSize - 1) / (kHistorySize - 1);
  const double y = (100 - v) * static_cast<double>(kImageSize - 1) / 100.0;
  return {static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
}

std::string BalloonTitle(const std::string& exe_name, const std::string& window_caption) {
  std::string title = exe_name == kExplorerExe ? std::string(kExplorerTitle) : window_caption;
  // The cut at the line break comes before the empty test, so a caption that starts with a break
  // also yields kNoTitle. The dots are added after the length cut and come on top of
  // kTitleMaxChars.
  const size_t crlf = title.find("\r\n");
  if (crlf != std::string::npos) title.resize(crlf);
  if (title.empty()) return kNoTitle;
  if (title.size() > kTitleMaxChars) title = title.substr(0, kTitleMaxChars) + "...";
  return title;
}

std::string MemoryText(const std::string& kb) {
  // More than 18 digits is no memory figure (and would not fit 64 bits).
  if (kb.empty() || kb.size() > 18 || kb.find_first_not_of("0123456789") != std::string::npos)
    return kNoTitle;
  const int64_t value = std::stoll(kb);
  return (value == 0 ? std::string("0") : FormatGrouped(value)) + "K";
}

std::string BalloonText(const std::string& title, const std::string& memory,
                        const std::string& uptime, Pid pid) {
  return std::string(kTitleLabel) + title + "\r\n" + kMemoryLabel + memory + "\r\n" +
         kUptimeLabel + uptime + "\r\n" + kPidLabel + std::to_string(pid);
}

bool ProcessListed(const process::ProcessIdTable& table, Pid pid) {
  // Count() itself is a valid index, hence <=. Entries below kFirstExamined are skipped, so a pid
  // found just there counts as not listed.
  for (int i = process::ProcessIdTable::kFirstExamined; i <= table.Count(); ++i) {
    if (table.At(i) == pid) return true;
  }
  return false;
}

CpuGraph::CpuGraph(Pid pid, std::string exe_name, OleDate pid_start)
    : pid_(pid),
      exe_name_(std::move(exe_name)),
      short_name_(ShortNameOf(exe_name_)),
      pid_start_(pid_start) {}

KeyChange CpuGraph::StartLook(bool see_through_option) {
  see_through_now_ = see_through_option;
  return see_through_option ? KeyChange::kSeeThrough : KeyChange::kNone;
}

// Samples on one tick in divisor_: with 4, the countdown runs 3, 2, 1, 0 and the fourth tick
// samples. The balloon and see-through answers are worked out on each tick, sampled or not.
GraphTick CpuGraph::Tick(ProcessCpuSampler& sampler, bool see_through_option, bool tool_tips,
                         bool pointer_inside, bool own_balloon_current) {
  GraphTick tick;
  --countdown_;
  if (countdown_ < 1) {
    countdown_ = divisor_;
    const double usage = sampler.GetCpuUsage();
    // A negative usage adds no sample and asks for no redraw. The countdown is already reloaded,
    // so the next try comes a full interval later.
    if (usage >= 0) {
      // The fraction is dropped, so 12.9 counts as 12, and anything above 100 is held at 100 to
      // keep the plot inside the image.
      int v = static_cast<int>(usage);
      if (v > 100) v = 100;
      // Index 0 holds the oldest sample, which falls out; the newest goes in at the end.
      for (int i = 0; i + 1 < kHistorySize; ++i) history_[i] = history_[i + 1];
      history_[kHistorySize - 1] = static_cast<int16_t>(v);
      tick.redraw = true;
    }
  }
  tick.drop_balloon = tool_tips && !pointer_inside && own_balloon_current;
  tick.key = SeeThroughStep(see_through_option, pointer_inside, &see_through_now_);
  return tick;
}

std::string CpuGraph::Caption() const {
  return show_caption_ ? CaptionText(latest(), short_name_) : std::string();
}

Plot CpuGraph::PlotNow() const {
  Plot plot;
  for (int i = 0; i < kHistorySize; ++i) plot[i] = PlotPointOf(i, history_[i]);
  return plot;
}

GraphAction CpuGraph::ChooseGraphTime(int item) {
  if (item < 0 || item >= kGraphTimeCount) return GraphAction::kNone;
  graph_time_ = item;
  divisor_ = kGraphTimeDivisors[item];
  // Starts the new interval in full, whatever was left of the old one. An item out of range has
  // returned before any state changed.
  countdown_ = divisor_;
  return GraphAction::kRestartSampleTimer;
}

// The three toggles change their flag here; the other items change nothing and just name the
// action for the caller. Edge detection asks for a move onto the screen when switched on, not when
// switched off.
GraphAction CpuGraph::ChooseMenu(int index) {
  switch (index) {
    case kMenuStayOnTop:
      stay_on_top_ = !stay_on_top_;
      return GraphAction::kSetTopMost;
    case kMenuEdgeDetection:
      edge_detection_ = !edge_detection_;
      return edge_detection_ ? GraphAction::kKeepOnScreen : GraphAction::kNone;
    case kMenuShowCaption:
      show_caption_ = !show_caption_;
      return GraphAction::kNone;
    case kMenuRememberPositions:
      return GraphAction::kRememberPositions;
    case kMenuForgetPositions:
      return GraphAction::kForgetPositions;
    case kMenuHideAll:
      return GraphAction::kHideAll;
    case kMenuCloseAll:
      return GraphAction::kCloseAll;
    case kMenuHide:
      return GraphAction::kHide;
    case kMenuClose:
      return GraphAction::kClose;
    default:
      return GraphAction::kNone;
  }
}

bool CpuGraph::WantsBalloon(bool tool_tips, bool own_balloon_current) const {
  return tool_tips && !own_balloon_current;
}

// False while the process is still listed; otherwise the answer is that of RequestClose.
bool CpuGraph::AliveCheck(const process::ProcessIdTable& table) {
  if (ProcessListed(table, pid_)) return false;
  return RequestClose();
}

}  // namespace morv::graphs
