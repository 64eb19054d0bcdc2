#include "bitmap_capture_win32.h"

#include <cstdio>

#include "common/handles_win32.h"

namespace morv::testing {

bool SaveDcArea(HDC source, int x, int y, int w, int h, const std::string& path) {
  if (source == nullptr || w <= 0 || h <= 0) return false;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as the file wants it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win32::UniqueGdiObject bmp(::CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  win32::UniqueMemoryDc mem(::CreateCompatibleDC(source));
  if (!bmp || !mem || bits == nullptr) return false;
  {
    win32::SelectObjectScope select(mem.Get(), bmp.Get());
    if (!::BitBlt(mem.Get(), 0, 0, w, h, source, x, y, SRCCOPY)) return false;
    ::GdiFlush();
  }
  const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
  const DWORD size = stride * static_cast<DWORD>(h);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
  fh.bfSize = fh.bfOffBits + size;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(&fh, sizeof(fh), 1, f) == 1 &&
            std::fwrite(&bi.bmiHeader, sizeof(bi.bmiHeader), 1, f) == 1 &&
            std::fwrite(bits, size, 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace morv::testing
