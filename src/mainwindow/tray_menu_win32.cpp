#include "mainwindow/tray_menu_win32.h"

namespace morv::mainwindow {
namespace {

// Image1(n) is the menu picture resource 140 + n.
constexpr int kFirstMenuPictureId = 140;

}  // namespace

TrayMenu::TrayMenu(HINSTANCE instance, const std::vector<TrayMenuEntry>& entries)
    : menu_(::CreatePopupMenu()) {
  if (!menu_) return;
  auto load = [&](int image) -> HBITMAP {
    bitmaps_.emplace_back(
        ::LoadBitmapA(instance, MAKEINTRESOURCEA(kFirstMenuPictureId + image)));
    return static_cast<HBITMAP>(bitmaps_.back().Get());
  };
  const HBITMAP checked = load(kTrayCheckedImage);
  UINT position = 0;
  for (const TrayMenuEntry& e : entries) {
    if (e.text == nullptr) {
      ::AppendMenuA(menu_.Get(), MF_SEPARATOR, 0, nullptr);
    } else {
      UINT flags = MF_STRING;
      if (e.greyed) flags |= MF_GRAYED;
      if (e.checked) flags |= MF_CHECKED;
      ::AppendMenuA(menu_.Get(), flags, static_cast<UINT_PTR>(e.id), e.text);
      if (e.image >= 0) {
        ::SetMenuItemBitmaps(menu_.Get(), position, MF_BYPOSITION, load(e.image), checked);
      }
    }
    ++position;
  }
}

int TrayMenu::Track(HWND owner, POINT at) const {
  if (!menu_) return 0;
  ::SetForegroundWindow(owner);
  const int id = static_cast<int>(::TrackPopupMenuEx(
      menu_.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
  // Lets the menu close properly when the owner is a background window.
  ::PostMessageA(owner, WM_NULL, 0, 0);
  return id;
}

void OpenTrayMenu(HINSTANCE instance, HWND owner, bool auto_set_on, bool graphs_open,
                  TrayCommands& commands) {
  POINT at{};
  ::GetCursorPos(&at);
  int id = 0;
  {
    const TrayMenu menu(instance, TrayMenuEntries(auto_set_on, graphs_open));
    id = menu.Track(owner, at);
  }
  MnuTraySel(id, commands);
}

}  // namespace morv::mainwindow
