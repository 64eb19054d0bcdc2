// 32-bit top-down device-independent bitmaps, the one pixel layout the
// programs read and write directly: row 0 at the top, each pixel a 32-bit
// 0x00RRGGBB. Win32 code only.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/handles_win32.h"

namespace morv::win32 {

// The header of a w x h top-down 32-bit DIB (for CreateDIBSection and
// GetDIBits alike).
inline BITMAPINFO TopDownDibInfo(int w, int h) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

// A w x h DIB section (dc may be nullptr); *bits points at its pixels, or
// is nullptr when the section could not be made.
inline UniqueGdiObject CreateTopDownDib(HDC dc, int w, int h, uint32_t** bits) {
  const BITMAPINFO bi = TopDownDibInfo(w, h);
  void* p = nullptr;
  UniqueGdiObject dib(::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0));
  *bits = dib ? static_cast<uint32_t*>(p) : nullptr;
  return dib;
}

}  // namespace morv::win32
