// The tray menu's entries on the screen: each entry of TrayMenuEntries with
// its bitmap from the menu pictures Image1 (and the checked-state bitmap
// Image1(11)). The tray icon (tray_icon_win32.h) builds the menu anew at each
// right click, fills it here and tracks it. UI thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "common/handles_win32.h"
#include "mainwindow/tray/tray_menu.h"

namespace morv::mainwindow {

// The menu pictures of the tray menu (Image1 items, bitmaps 140 + n),
// loaded once and kept while menus that show them may be open.
class TrayMenuPictures {
 public:
  explicit TrayMenuPictures(HINSTANCE instance);
  // Appends the entries to menu, each with its picture and the checked-
  // state picture.
  void Fill(HMENU menu, const std::vector<TrayMenuEntry>& entries) const;

 private:
  HBITMAP Picture(int image) const;
  std::vector<win32::UniqueGdiObject> bitmaps_;  // by Image1 item
};

}  // namespace morv::mainwindow
