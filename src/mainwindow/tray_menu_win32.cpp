/*
 * Turns the entry list into a real popup menu, shows it at the pointer and passes the chosen id to
 * MnuTraySel. The pictures live in TrayMenuPictures and must outlast a menu that shows them,
 * because the menu only refers to the bitmaps.
 */
#include "mainwindow/tray_menu_win32.h"

namespace morv::mainwindow {
namespace {

// Image1(n) is the menu picture resource 140 + n.
constexpr int kFirstMenuPictureId = 140;
constexpr int kMenuPictureCount = 12;

}  // namespace

TrayMenuPictures::TrayMenuPictures(HINSTANCE instance) {
  for (int n = 0; n < kMenuPictureCount; ++n) {
    bitmaps_.emplace_back(::LoadBitmapA(instance, MAKEINTRESOURCEA(kFirstMenuPictureId + n)));
  }
}

HBITMAP TrayMenuPictures::Picture(int image) const {
  // A bad index gives null, which SetMenuItemBitmaps takes as no picture.
  if (image < 0 || image >= static_cast<int>(bitmaps_.size())) return nullptr;
  return static_cast<HBITMAP>(bitmaps_[static_cast<size_t>(image)].Get());
}

void TrayMenuPictures::Fill(HMENU menu, const std::vector<TrayMenuEntry>& entries) const {
  // Entries are appended, so the first one lands at the present item count, not at 0.
  UINT position = static_cast<UINT>(::GetMenuItemCount(menu));
  for (const TrayMenuEntry& e : entries) {
    if (e.text == nullptr) {
      ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      UINT flags = MF_STRING;
      if (e.greyed) flags |= MF_GRAYED;
      if (e.checked) flags |= MF_CHECKED;
      ::AppendMenuA(menu, flags, static_cast<UINT_PTR>(e.id), e.text);
      if (e.image >= 0) {
        ::SetMenuItemBitmaps(menu, position, MF_BYPOSITION, Picture(e.image),
                             Picture(kTrayCheckedImage));
      }
    }
    // Separators take a position too; skipping them would put later pictures on the wrong items.
    ++position;
  }
}

TrayMenu::TrayMenu(const TrayMenuPictures& pictures, const std::vector<TrayMenuEntry>& entries)
    : menu_(::CreatePopupMenu()) {
  if (menu_) pictures.Fill(menu_.Get(), entries);
}

int TrayMenu::Track(HWND owner, POINT at) const {
  if (!menu_) return 0;
  ::SetForegroundWindow(owner);
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND.
  const int id = static_cast<int>(::TrackPopupMenuEx(
      menu_.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
  // Lets the menu close properly when the owner is a background window.
  ::PostMessageA(owner, WM_NULL, 0, 0);
  return id;
}

void OpenTrayMenu(const TrayMenuPictures& pictures, HWND owner, bool auto_set_on,
                  bool graphs_open, TrayCommands& commands) {
  POINT at{};
  ::GetCursorPos(&at);
  // The id outlives the inner block, so the menu is destroyed before its command runs.
  int id = 0;
  {
    const TrayMenu menu(pictures, TrayMenuEntries(auto_set_on, graphs_open));
    id = menu.Track(owner, at);
  }
  MnuTraySel(id, commands);
}

}  // namespace morv::mainwindow
