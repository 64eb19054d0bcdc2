/*
 * Reads small icons through two shell functions looked up at run time and draws icons into pixel
 * arrays. If the library or a function can't be found, its pointer stays null and the matching
 * reader returns 0, just as for a file without an icon.
 */
#include "mainwindow/process_list/icon_cache_win32.h"

#include <shellapi.h>

#include "common/dib_win32.h"

namespace morv::mainwindow {

Win32ShellIcons::Win32ShellIcons() : shell_(win32::LoadSystemLibrary(kShellLibrary)) {
  if (!shell_) return;
  extract_ = reinterpret_cast<ExtractIconExFn>(
      reinterpret_cast<void*>(::GetProcAddress(shell_.Get(), "ExtractIconExA")));
  file_info_ = reinterpret_cast<FileInfoFn>(
      reinterpret_cast<void*>(::GetProcAddress(shell_.Get(), "SHGetFileInfoA")));
}

IconHandle Win32ShellIcons::ExtractSmallIcon(const std::string& path) {
  if (extract_ == nullptr) return 0;
  HICON large = nullptr;
  HICON small = nullptr;
  // The handles are only meaningful when the call reports icons: for a file
  // without any, Wine leaves garbage in them.
  const UINT extracted = extract_(path.c_str(), 0, &large, &small, 1);
  if (extracted == 0 || extracted == UINT_MAX) return 0;
  // Taken over only after the check above, since the destructor would otherwise destroy a garbage
  // handle. The small icon passes to the caller.
  win32::UniqueIcon discard(large);
  return reinterpret_cast<IconHandle>(small);
}

IconHandle Win32ShellIcons::GenericSmallIcon(const std::string& path) {
  if (file_info_ == nullptr) return 0;
  SHFILEINFOA info{};
  // With SHGFI_USEFILEATTRIBUTES the shell goes by the name and the given attribute, so the file
  // need not exist.
  if (file_info_(path.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                 SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES) == 0)
    return 0;
  return reinterpret_cast<IconHandle>(info.hIcon);
}

std::vector<uint32_t> Win32ShellIcons::RenderIcon(IconHandle icon) {
  constexpr int kSide = kIconBitmapSide;
  uint32_t* bits = nullptr;
  win32::UniqueGdiObject bitmap = win32::CreateTopDownDib(nullptr, kSide, kSide, &bits);
  win32::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!bitmap || !dc || bits == nullptr) return {};
  {
    win32::SelectObjectScope sel(dc.Get(), bitmap.Get());
    RECT all{0, 0, kSide, kSide};
    // The hidden picture box's background: the window background colour.
    ::FillRect(dc.Get(), &all, ::GetSysColorBrush(COLOR_BTNFACE));
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
    if (!::DrawIconEx(dc.Get(), 0, 0, reinterpret_cast<HICON>(icon), 0, 0, 0, nullptr, DI_NORMAL))
      return {};
    ::GdiFlush();
  }
  // The pixels belong to the bitmap, which is freed on return, so they are copied out, after the
  // flush has finished any batched drawing.
  std::vector<uint32_t> out(bits, bits + kSide * kSide);
  // Clears the top byte, which drawing may have filled: 0xFF336699 becomes 0x00336699.
  for (uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

void Win32ShellIcons::DestroyIcon(IconHandle icon) {
  if (icon != 0) ::DestroyIcon(reinterpret_cast<HICON>(icon));
}

}  // namespace morv::mainwindow
