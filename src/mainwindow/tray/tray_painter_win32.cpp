/*
 * Connects the drawing, the icon record and the menu commands, and restores the program's own
 * icon.
 */
#include "mainwindow/tray/tray_painter_win32.h"

#include "services/timers_win32.h"

namespace morv::mainwindow {

TrayCpuPainter::TrayCpuPainter(HINSTANCE instance, NOTIFYICONDATAA& record, TrayCommands& commands)
    : commands_(commands), keeper_(record), drawing_(instance, keeper_), icon_(drawing_) {}

void TrayCpuPainter::ApplyOptions(TrayType type, COLORREF colour, COLORREF border) {
  // First, because SetTrayColor picks the digit strip by the current look.
  SetTrayType(type);
  SetBorderColor(border);
  SetTrayColor(colour);
}

void TrayCpuPainter::IconOff(HICON own_icon) {
  services::StopApiTimer(kTrayTimer);
  keeper_.SetOwnIcon(own_icon);
  // Otherwise an unchanged usage would be skipped and the own icon would stay.
  icon_.Invalidate();
  services::StartApiTimer(kTrayTimer, kTrayIntervalMs);
}

}  // namespace morv::mainwindow
