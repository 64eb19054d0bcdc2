/*
 * Splits file contents into lines and takes Windows paths apart as text; only ReadLines touches a
 * file, through the FileSystem it is given, and passes the bytes on to SplitCrLf.
 */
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

std::string AtomicTempPath(const std::string& path) {
  return path + ".~new";
}

std::string PathRoot(const std::string& path) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (path.size() >= 2 && letter(path[0]) && path[1] == ':') return path.substr(0, 2) + "\\";
  if (path.size() < 3 || path[0] != '\\' || path[1] != '\\') return {};
  // \\server\share\: both parts present; "\\?\" and "\\.\" are device forms.
  const size_t server_end = path.find('\\', 2);
  // Position 2 means an empty server name, as in "\\\x".
  if (server_end == std::string::npos || server_end == 2) return {};
  const std::string server = path.substr(2, server_end - 2);
  if (server == "?" || server == ".") return {};
  const size_t share_end = path.find('\\', server_end + 1);
  // For "\\srv\pub\a.exe" server_end is 5 and share_end 9, so the length is 3 and the root is the
  // first 9 characters plus a backslash. "\\srv\pub" has no third separator; its size, also 9,
  // gives the same root.
  const size_t share_len =
      (share_end == std::string::npos ? path.size() : share_end) - (server_end + 1);
  if (share_len == 0) return {};
  return path.substr(0, server_end + 1 + share_len) + "\\";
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
