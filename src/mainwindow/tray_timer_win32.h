// TrayTicker: the tray tick as the main window runs it on numbered timer 1:
// the program's clsCPUUsage (made on the first tick), TrayTimer, and the
// painter and icon keeper over the main window's tray record. The main
// window makes one after Add_Tray, calls ApplyOptions at start and whenever
// the options window changes the look or a colour, and Start at step 29.
// UI thread only.
#pragma once

#include <windows.h>

#include <memory>

#include "graphs/cpu_figures.h"
#include "mainwindow/tray_icon_win32.h"
#include "mainwindow/tray_timer.h"
#include "process/metrics.h"
#include "process/system_api.h"

namespace morv::mainwindow {

class TrayTicker {
 public:
  TrayTicker(HINSTANCE instance, NOTIFYICONDATAA& record, process::SystemApi& sys,
             graphs::CpuFigures& figures, TrayTimerHost& host);
  TrayTicker(const TrayTicker&) = delete;
  TrayTicker& operator=(const TrayTicker&) = delete;

  // "TrayNum", "TrayForeColor" and "TrayBrdrIdx" as colours; SetTrayColor.
  void ApplyOptions(TrayType type, COLORREF colour, COLORREF border);
  // Binds timer 1 to Tick and starts it (500 ms).
  void Start();
  void Tick() { timer_.Tick(); }
  // TrayIconOff with the program's own icon.
  void IconOff(HICON own_icon) { TrayIconOff(keeper_, own_icon); }

  TrayIconKeeper& keeper() { return keeper_; }
  TrayIconPainter& painter() { return painter_; }

 private:
  process::SystemApi& sys_;
  std::unique_ptr<process::clsCPUUsage> usage_;
  TrayIconKeeper keeper_;
  TrayIconPainter painter_;
  TrayTimer timer_;
};

}  // namespace morv::mainwindow
