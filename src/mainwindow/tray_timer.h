// TrayTimer: the tray tick on numbered timer 1, every 500 ms. It samples
// the machine's CPU usage (the one place the program does), records it in
// the shared figures, hands it to the status strip's CPU meter while the
// main window is not minimized, and redraws the tray icon in the look of
// "TrayNum". The drawing surface, the icon and the tray record are behind
// TrayIconSurface (tray_icon_win32.h implements it). UI thread only.
#pragma once

#include <functional>

#include "graphs/cpu_figures.h"
#include "mainwindow/tray_icon.h"

namespace morv::mainwindow {

class TrayIconSurface {
 public:
  virtual ~TrayIconSurface() = default;
  // The graph look at level (TrayGraphLevel).
  virtual void DrawGraph(int level) = 0;
  // The number look from the prepared digit strip.
  virtual void DrawNumber(const DigitCells& cells) = 0;
  // Makes the icon from the surface (white transparent) and sets it in the
  // tray; when no icon can be made the tray keeps the previous one.
  virtual void ShowSurfaceIcon() = 0;
};

// What the tick reads of and tells the main window.
class TrayTimerHost {
 public:
  virtual ~TrayTimerHost() = default;
  virtual bool MainWindowMinimized() = 0;
  // The status strip's CPU meter.
  virtual void ShowStatusCpu(int usage) = 0;
};

class TrayTimer {
 public:
  // sample: CurrentCPUUsage of the program's clsCPUUsage.
  TrayTimer(std::function<int()> sample, graphs::CpuFigures& figures, TrayTimerHost& host,
            TrayIconSurface& surface);

  void SetTrayType(TrayType type) { type_ = type; }
  TrayType tray_type() const { return type_; }

  // One tick.
  void Tick();

 private:
  std::function<int()> sample_;
  graphs::CpuFigures& figures_;
  TrayTimerHost& host_;
  TrayIconSurface& surface_;
  TrayType type_ = TrayType::kGraph;
};

}  // namespace morv::mainwindow
