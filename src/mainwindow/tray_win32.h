// MainTrayIcon: Morvane2's icon in the notification area.
//
// The icon's record (the 488-byte NOTIFYICONDATAA of the version with
// balloons, id 1, flags message | icon | tip) is kept for the program's life
// and reused by every call. Its owner is P2, a hidden 32 x 32 child of the
// main window that receives the icon's mouse messages as WM_MOUSEMOVE with
// the mouse message in x, raised as on_mouse(message). Balloons come cut to
// the record's fields (main_tray.h); after each one the tip is put back.
//
// The tray menu is built anew each time at the pointer, owned by the main
// window: by build_menu when set (the tray's full menu), else with the one
// entry "Exit". The CPU drawing replaces the icon's picture in the record
// (record()); the record never owns it.
//
// Owns P2 and the record; removes the icon when destroyed. UI thread only.
#pragma once

#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <functional>

#include "mainwindow/main_tray.h"

namespace morv::mainwindow {

class MainTrayIcon final : public TrayIcon {
 public:
  // The icon's tip, put back after every balloon.
  static constexpr const char* kTip = "Morvane 2 by Jon Tarrow";
  static constexpr const char* kTargetClass = "MorvTrayTarget";
  static constexpr UINT kIconId = 1;
  static constexpr UINT kFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;  // 7

  MainTrayIcon(HINSTANCE instance, HWND main_window, HICON icon);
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

  std::function<void(int message)> on_mouse;
  // Fills the tray menu (ids as MnuTraySel takes them, kTrayExit for
  // "Exit"); unset: "Exit" alone.
  std::function<void(HMENU menu)> build_menu;

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void ResetRecord();

  HWND main_window_;
  HICON own_icon_;
  HWND target_ = nullptr;
  NOTIFYICONDATAA nid_{};
  bool added_ = false;
};

}  // namespace morv::mainwindow
