// The shell side of the icon cache: small icons read with ExtractIconExA
// and SHGetFileInfoA from "Shell32.dll" loaded by its full path in the
// system folder (a bare name would search the program's folder first, where
// a planted copy could run), and icons drawn into 16 x 16 pictures for the
// bitmap files. The object keeps the library loaded while it lives. UI
// thread only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/handles_win32.h"
#include "common/system_library_win32.h"
#include "mainwindow/process_list/icon_cache.h"

namespace morv::mainwindow {

inline constexpr char kShellLibrary[] = "Shell32.dll";

class Win32ShellIcons final : public ShellIcons {
 public:
  Win32ShellIcons();
  bool Loaded() const { return extract_ != nullptr && file_info_ != nullptr; }
  HMODULE module() const { return shell_.Get(); }

  IconHandle ExtractSmallIcon(const std::string& path) override;
  IconHandle GenericSmallIcon(const std::string& path) override;
  std::vector<uint32_t> RenderIcon(IconHandle icon) override;
  void DestroyIcon(IconHandle icon) override;

 private:
  using ExtractIconExFn = UINT(WINAPI*)(LPCSTR, int, HICON*, HICON*, UINT);
  using FileInfoFn = DWORD_PTR(WINAPI*)(LPCSTR, DWORD, void*, UINT, UINT);
  win32::UniqueModule shell_;
  ExtractIconExFn extract_ = nullptr;
  FileInfoFn file_info_ = nullptr;
};

}  // namespace morv::mainwindow
