// FakeFileSystem: an in-memory FileSystem for host tests, fuzzers and
// benchmarks. Paths compare without regard to ASCII case, as on Windows.
// A test can make writes fail (a full disk) and read back every call.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "favorites/file_system.h"

namespace morv::testing {

class FakeFileSystem : public favorites::FileSystem {
 public:
  void Put(const std::string& path, const std::string& bytes);
  bool Has(const std::string& path) const;
  std::string Get(const std::string& path) const;
  // Every path ever touched (read, checked, written, deleted, listed).
  std::vector<std::string> touched;
  // Paths written or deleted.
  std::vector<std::string> written;
  bool fail_writes = false;
  // Drive roots that are not there (an unplugged disk, a share offline),
  // as "X:\\" or "\\\\server\\share\\". Every other root is there.
  std::set<std::string> absent_roots;
  // Paths whose check fails with an error other than "not found" (a path
  // too long for the ANSI calls, access denied): FileExists says false,
  // FileGone says false too.
  std::set<std::string> unanswered;
  int replaces = 0;
  int deletes = 0;
  std::set<std::string> folders;

  bool ReadFile(const std::string& path, std::string* bytes) override;
  bool FileExists(const std::string& path) override;
  bool FileGone(const std::string& path) override;
  bool FolderExists(const std::string& folder) override;
  bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
  bool RemoveFile(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) override;
  bool CreateFolders(const std::string& folder) override;

 private:
  static std::string Key(const std::string& path);
  bool Unanswered(const std::string& path) const;
  std::map<std::string, std::pair<std::string, std::string>> files_;  // key -> (name, bytes)
};

}  // namespace morv::testing
