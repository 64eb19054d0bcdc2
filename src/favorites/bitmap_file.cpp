/*
 * Builds a complete BMP in memory, headers first and then padded pixel rows, and writes it only
 * when encoding succeeded.
 */
#include "favorites/bitmap_file.h"

namespace morv::favorites {

namespace {

// Low byte first, as BMP requires, whatever the machine's own byte order.
void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

std::string EncodeBmp24(int w, int h, const std::vector<uint32_t>& pixels) {
  // The 4096 limit also keeps the 32-bit sizes below from overflowing: at most 12288 * 4096 =
  // 50331648 image bytes.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return {};
  if (pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return {};
  // Rows are padded to a multiple of 4 bytes: w = 15 gives 45 bytes, rounded up to 48.
  const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(h);
  std::string s;
  s.reserve(54 + image);
  s += "BM";
  Put32(s, 54 + image);
  Put32(s, 0);
  // Pixel data starts after the 14-byte file header and the 40-byte info header.
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(w));
  Put32(s, static_cast<uint32_t>(h));  // positive: bottom-up rows
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);  // BI_RGB
  Put32(s, image);
  Put32(s, 3780);  // 96 dots per inch
  Put32(s, 3780);
  Put32(s, 0);
  Put32(s, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + x];
      s.push_back(static_cast<char>(p & 0xFF));          // blue
      s.push_back(static_cast<char>((p >> 8) & 0xFF));   // green
      s.push_back(static_cast<char>((p >> 16) & 0xFF));  // red
    }
    for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < stride; ++pad) s.push_back('\0');
  }
  return s;
}

bool SaveBitmapFile(FileSystem& fs, const std::string& path, int w, int h,
                    const std::vector<uint32_t>& pixels) {
  const std::string bytes = EncodeBmp24(w, h, pixels);
  // An empty encoding stops here, so bad input leaves an existing file untouched.
  return !bytes.empty() && fs.WriteFileAtomic(path, bytes);
}

}  // namespace morv::favorites
