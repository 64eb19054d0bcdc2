// Win32 adapter of FileSystem (kernel32, shell32). UI thread only. Both
// programs read their profiles through ReadFile.
#pragma once

#include <string>

#include "favorites/file_system.h"

namespace morv::favorites {

class Win32FileSystem final : public FileSystem {
 public:
  // Files larger than this read as unreadable: a profile or filter file is
  // a few kilobytes, and a runaway file must not exhaust memory.
  static constexpr unsigned long kMaxReadBytes = 16u << 20;
  // How long ReadFile retries an open that meets a sharing violation (the
  // moment another program replaces the file), and the pause between tries.
  static constexpr unsigned long kShareRetryMs = 400;
  static constexpr unsigned long kShareRetryStepMs = 10;

  bool ReadFile(const std::string& path, std::string* bytes) override;
  bool FileExists(const std::string& path) override;
  bool FileGone(const std::string& path) override;
  bool FolderExists(const std::string& folder) override;
  bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
  bool RemoveFile(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) override;
  bool CreateFolders(const std::string& folder) override;
};

// path (ANSI) as the wide form that reaches any length: the full path with
// the \\?\ prefix (\\?\UNC\ for a share). A path the system cannot
// make full comes back converted but otherwise as it was.
std::wstring ExtendedPathW(const std::string& path);

// AppDir: the folder of the running executable, with a trailing backslash.
std::string ExecutableFolder();

}  // namespace morv::favorites
