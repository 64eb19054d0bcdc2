// TrayCpuPainter: the main window's TrayIconPainter. The drawing half of
// the tray tick on timer 1: the main window's TrayTimer samples the machine
// (clsCPUUsage), records CpuNow, CpuSum and CpuSamples and feeds the status
// strip; then it hands the usage to DrawUsage, which draws it in the
// current look and puts the icon into the tray record (kept alive there
// until the next one replaces it). The tray menu's commands but "Exit" come
// to MenuCommand, which runs MnuTraySel.
//
// The main window makes one over its tray record after Add_Tray, calls
// ApplyOptions at start and whenever the options window changes "TrayNum",
// "TrayForeColor" or "TrayBrdrIdx" (SetTrayColor), and IconOff for
// TrayIconOff. UI thread only.
#pragma once

#include <windows.h>

#include "mainwindow/main_window.h"
#include "mainwindow/tray/tray_looks.h"
#include "mainwindow/tray/tray_looks_win32.h"
#include "mainwindow/tray/tray_menu.h"

namespace morv::mainwindow {

class TrayCpuPainter final : public TrayIconPainter {
 public:
  // instance: where the digit strips are; record: the tray icon's record;
  // commands: what the menu's entries do. Both outlive this object.
  TrayCpuPainter(HINSTANCE instance, NOTIFYICONDATAA& record, TrayCommands& commands);
  TrayCpuPainter(const TrayCpuPainter&) = delete;
  TrayCpuPainter& operator=(const TrayCpuPainter&) = delete;

  // The look and its colours as COLORREF values; SetTrayColor (the digit
  // strip is recoloured here, once, not per tick).
  void ApplyOptions(TrayType type, COLORREF colour, COLORREF border);
  // The options window's changes, one at a time: the look (its colour
  // follows with SetTrayColor), the bar or digit colour, the frame colour.
  void SetTrayType(TrayType type) { icon_.SetTrayType(type); }
  void SetTrayColor(COLORREF colour) {
    drawing_.SetTrayColor(icon_.tray_type(), colour);
    icon_.Invalidate();
  }
  void SetBorderColor(COLORREF colour) {
    drawing_.SetBorderColor(colour);
    icon_.Invalidate();
  }
  // TrayIconPainter: steps 3 and 4 of the tray tick; MnuTraySel.
  void DrawUsage(int usage) override { icon_.DrawUsage(usage); }
  void MenuCommand(int id) override { MnuTraySel(id, commands_); }
  // TrayIconOff: the tray timer stops, the program's own icon goes back
  // into the record, the timer starts again.
  void IconOff(HICON own_icon);

 private:
  TrayCommands& commands_;
  TrayIconKeeper keeper_;
  TrayIconDrawing drawing_;
  TrayCpuIcon icon_;
};

}  // namespace morv::mainwindow
