// FileSystem: the file operations the favorites, the icon cache and the
// file filter need, as plain values. Win32 adapter: file_system_win32.cpp;
// host tests use tests/support/fake_file_system.h.
//
// Paths are ANSI Windows paths. A path holding a NUL character names no
// file: every operation fails on it. UI thread only.
#pragma once

#include <string>
#include <vector>

namespace morv::favorites {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole file; false when it cannot be read.
  virtual bool ReadFile(const std::string& path, std::string* bytes) = 0;
  // True when path exists and is not a folder. Long paths (beyond 260
  // characters) are asked in the form that reaches them.
  virtual bool FileExists(const std::string& path) = 0;
  // True only when the system says that path or one of its folders is not
  // there. Any other answer (the file is there, access denied, a device or
  // network error, a name the system cannot take) is false: whoever drops
  // what a path names asks this, never !FileExists. An empty path or one
  // holding a NUL names no file and counts as gone.
  virtual bool FileGone(const std::string& path) = 0;
  // True when folder (a drive root such as "C:\\" included) exists and is
  // a folder. A drive that is not there (offline, no medium) gives false.
  virtual bool FolderExists(const std::string& folder) = 0;
  // Replaces path with bytes atomically: the bytes go to a temporary file
  // in the same folder, which replaces path only once complete and flushed.
  // On failure path is left as it was. False on failure. The temporary
  // file is AtomicTempPath(path); a save killed midway leaves it behind.
  virtual bool WriteFileAtomic(const std::string& path, const std::string& bytes) = 0;
  // Deletes a file; false when it could not (a missing file included).
  virtual bool RemoveFile(const std::string& path) = 0;
  // Names (without folder) of the files in folder whose names end with
  // suffix, compared without regard to case (e.g. ".bmp").
  virtual std::vector<std::string> ListFiles(const std::string& folder,
                                             const std::string& suffix) = 0;
  // Creates folder and any missing parents; true when it exists afterwards.
  virtual bool CreateFolders(const std::string& folder) = 0;
};

// The whole file split at CR LF; empty when it cannot be read or is empty.
// A file ending in CR LF gives a last, empty line.
std::vector<std::string> ReadLines(FileSystem& fs, const std::string& path);
// bytes split at CR LF the same way.
std::vector<std::string> SplitCrLf(const std::string& bytes);

// The temporary file WriteFileAtomic writes before it replaces path.
std::string AtomicTempPath(const std::string& path);

// The root of an absolute path, with a trailing backslash: "C:\\" for
// "C:\\x\\a.exe" or "c:a.exe", "\\\\server\\share\\" for
// "\\\\server\\share\\a.exe"; "" for a relative path or any other form.
std::string PathRoot(const std::string& path);

// Text after the last backslash, or the whole path when there is none.
std::string FileNameOf(const std::string& path);
// Text up to and including the last backslash, or the whole path.
std::string FolderOf(const std::string& path);

}  // namespace morv::favorites
