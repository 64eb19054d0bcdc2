/*
 * Finds small file icons and saves them as bitmap files. GetFileIcon answers from the shared icon
 * table and asks the shell only on a miss, adding the result to the table. The two Cache methods
 * write a .bmp under the file's name, in the cache or the filter folder, unless one exists.
 * SaveIconFile turns a handle into pixels and EncodeIconBitmap turns those into the file's bytes.
 */
#include "mainwindow/icon_cache.h"

#include "common/text.h"

namespace morv::mainwindow {

namespace {

// Lowest byte first, whatever the machine's order: 822 (54 header bytes + 768 image bytes) in 4
// bytes gives 36 03 00 00 in hex.
void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeIconBitmap(const std::vector<uint32_t>& pixels) {
  constexpr uint32_t kSide = kIconBitmapSide;
  // A failed rendering with no pixels ends here too; SaveIconFile takes the empty result as
  // failure and writes nothing.
  if (pixels.size() != kSide * kSide) return {};
  constexpr uint32_t kStride = kSide * 3;  // 48 bytes: already a multiple of 4
  constexpr uint32_t kHeaders = 14 + 40;
  constexpr uint32_t kImage = kStride * kSide;
  std::string out;
  out.reserve(kHeaders + kImage);
  out += "BM";
  PutLe(out, kHeaders + kImage, 4);
  PutLe(out, 0, 4);
  PutLe(out, kHeaders, 4);
  PutLe(out, 40, 4);     // BITMAPINFOHEADER
  PutLe(out, kSide, 4);  // width
  PutLe(out, kSide, 4);  // height > 0: bottom row first
  PutLe(out, 1, 2);      // planes
  PutLe(out, 24, 2);     // bits per pixel
  PutLe(out, 0, 4);      // BI_RGB
  PutLe(out, kImage, 4);
  PutLe(out, 3780, 4);  // 96 dots per inch
  PutLe(out, 3780, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // The pixels come top row first, so the rows are walked backwards. The test precedes the
  // decrement, so the unsigned counter ends after row 0.
  for (uint32_t row = kSide; row-- > 0;) {
    for (uint32_t x = 0; x < kSide; ++x) {
      const uint32_t p = pixels[row * kSide + x];
      out.push_back(static_cast<char>(p & 0xFF));          // blue
      out.push_back(static_cast<char>((p >> 8) & 0xFF));   // green
      out.push_back(static_cast<char>((p >> 16) & 0xFF));  // red
    }
  }
  return out;
}

IconCache::IconCache(favorites::IconTable& table, ShellIcons& shell, favorites::FileSystem& fs,
                     process::ProcessAccess& pa, favorites::Folders folders)
    : table_(table), shell_(shell), fs_(fs), pa_(pa), folders_(std::move(folders)) {}

IconHandle IconCache::GetFileIcon(const std::string& path) {
  // The key has no folder, so files of the same name in different folders share the first one's
  // icon.
  const std::string key = LowerAnsi(favorites::FileNameOf(path));
  // Searched by position rather than with Find: an entry with handle 0 (a
  // file without any icon) is a hit too.
  for (int i = 0; i < table_.Count(); ++i)
    if (table_.Name(i) == key) return table_.Handle(i);
  const IconHandle icon = ExtractFileIcon(path);
  table_.Append(key, icon);
  return icon;
}

IconHandle IconCache::ExtractFileIcon(const std::string& path) {
  IconHandle icon = shell_.ExtractSmallIcon(path);
  if (icon == 0) icon = shell_.GenericSmallIcon(path);
  return icon;
}

bool IconCache::SaveIconFile(IconHandle icon, const std::string& file) {
  const std::string bytes = EncodeIconBitmap(shell_.RenderIcon(icon));
  return !bytes.empty() && fs_.WriteFileAtomic(file, bytes);
}

IconHandle IconCache::CacheFavoriteIcon(const std::string& path) {
  const std::string name = favorites::FileNameOf(path);
  // A name that could leave the cache folder never reaches the file system.
  if (favorites::IsPlainFileName(name)) {
    const std::string file = folders_.cache_dir + name + ".bmp";
    if (!fs_.FileExists(file)) {
      // This handle is only for the bitmap and is destroyed here; GetFileIcon below extracts its
      // own, which must stay valid in the table. A failed save is not reported: the file stays
      // absent and the next call tries again.
      const IconHandle icon = shell_.ExtractSmallIcon(path);
      if (icon != 0) {
        SaveIconFile(icon, file);
        shell_.DestroyIcon(icon);
      }
    }
  }
  return GetFileIcon(path);
}

void IconCache::CacheFilterIcon(const std::string& path) {
  const std::string fixed = process::FixUpImagePath(path, pa_.WinDir());
  const std::string name = favorites::FileNameOf(fixed);
  if (!favorites::IsPlainFileName(name)) return;
  const std::string file = folders_.filter_dir + name + ".bmp";
  if (fs_.FileExists(file)) return;
  const IconHandle icon = shell_.GenericSmallIcon(fixed);
  if (icon == 0) return;
  SaveIconFile(icon, file);
  shell_.DestroyIcon(icon);
}

}  // namespace morv::mainwindow
