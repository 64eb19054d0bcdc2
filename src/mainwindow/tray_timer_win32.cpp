/*
 * Wires the CPU sampler, icon keeper, painter and TrayTimer together and runs them from one
 * numbered timer.
 */
#include "mainwindow/tray_timer_win32.h"

#include "services/timers_win32.h"

namespace morv::mainwindow {
namespace {

constexpr int kTrayTimerNumber = 1;
constexpr uint32_t kTrayTimerMs = 500;

}  // namespace

// Members are built in the order the header declares them: keeper_ before painter_, which takes
// it, and painter_ before timer_.
TrayTicker::TrayTicker(HINSTANCE instance, NOTIFYICONDATAA& record, process::SystemApi& sys,
                       graphs::CpuFigures& figures, TrayTimerHost& host)
    : sys_(sys),
      keeper_(record),
      painter_(instance, keeper_),
      timer_(
          [this] {
            // Made once and then kept, so successive samples come from the same object.
            if (!usage_) usage_ = std::make_unique<process::clsCPUUsage>(sys_);
            return usage_->CurrentCPUUsage();
          },
          figures, host, painter_) {}

void TrayTicker::ApplyOptions(TrayType type, COLORREF colour, COLORREF border) {
  timer_.SetTrayType(type);
  painter_.SetBorderColor(border);
  painter_.SetTrayColor(type, colour);
}

void TrayTicker::Start() {
  services::StartApiTimer(kTrayTimerNumber, kTrayTimerMs, [this] { Tick(); });
}

}  // namespace morv::mainwindow
