/*
 * Loads the menu pictures once and appends entries to a menu that only borrows them, so this
 * object must outlive the menu.
 */
#include "mainwindow/tray/tray_menu_win32.h"

namespace morv::mainwindow {
namespace {

// Image1(n) is the menu picture resource 140 + n.
constexpr int kFirstMenuPictureId = 140;
constexpr int kMenuPictureCount = 12;

}  // namespace

TrayMenuPictures::TrayMenuPictures(HINSTANCE instance) {
  for (int n = 0; n < kMenuPictureCount; ++n) {
    // A failed load still takes its place, so Image1 numbers keep matching the index.
    bitmaps_.emplace_back(::LoadBitmapA(instance, MAKEINTRESOURCEA(kFirstMenuPictureId + n)));
  }
}

HBITMAP TrayMenuPictures::Picture(int image) const {
  if (image < 0 || image >= static_cast<int>(bitmaps_.size())) return nullptr;
  return static_cast<HBITMAP>(bitmaps_[static_cast<size_t>(image)].Get());
}

void TrayMenuPictures::Fill(HMENU menu, const std::vector<TrayMenuEntry>& entries) const {
  // Bitmaps are set by position, so counting starts after the items already in the menu: with 2
  // there, the first entry is position 2.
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
    // Separators take a position too.
    ++position;
  }
}

}  // namespace morv::mainwindow
