// Screenshots for the Wine tests, galleries and end-to-end runs: an area of
// a window or screen DC saved as a 24-bit BMP file (the scripts turn them
// into PNG). Test code only.
#pragma once

#include <windows.h>

#include <string>

namespace morv::testing {

// Copies w x h pixels at (x, y) of source into a bottom-up 24-bit BMP at
// path; false when the area is empty or anything fails.
bool SaveDcArea(HDC source, int x, int y, int w, int h, const std::string& path);

}  // namespace morv::testing
