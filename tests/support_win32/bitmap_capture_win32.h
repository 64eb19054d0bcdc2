// Screenshots for the Wine tests, galleries and end-to-end runs: an area of
// a window or screen DC saved as a picture file, a 24-bit BMP or, when the
// path ends in ".png", a PNG (uncompressed, so no image tool is needed to
// look at it). Test code only.
#pragma once

#include <windows.h>

#include <string>

namespace morv::testing {

// Copies w x h pixels at (x, y) of source into a picture file at path (BMP,
// or PNG for a ".png" path); false when the area is empty or anything fails.
bool SaveDcArea(HDC source, int x, int y, int w, int h, const std::string& path);

// The client area of a window, as SaveDcArea saves it.
bool SaveClientArea(HWND hwnd, const std::string& path);

}  // namespace morv::testing
