/*
 * Copies pixels from a device context into a 24-bit DIB section and writes them to disk, as a BMP
 * or through a small PNG encoder. SaveClientArea hands a window's DC to SaveDcArea, which blits
 * and then picks the format by the path's ending. For a PNG, Png lays out the rows, Stored wraps
 * them as a zlib stream, PutChunk frames each part with its length and checksum, and WriteAll
 * writes the result. BitmapPixels goes the other way and reads an existing bitmap through
 * GetPixel.
 */
#include "bitmap_capture_win32.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/handles_win32.h"

namespace morv::testing {
namespace {

bool WriteAll(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  // Written as one item, so a short write returns 0 and fails; empty input fails too.
  bool ok = std::fwrite(bytes.data(), bytes.size(), 1, f) == 1;
  // fclose stands before the && so that the file is closed even after a failed write, and an error
  // while flushing counts as well.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

void PutBe32(std::string& o, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) o += static_cast<char>((v >> s) & 0xFF);
}

uint32_t Crc32(const std::string& data, size_t from) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < data.size(); ++i)
    c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutChunk(std::string& o, const char* type, const std::string& body) {
  PutBe32(o, static_cast<uint32_t>(body.size()));
  // The checksum covers the type and the body but not the length, so it starts here.
  const size_t start = o.size();
  o += type;
  o += body;
  PutBe32(o, Crc32(o, start));
}

// A zlib stream of stored (uncompressed) blocks.
std::string Stored(const std::string& raw) {
  std::string z = "\x78\x01";
  size_t pos = 0;
  // A do loop, so that empty input still gets its one final block.
  do {
    // A stored block's length has 16 bits: 70000 bytes become blocks of 65535 and 4465, and only
    // the second carries the final flag.
    const size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    z += static_cast<char>(pos + n == raw.size() ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) {
    // Adler-32 over the uncompressed bytes. For the single byte 1, a and b both end as 2 and the
    // stream closes with 0x00020002.
    a = (a + ch) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(z, (b << 16) | a);
  return z;
}

// bits: bottom-up rows of blue, green, red, each row padded to 4 bytes.
std::string Png(const uint8_t* bits, int w, int h, size_t stride) {
  std::string raw;
  raw.reserve((static_cast<size_t>(w) * 3 + 1) * h);
  // PNG wants the top row first, so the rows are read from the last one back, and their padding is
  // left out.
  for (int y = h - 1; y >= 0; --y) {
    raw += '\0';  // no filter
    const uint8_t* row = bits + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      raw += static_cast<char>(row[3 * x + 2]);
      raw += static_cast<char>(row[3 * x + 1]);
      raw += static_cast<char>(row[3 * x]);
    }
  }
  std::string header;
  PutBe32(header, static_cast<uint32_t>(w));
  PutBe32(header, static_cast<uint32_t>(h));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  std::string o = "\x89PNG\r\n\x1a\n";
  PutChunk(o, "IHDR", header);
  PutChunk(o, "IDAT", Stored(raw));
  PutChunk(o, "IEND", "");
  return o;
}

}  // namespace

bool SaveDcArea(HDC source, int x, int y, int w, int h, const std::string& path) {
  if (source == nullptr || w <= 0 || h <= 0) return false;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as the BMP file wants it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win32::UniqueGdiObject bmp(::CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  win32::UniqueMemoryDc mem(::CreateCompatibleDC(source));
  if (!bmp || !mem || bits == nullptr) return false;
  {
    // GdiFlush after the blit completes batched drawing; without it the memory behind bits could
    // be read before the pixels are there.
    win32::SelectObjectScope select(mem.Get(), bmp.Get());
    if (!::BitBlt(mem.Get(), 0, 0, w, h, source, x, y, SRCCOPY)) return false;
    ::GdiFlush();
  }
  // Rounds a row up to a multiple of 4: w = 5 gives 15 bytes, padded to 16.
  const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
  const DWORD size = stride * static_cast<DWORD>(h);
  // The ending is matched in lower case only; any other path gets a BMP.
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
    return WriteAll(path, Png(static_cast<const uint8_t*>(bits), w, h, stride));
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
  fh.bfSize = fh.bfOffBits + size;
  return WriteAll(
      path, std::string(reinterpret_cast<const char*>(&fh), sizeof(fh)) +
                std::string(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof(bi.bmiHeader)) +
                std::string(static_cast<const char*>(bits), size));
}

bool SaveClientArea(HWND hwnd, const std::string& path) {
  // A client rectangle starts at 0, 0, so right and bottom are its width and height; an empty one
  // makes SaveDcArea return false.
  RECT rc{};
  ::GetClientRect(hwnd, &rc);
  HDC dc = ::GetDC(hwnd);
  const bool ok = SaveDcArea(dc, 0, 0, rc.right, rc.bottom, path);
  ::ReleaseDC(hwnd, dc);
  return ok;
}

std::vector<std::vector<COLORREF>> BitmapPixels(HBITMAP bmp, const RECT& area) {
  win32::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  win32::SelectObjectScope sel(dc.Get(), bmp);
  std::vector<std::vector<COLORREF>> px;
  for (int y = area.top; y < area.bottom; ++y) {
    px.emplace_back();
    for (int x = area.left; x < area.right; ++x) px.back().push_back(::GetPixel(dc.Get(), x, y));
  }
  return px;
}

COLORREF BitmapPixel(HBITMAP bmp, int x, int y) {
  return BitmapPixels(bmp, RECT{x, y, x + 1, y + 1})[0][0];
}

}  // namespace morv::testing
