// The main program's notification-area icon, as far as the main window
// decides about it: the icon's texts, what a balloon's fields hold, and what
// each mouse message from the icon does. The icon itself (Shell_NotifyIconA,
// the record, the menu) is tray_win32.*; the CPU drawing of the icon is
// plugged in through TrayIconPainter (main_window.h). UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "favorites/profiles.h"
#include "mainwindow/tray/tray_menu.h"

namespace morv::mainwindow {

// The balloon record's fields hold at most this many characters, each
// followed by its terminating NUL (256 and 64 bytes).
inline constexpr size_t kBalloonTextMax = 255;
inline constexpr size_t kBalloonTitleMax = 63;

struct BalloonFields {
  std::string text;   // at most kBalloonTextMax characters
  std::string title;  // at most kBalloonTitleMax characters
};
// The balloon's text and title cut to what the record's fields hold (the
// profile loader's balloon lists every missing favorite and can be long).
BalloonFields CutBalloon(const std::string& text, const std::string& title);

// Mouse messages the icon reports in the x position of WM_MOUSEMOVE.
namespace tray_mouse {
inline constexpr int kLeftUp = 514;            // WM_LBUTTONUP
inline constexpr int kLeftDoubleClick = 515;   // WM_LBUTTONDBLCLK
inline constexpr int kRightUp = 517;           // WM_RBUTTONUP
inline constexpr int kBalloonUserClick = 1029;  // NIN_BALLOONUSERCLICK
}  // namespace tray_mouse

// The icon in the notification area (tray_icon_win32.h).
class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // NIM_ADD with the program's icon and its tip; again after "TaskbarCreated".
  virtual void Add() = 0;
  // NIM_DELETE.
  virtual void Remove() = 0;
  // A balloon (already cut), then the tip put back.
  virtual void Balloon(const BalloonFields& fields, favorites::BalloonIcon icon) = 0;
  // Brings the window that owns the icon to the foreground, builds the tray
  // menu at the pointer and returns the chosen id (0: dismissed).
  virtual int TrackMenu() = 0;
};

}  // namespace morv::mainwindow
