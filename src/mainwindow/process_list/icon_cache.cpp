/*
 * Finds icons by lower-cased file name in a table it is handed, asking the shell on a miss, and
 * writes small icon bitmaps for favorites and filtered files. The bitmap writers extract a
 * separate icon, draw it and destroy it at once, so those handles stay out of the table.
 */
#include "mainwindow/process_list/icon_cache.h"

#include "common/text.h"
#include "favorites/bitmap_file.h"

namespace morv::mainwindow {

std::string EncodeIconBitmap(const std::vector<uint32_t>& pixels) {
  if (pixels.size() != static_cast<size_t>(kIconBitmapSide) * kIconBitmapSide) return {};
  return favorites::EncodeBmp24(kIconBitmapSide, kIconBitmapSide, pixels);
}

IconCache::IconCache(favorites::IconTable& table, ShellIcons& shell, favorites::FileSystem& fs,
                     process::ProcessAccess& pa, favorites::Folders folders)
    : table_(table), shell_(shell), fs_(fs), pa_(pa), folders_(std::move(folders)) {}

bool IconCache::FindKey(const std::string& key, IconHandle* icon) const {
  // Searched by position rather than with Find: an entry with handle 0 (a
  // file without any icon) is a hit too.
  for (int i = 0; i < table_.Count(); ++i) {
    // The first match wins. Matching is exact, so callers pass the key already lower-cased:
    // "App.EXE" is looked up as "app.exe".
    if (table_.Name(i) == key) {
      *icon = table_.Handle(i);
      return true;
    }
  }
  return false;
}

bool IconCache::FindFileIcon(const std::string& path, IconHandle* icon) const {
  return FindKey(LowerAnsi(favorites::FileNameOf(path)), icon);
}

IconHandle IconCache::GetFileIcon(const std::string& path) {
  const std::string key = LowerAnsi(favorites::FileNameOf(path));
  IconHandle icon = 0;
  if (FindKey(key, &icon)) return icon;
  icon = ExtractFileIcon(path);
  // A 0 is appended too, so a file without any icon costs one round of shell calls, not one per
  // lookup.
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
  // An empty encoding, as after failed drawing, creates no file, so the callers' FileExists check
  // lets a later call try again.
  return !bytes.empty() && fs_.WriteFileAtomic(file, bytes);
}

IconHandle IconCache::CacheFavoriteIcon(const std::string& path) {
  // A name that could leave the cache folder never reaches the file system.
  const std::optional<std::string> file =
      favorites::IconBitmapPath(folders_.cache_dir, favorites::FileNameOf(path));
  if (file && !fs_.FileExists(*file)) {
    // There is no generic fallback here: a favorite without an icon of its own gets no bitmap
    // file, though the returned row icon may still be generic.
    const IconHandle icon = shell_.ExtractSmallIcon(path);
    if (icon != 0) {
      SaveIconFile(icon, *file);
      shell_.DestroyIcon(icon);
    }
  }
  return GetFileIcon(path);
}

void IconCache::CacheFilterIcon(const std::string& path) {
  const std::string fixed = process::FixUpImagePath(path, pa_.WinDir());
  const std::optional<std::string> file =
      favorites::IconBitmapPath(folders_.filter_dir, favorites::FileNameOf(fixed));
  // An existing bitmap is kept as it is, even if the program's icon has changed since.
  if (!file || fs_.FileExists(*file)) return;
  const IconHandle icon = shell_.GenericSmallIcon(fixed);
  if (icon == 0) return;
  SaveIconFile(icon, *file);
  shell_.DestroyIcon(icon);
}

}  // namespace morv::mainwindow
