/*
 * Each tick takes one CPU sample and uses that same number for the shared figures, the status
 * strip and the tray icon.
 */
#include "mainwindow/tray_timer.h"

namespace morv::mainwindow {

TrayTimer::TrayTimer(std::function<int()> sample, graphs::CpuFigures& figures,
                     TrayTimerHost& host, TrayIconSurface& surface)
    : sample_(std::move(sample)), figures_(figures), host_(host), surface_(surface) {}

void TrayTimer::Tick() {
  const int usage = sample_();
  figures_.Record(usage);
  if (!host_.MainWindowMinimized()) host_.ShowStatusCpu(usage);
  switch (type_) {
    case TrayType::kDisabled:
      // Recording and the status strip are already done here, so they carry on while icon drawing
      // is disabled.
      return;  // the program's own icon stays
    case TrayType::kGraph:
      surface_.DrawGraph(TrayGraphLevel(usage));
      break;
    case TrayType::kNumberLarge:
    case TrayType::kNumberSmall:
      surface_.DrawNumber(TrayDigitCells(usage));
      break;
  }
  surface_.ShowSurfaceIcon();
}

}  // namespace morv::mainwindow
