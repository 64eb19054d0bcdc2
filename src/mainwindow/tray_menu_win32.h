// The tray menu on the screen: built anew from TrayMenuEntries each time,
// each entry with its bitmap from the menu pictures Image1 (and the
// checked-state bitmap Image1(11)), tracked at the pointer with
// TPM_RETURNCMD, destroyed afterwards with its bitmaps. UI thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "common/handles_win32.h"
#include "mainwindow/tray_menu.h"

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

// A built tray menu, destroyed with the object.
class TrayMenu {
 public:
  TrayMenu(const TrayMenuPictures& pictures, const std::vector<TrayMenuEntry>& entries);
  HMENU handle() const { return menu_.Get(); }
  // Shows the menu at the screen point, owned by `owner` (which is brought
  // to the foreground first); the chosen id, 0 when dismissed.
  int Track(HWND owner, POINT at) const;

 private:
  win32::UniqueMenu menu_;
};

// Right-click on the tray icon: the menu at the pointer, then MnuTraySel.
void OpenTrayMenu(const TrayMenuPictures& pictures, HWND owner, bool auto_set_on,
                  bool graphs_open, TrayCommands& commands);

}  // namespace morv::mainwindow
