// The tray icon's picture: the 32 x 32 drawing surface P2 (a memory bitmap,
// white background), the digit strip of the number looks recoloured once
// per colour change (SetTrayColor), the icon made from the surface with
// white transparent (BitmapToTransparentIcon), and the tray record's live
// icon (TrayIconKeeper: kept until the next one has replaced it, so that a
// later NIM_MODIFY of the record never hands the shell a destroyed icon).
//
// TrayIconDrawing implements TrayCpuIcon's TrayIconSurface. The tray record
// itself (NOTIFYICONDATA, Add_Tray, the balloon) belongs to the main
// window's tray code, which passes it in. UI thread only.
#pragma once

#include <windows.h>

#include "common/handles_win32.h"
#include "mainwindow/tray/tray_looks.h"

namespace morv::mainwindow {

// An icon of the bitmap's top-left 32 x 32 pixels in which `transparent`
// pixels are transparent. Works on a copy: the bitmap is left as it is.
// Empty when no icon can be made.
win32::UniqueIcon BitmapToTransparentIcon(HBITMAP bitmap, COLORREF transparent);

// The icon in the tray record. Set puts the new icon into the record,
// NIM_MODIFY, and only then destroys the icon it replaced; the record
// always holds a live icon (the program's own icon, or the last one made).
class TrayIconKeeper {
 public:
  explicit TrayIconKeeper(NOTIFYICONDATAA& record) : record_(record) {}
  TrayIconKeeper(const TrayIconKeeper&) = delete;
  TrayIconKeeper& operator=(const TrayIconKeeper&) = delete;

  // NIM_MODIFY with the flags as last set; false when there is no icon or
  // the call failed (the next tick tries again).
  bool Set(win32::UniqueIcon icon);
  // TrayIconOff: the program's own icon (not owned) back into the record.
  void SetOwnIcon(HICON own_icon);
  HICON live() const { return live_.Get(); }

 private:
  NOTIFYICONDATAA& record_;
  win32::UniqueIcon live_;
};

class TrayIconDrawing final : public TrayIconSurface {
 public:
  // instance: where the digit strips (bitmaps 105 and 106) are.
  TrayIconDrawing(HINSTANCE instance, TrayIconKeeper& keeper);
  TrayIconDrawing(const TrayIconDrawing&) = delete;
  TrayIconDrawing& operator=(const TrayIconDrawing&) = delete;

  // SetTrayColor: loads the strip of the current look (large for
  // "Number Lrg", small for "Number Sml") and turns its black pixels into
  // `colour` (unless colour is black). Call on every change of the colour
  // or the look; the ticks draw from the prepared strip.
  void SetTrayColor(TrayType type, COLORREF colour);
  void SetBorderColor(COLORREF colour) { border_ = colour; }
  COLORREF tray_color() const { return colour_; }

  // TrayIconSurface
  void DrawGraph(int level) override;
  void DrawNumber(const DigitCells& cells) override;
  bool ShowSurfaceIcon() override;

  // The surface P2, for tests and the gallery.
  HBITMAP surface() const { return static_cast<HBITMAP>(surface_.Get()); }

 private:
  HINSTANCE instance_;
  TrayIconKeeper& keeper_;
  win32::UniqueGdiObject surface_;
  win32::UniqueGdiObject strip_;  // the prepared digit strip, a 32-bit DIB
  COLORREF colour_ = RGB(255, 0, 0);
  COLORREF border_ = RGB(0, 0, 0);
};

}  // namespace morv::mainwindow
