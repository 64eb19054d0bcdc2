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

// A built tray menu and the bitmaps its entries show; both are released
// together.
class TrayMenu {
 public:
  // instance: where the menu pictures (bitmaps 140 + Image1 item) are.
  TrayMenu(HINSTANCE instance, const std::vector<TrayMenuEntry>& entries);
  HMENU handle() const { return menu_.Get(); }
  // Shows the menu at the screen point, owned by `owner` (which is brought
  // to the foreground first); the chosen id, 0 when dismissed.
  int Track(HWND owner, POINT at) const;

 private:
  win32::UniqueMenu menu_;
  std::vector<win32::UniqueGdiObject> bitmaps_;
};

// Right-click on the tray icon: the menu at the pointer, then MnuTraySel.
void OpenTrayMenu(HINSTANCE instance, HWND owner, bool auto_set_on, bool graphs_open,
                  TrayCommands& commands);

}  // namespace morv::mainwindow
