// MainTrayIcon: Morvane2's icon in the notification area.
//
// The icon's record (the 488-byte NOTIFYICONDATAA of the version with
// balloons, id 1, flags message | icon | tip) is kept for the program's life
// and reused by every call. Its owner is P2, a hidden 32 x 32 child of the
// main window that receives the icon's mouse messages as WM_MOUSEMOVE with
// the mouse message in x, handed to its host's TrayMouse. Balloons come cut
// to the record's fields (tray_icon.h); after each one the tip is put back.
//
// The tray menu is built anew each time at the pointer, owned by the main
// window, and filled by the host. The CPU drawing replaces the icon's picture in the record
// (record()); the record never owns it.
//
// Owns P2 and the record; removes the icon when destroyed. UI thread only.
#pragma once

#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include "mainwindow/tray/tray_icon.h"

namespace morv::mainwindow {

// What the icon hands to the program.
class TrayIconHost {
 public:
  virtual ~TrayIconHost() = default;
  // The icon's callback, with its mouse message.
  virtual void TrayMouse(int message) = 0;
  // Fills the tray menu (ids as MnuTraySel takes them, kTrayExit for
  // "Exit").
  virtual void FillTrayMenu(HMENU menu) = 0;
};

class MainTrayIcon final : public TrayIcon {
 public:
  // The icon's tip, put back after every balloon.
  static constexpr const char* kTip = "Morvane 2 by Jon Tarrow";
  static constexpr const char* kTargetClass = "MorvTrayTarget";
  static constexpr UINT kIconId = 1;
  static constexpr UINT kFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;  // 7

  MainTrayIcon(HINSTANCE instance, HWND main_window, HICON icon, TrayIconHost& host);
  ~MainTrayIcon() override;
  MainTrayIcon(const MainTrayIcon&) = delete;
  MainTrayIcon& operator=(const MainTrayIcon&) = delete;

  // P2: the icon's owner window and drawing surface.
  HWND target() const { return target_; }
  // The program's own picture the icon was made with (not owned).
  HICON own_icon() const { return own_icon_; }
  // The record as last sent (tests read the fields).
  const NOTIFYICONDATAA& record() const { return nid_; }
  // The record itself, for the code that puts the CPU drawing into it.
  NOTIFYICONDATAA& record() { return nid_; }

  // TrayIcon
  void Add() override;
  void Remove() override;
  void Balloon(const BalloonFields& fields, favorites::BalloonIcon icon) override;
  int TrackMenu() override;

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void ResetRecord();

  HWND main_window_;
  HICON own_icon_;
  TrayIconHost& host_;
  HWND target_ = nullptr;
  NOTIFYICONDATAA nid_{};
  bool added_ = false;
};

}  // namespace morv::mainwindow
