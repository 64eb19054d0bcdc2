/*
 * Keeps files in a sorted map from the lower-cased path to the name as last written and the bytes.
 * Each call of the FileSystem interface logs its path in touched before it can fail, while Put,
 * Has and Get leave no trace, so a test can set up and inspect files without disturbing the log.
 * Folders are not tracked strictly: one exists if it was created, if it is a root that is not
 * marked absent, or if some file lies below it.
 */
#include "fake_file_system.h"

#include "common/text.h"

namespace morv::testing {

std::string FakeFileSystem::Key(const std::string& path) {
  return LowerAnsi(path);
}

void FakeFileSystem::Put(const std::string& path, const std::string& bytes) {
  files_[Key(path)] = {path, bytes};
}

bool FakeFileSystem::Has(const std::string& path) const {
  return files_.count(Key(path)) != 0;
}

std::string FakeFileSystem::Get(const std::string& path) const {
  auto it = files_.find(Key(path));
  // A missing file and an empty one both give an empty string; Has tells them apart.
  return it == files_.end() ? std::string() : it->second.second;
}

bool FakeFileSystem::Unanswered(const std::string& path) const {
  for (const std::string& u : unanswered)
    if (Key(u) == Key(path)) return true;
  return false;
}

bool FakeFileSystem::ReadFile(const std::string& path, std::string* bytes) {
  touched.push_back(path);
  // A Windows path ends at its first NUL, so a name with one inside could reach a different file.
  // It is refused here, and *bytes stays as it was.
  if (path.find('\0') != std::string::npos) return false;
  auto it = files_.find(Key(path));
  if (it == files_.end()) return false;
  *bytes = it->second.second;
  return true;
}

bool FakeFileSystem::FileExists(const std::string& path) {
  touched.push_back(path);
  if (path.find('\0') != std::string::npos) return false;
  if (Unanswered(path)) return false;
  return files_.count(Key(path)) != 0;
}

bool FakeFileSystem::FileGone(const std::string& path) {
  touched.push_back(path);
  if (path.empty() || path.find('\0') != std::string::npos) return true;
  // Together with FileExists this gives a third answer, neither there nor gone, so a caller cannot
  // take a failed check for a deleted file.
  if (Unanswered(path)) return false;
  if (files_.count(Key(path)) != 0) return false;
  std::string dir = Key(path);
  // Folders are kept as they were passed in, with or without a final backslash, so both forms are
  // looked up.
  return folders.count(dir) == 0 && folders.count(dir + "\\") == 0;
}

bool FakeFileSystem::FolderExists(const std::string& folder) {
  touched.push_back(folder);
  if (folder.find('\0') != std::string::npos) return false;
  std::string dir = Key(folder);
  if (dir.empty()) return false;
  // Without the final backslash, "c:\fav" would also match files below "c:\favorites".
  if (dir.back() != '\\') dir.push_back('\\');
  // Has to come before the root test below, which would otherwise report an absent drive as
  // present.
  for (const std::string& root : absent_roots)
    if (dir.compare(0, root.size(), Key(root)) == 0) return false;
  if (dir == Key(favorites::PathRoot(dir))) return true;  // a drive that is there
  if (folders.count(dir) != 0 || folders.count(dir.substr(0, dir.size() - 1)) != 0) return true;
  // In sorted order the first key not less than the folder is a file below it, if there is one, so
  // a single lookup decides.
  const auto it = files_.lower_bound(dir);
  return it != files_.end() && it->first.compare(0, dir.size(), dir) == 0;
}

bool FakeFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  touched.push_back(path);
  written.push_back(path);
  // Counts attempts: a failed write is logged and counted too, but leaves the old bytes in place.
  ++replaces;
  if (fail_writes || path.find('\0') != std::string::npos) return false;
  files_[Key(path)] = {path, bytes};
  return true;
}

bool FakeFileSystem::RemoveFile(const std::string& path) {
  touched.push_back(path);
  written.push_back(path);
  ++deletes;
  return files_.erase(Key(path)) != 0;
}

std::vector<std::string> FakeFileSystem::ListFiles(const std::string& folder,
                                                   const std::string& suffix) {
  touched.push_back(folder);
  std::vector<std::string> out;
  const std::string dir = Key(folder), suf = Key(suffix);
  for (const auto& [key, entry] : files_) {
    // The folder must end in a backslash, since names are cut at its length; without one, the
    // subfolder test below skips every file in it. A file named just like the suffix is left out.
    if (key.size() <= dir.size() + suf.size() || key.compare(0, dir.size(), dir) != 0) continue;
    if (key.find('\\', dir.size()) != std::string::npos) continue;  // a subfolder
    if (key.compare(key.size() - suf.size(), suf.size(), suf) != 0) continue;
    out.push_back(entry.first.substr(dir.size()));
  }
  return out;
}

bool FakeFileSystem::CreateFolders(const std::string& folder) {
  touched.push_back(folder);
  folders.insert(Key(folder));
  return true;
}

}  // namespace morv::testing
