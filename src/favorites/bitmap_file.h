// The icon bitmaps of the caches (CacheDir and FilterDir, 16 x 16) as
// files: a bottom-up 24-bit BMP made from top-down 0x00RRGGBB pixels (the
// layout of a 32-bit DIB section), written through FileSystem so that the
// file is replaced atomically. Pure; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "favorites/file_system.h"

namespace morv::favorites {

// The file's bytes; empty when w or h is not positive or pixels is short.
std::string EncodeBmp24(int w, int h, const std::vector<uint32_t>& pixels);

// EncodeBmp24, then FileSystem::WriteFileAtomic; false on any failure.
bool SaveBitmapFile(FileSystem& fs, const std::string& path, int w, int h,
                    const std::vector<uint32_t>& pixels);

}  // namespace morv::favorites
