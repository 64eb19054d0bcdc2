// IconCache: the icons of the process list rows and the icon bitmap files
// of favorites and filtered files.
//
// Row icons live in the program's IconTable (favorites/icon_table.h), keyed
// by the lower-cased file name, so two copies of one program from different
// folders share one icon; a file without any icon is remembered with
// handle 0 and not asked again. The table owns every handle until
// ClearIconCache. Bitmap files are 16 x 16 pictures of the small icon on
// the window background colour: CacheDir + file name + ".bmp" for a
// favorite, FilterDir + file name + ".bmp" for a filtered file.
//
// The shell is reached through ShellIcons (icon_cache_win32.h). Owned by
// the main window; UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "favorites/file_system.h"
#include "favorites/icon_table.h"
#include "favorites/profiles.h"
#include "process/process_access.h"

namespace morv::mainwindow {

using favorites::IconHandle;

// Side of the icon bitmaps, in pixels.
inline constexpr int kIconBitmapSide = 16;

// What the icon cache asks of the shell.
class ShellIcons {
 public:
  virtual ~ShellIcons() = default;
  // ExtractIconExA(path, 0, &large, &small, 1) with the large icon
  // destroyed: the small icon, 0 when the file has none.
  virtual IconHandle ExtractSmallIcon(const std::string& path) = 0;
  // SHGetFileInfoA(path, FILE_ATTRIBUTE_NORMAL, SHGFI_ICON | SHGFI_SMALLICON
  // | SHGFI_USEFILEATTRIBUTES): the generic small icon of the file type, 0
  // when none.
  virtual IconHandle GenericSmallIcon(const std::string& path) = 0;
  // The icon drawn (DrawIconEx, DI_NORMAL) at 0,0 on a 16 x 16 picture of
  // the window background colour: 256 pixels 0x00RRGGBB, top row first;
  // empty when drawing fails.
  virtual std::vector<uint32_t> RenderIcon(IconHandle icon) = 0;
  virtual void DestroyIcon(IconHandle icon) = 0;
};

// The bytes of a 24-bit bottom-up BMP file of a 16 x 16 picture given as
// 256 pixels 0x00RRGGBB, top row first; "" for any other pixel count.
std::string EncodeIconBitmap(const std::vector<uint32_t>& pixels);

class IconCache {
 public:
  IconCache(favorites::IconTable& table, ShellIcons& shell, favorites::FileSystem& fs,
            process::ProcessAccess& pa, favorites::Folders folders);

  // The icon of path's file name, from the table or read once and added
  // (0 when the file has none). Valid until ClearIconCache.
  IconHandle GetFileIcon(const std::string& path);
  // The icon of path's file name when the table has it already (true);
  // false, and nothing read, when it would have to be read.
  bool FindFileIcon(const std::string& path, IconHandle* icon) const;
  // The small icon of path, not kept: the caller destroys it.
  IconHandle ExtractFileIcon(const std::string& path);
  // Destroys every icon of the table and empties it.
  void ClearIconCache() { table_.ClearIconCache(); }
  // Writes CacheDir + file name + ".bmp" unless it exists; returns
  // GetFileIcon(path).
  IconHandle CacheFavoriteIcon(const std::string& path);
  // Writes FilterDir + file name + ".bmp" unless it exists, from the
  // generic icon of the (fixed-up) path.
  void CacheFilterIcon(const std::string& path);
  void CacheFilterIconForPid(process::Pid pid) { CacheFilterIcon(pa_.GetProcessPath(pid)); }

  favorites::IconTable& table() { return table_; }

 private:
  // The table's entry for a lower-cased file name.
  bool FindKey(const std::string& key, IconHandle* icon) const;
  // Draws icon into the bitmap file at file; false when nothing was written.
  bool SaveIconFile(IconHandle icon, const std::string& file);

  favorites::IconTable& table_;
  ShellIcons& shell_;
  favorites::FileSystem& fs_;
  process::ProcessAccess& pa_;
  favorites::Folders folders_;
};

}  // namespace morv::mainwindow
