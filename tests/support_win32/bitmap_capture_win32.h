// Screenshots for the Wine tests, galleries and end-to-end runs: an area of
// a window or screen DC saved as a picture file, a 24-bit BMP or, when the
// path ends in ".png", a PNG (uncompressed, so no image tool is needed to
// look at it); and the pixels of a bitmap read back. Test code only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace morv::testing {

// Copies w x h pixels at (x, y) of source into a picture file at path (BMP,
// or PNG for a ".png" path); false when the area is empty or anything fails.
bool SaveDcArea(HDC source, int x, int y, int w, int h, const std::string& path);

// The client area of a window, as SaveDcArea saves it.
bool SaveClientArea(HWND hwnd, const std::string& path);

// The pixels of bmp (not selected into any DC) inside area, as GetPixel
// reads them: [row][column] from area's top left corner; and one pixel.
std::vector<std::vector<COLORREF>> BitmapPixels(HBITMAP bmp, const RECT& area);
COLORREF BitmapPixel(HBITMAP bmp, int x, int y);

}  // namespace morv::testing
