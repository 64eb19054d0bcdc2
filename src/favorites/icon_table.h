// IconTable: the program's table of row icons (IconNames / IconHandles).
//
// Each entry pairs a lower-cased file name with an icon handle that the
// table owns: ClearIconCache and the destructor destroy them. Favorites
// without a cached bitmap share one copy of the default icon (a copy per
// row cost milliseconds each under Wine), destroyed once. The favorites
// loader fills it first, the process list appends its own entries. Icons
// come from IconSource (Win32: icon_source_win32.cpp), which turns a 16 x 16
// bitmap file into an icon or copies the default icon. UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "favorites/file_system.h"

namespace morv::favorites {

using IconHandle = uintptr_t;  // 0 = no icon

class IconSource {
 public:
  virtual ~IconSource() = default;
  // A new icon made from a 16 x 16 bitmap file; 0 when it cannot be loaded.
  virtual IconHandle IconFromBitmapFile(const std::string& path) = 0;
  // A new copy of the default favorite icon.
  virtual IconHandle DefaultIcon() = 0;
  virtual void DestroyIcon(IconHandle icon) = 0;
};

class IconTable {
 public:
  explicit IconTable(IconSource& source) : source_(source) {}
  IconTable(const IconTable&) = delete;
  IconTable& operator=(const IconTable&) = delete;
  ~IconTable() {
    ClearIconCache();
    DestroyRetired();
  }

  // Empties the table. Its icons may still be shown (the process list's
  // rows hold them until they are read again), so they are retired, not
  // destroyed: DestroyRetired destroys them once nothing shows them.
  void ClearIconCache();
  void DestroyRetired();
  // Counts the clears, so that a holder of the table's icons sees that it
  // holds retired ones.
  unsigned generation() const { return generation_; }
  // Takes ownership of icon.
  void Append(const std::string& lower_name, IconHandle icon);
  int Count() const { return static_cast<int>(names_.size()); }
  const std::string& Name(int i) const { return names_[static_cast<size_t>(i)]; }
  IconHandle Handle(int i) const { return handles_[static_cast<size_t>(i)]; }
  // Handle of the first entry named lower_name; 0 when none.
  IconHandle Find(const std::string& lower_name) const;
  // Entry i takes icon (owned from now on); its old icon is destroyed
  // unless it is the shared default. Out of range: icon is destroyed.
  void Replace(int i, IconHandle icon);

  // The icon of a favorite: CacheDir + name + ".bmp" when that file can be
  // used, otherwise the default icon. A name that could leave the cache
  // folder (a path separator or a drive colon) never reaches the file
  // system. The new icon is appended under lower_name; returns its handle.
  IconHandle AddFavoriteIcon(FileSystem& fs, const std::string& cache_dir,
                             const std::string& lower_name);

  IconSource& source() { return source_; }
  // The one copy of the default icon the table's entries share (made on
  // first use, destroyed by ClearIconCache).
  IconHandle SharedDefaultIcon();

 private:
  IconSource& source_;
  IconHandle shared_default_ = 0;
  std::vector<std::string> names_;
  std::vector<IconHandle> handles_;
  std::vector<IconHandle> retired_;
  unsigned generation_ = 0;
};

// True when name can be used as a file name inside a folder: not empty, no
// "\", "/" or ":", not "." or "..", no NUL.
bool IsPlainFileName(const std::string& name);

// The icon bitmap file of a name in a folder of icon bitmaps: folder
// (CacheDir for a favorite's display name, FilterDir for a filtered file)
// + name + ".bmp"; nothing when the name could leave the folder (not
// IsPlainFileName), so no bitmap is ever read or written outside it.
std::optional<std::string> IconBitmapPath(const std::string& folder, const std::string& name);

}  // namespace morv::favorites
