#include "favorites/file_system.h"

#include "common/text.h"

namespace morv::favorites {

std::vector<std::string> ReadLines(FileSystem& fs, const std::string& path) {
  std::string bytes;
  if (!fs.ReadFile(path, &bytes)) return {};
  return SplitCrLf(bytes);
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  if (bytes.empty()) return {};
  return SplitOn(bytes, "\r\n");
}

std::string FileNameOf(const std::string& path) {
  const size_t p = path.rfind('\\');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string FolderOf(const std::string& path) {
  const size_t p = path.rfind('\\');
  return p == std::string::npos ? path : path.substr(0, p + 1);
}

}  // namespace morv::favorites
