#include "mainwindow/icon_strip.h"

#include "favorites/icon_table.h"

namespace morv::mainwindow {

int TileAt(int y) {
  if (y < 0) return 0;
  const int tile = y / kTileSize;
  return tile >= kStripTiles ? kStripTiles - 1 : tile;
}

std::optional<std::string> IconBitmapPath(const std::string& cache_dir, const std::string& name) {
  if (!favorites::IsPlainFileName(name)) return std::nullopt;
  return cache_dir + name + ".bmp";
}

namespace {
void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

std::string EncodeBitmap24(int w, int h, const std::vector<uint32_t>& pixels) {
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
    return {};
  const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(h);
  std::string out;
  out.reserve(54 + image);
  out += "BM";
  PutLe(out, 54 + image, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(w), 4);
  PutLe(out, static_cast<uint32_t>(h), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);  // BI_RGB
  PutLe(out, image, 4);
  PutLe(out, 2835, 4);  // 72 dots per inch
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    const size_t row_start = out.size();
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      out.push_back(static_cast<char>(p & 0xFF));
      out.push_back(static_cast<char>((p >> 8) & 0xFF));
      out.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    while (out.size() - row_start < stride) out.push_back('\0');
  }
  return out;
}

}  // namespace morv::mainwindow
