// Win32 IconSource: 16 x 16 bitmap files turned into opaque icons, and
// copies of the default favorite icon. UI thread only.
#pragma once

#include <windows.h>

#include "common/handles_win32.h"
#include "favorites/icon_table.h"

namespace morv::favorites {

// An opaque icon of the bitmap's own size (mask all zero); NULL on failure.
HICON BitmapToIcon(HBITMAP bitmap);

class Win32IconSource final : public IconSource {
 public:
  // default_icon is copied; the caller keeps its own.
  explicit Win32IconSource(HICON default_icon);
  IconHandle IconFromBitmapFile(const std::string& path) override;
  IconHandle DefaultIcon() override;
  void DestroyIcon(IconHandle icon) override;

 private:
  win32::UniqueIcon default_;
};

}  // namespace morv::favorites
