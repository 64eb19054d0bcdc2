/*
 * Makes icons from bitmap files or by copying a default icon, and passes them out as integer
 * IconHandle values, with 0 for failure; the receiver gives each one back through DestroyIcon.
 */
#include "favorites/icon_source_win32.h"

#include <vector>

namespace morv::favorites {

HICON BitmapToIcon(HBITMAP bitmap) {
  BITMAP bm{};
  if (bitmap == nullptr || !::GetObjectA(bitmap, sizeof bm, &bm)) return nullptr;
  // A zero AND mask: every pixel of the colour bitmap shows.
  const int stride = ((bm.bmWidth + 15) / 16) * 2;
  // Rows are padded to 16 bits: a width of 16 takes 2 bytes, 17 takes 4.
  std::vector<BYTE> bits(static_cast<size_t>(stride) * bm.bmHeight, 0);
  win32::UniqueGdiObject mask(::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, bits.data()));
  if (!mask) return nullptr;
  ICONINFO ii{};
  ii.fIcon = TRUE;
  ii.hbmMask = static_cast<HBITMAP>(mask.Get());
  ii.hbmColor = bitmap;
  return ::CreateIconIndirect(&ii);  // copies both bitmaps
}

Win32IconSource::Win32IconSource(HICON default_icon)
    : default_(default_icon ? ::CopyIcon(default_icon) : nullptr) {}

IconHandle Win32IconSource::IconFromBitmapFile(const std::string& path) {
  win32::UniqueGdiObject bmp(
      ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 16, 16, LR_LOADFROMFILE));
  if (!bmp) return 0;
  return reinterpret_cast<IconHandle>(BitmapToIcon(static_cast<HBITMAP>(bmp.Get())));
}

IconHandle Win32IconSource::DefaultIcon() {
  // A fresh copy each time, so destroying it leaves default_ usable for later calls.
  return default_ ? reinterpret_cast<IconHandle>(::CopyIcon(default_.Get())) : 0;
}

void Win32IconSource::DestroyIcon(IconHandle icon) {
  // Without the leading :: the name would find this method, not the Win32 function.
  if (icon != 0) ::DestroyIcon(reinterpret_cast<HICON>(icon));
}

}  // namespace morv::favorites
