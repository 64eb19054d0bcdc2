#include "filter/filter_list.h"

#include "common/text.h"

namespace morv::filter {

std::string FilterFilePath(const std::string& app_dir) {
  return app_dir + kFilterFileName;
}

bool LoadFilterList(favorites::FileSystem& fs, const std::string& app_dir, process::cList& list) {
  const std::string path = FilterFilePath(app_dir);
  // A file the system cannot answer for (a long program folder, access
  // denied) is not taken for an absent one.
  if (fs.FileGone(path)) return false;
  std::string bytes;
  fs.ReadFile(path, &bytes);
  // Lines end in CR LF; a lone LF or CR (a file edited by hand) ends a line too.
  std::string line;
  auto flush = [&] {
    const std::string name = TrimSpaces(line);
    if (!name.empty() && name.find('\0') == std::string::npos) list.AddItem(name, false);
    line.clear();
  };
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      flush();
    } else {
      line.push_back(c);
    }
  }
  flush();
  // Once for the whole file: rebuilt at every name, the load grew with the
  // square of the file's length.
  list.RebuildSearch();
  list.Sort();
  return true;
}

std::string FilterFileBytes(process::cList& list) {
  list.Sort();
  std::string bytes;
  for (int i = 0; i < list.ListCount(); ++i) {
    bytes += list.List(i);
    bytes += "\r\n";
  }
  return bytes;
}

bool SaveFilterList(favorites::FileSystem& fs, const std::string& app_dir, process::cList& list,
                    favorites::EngineTimer& timer) {
  timer.StopTimer0();
  const bool ok = fs.WriteFileAtomic(FilterFilePath(app_dir), FilterFileBytes(list));
  timer.StartTimer0(favorites::kEngineIntervalMs);
  return ok;
}

bool IsFilteredName(const process::cList& list, const std::string& name) {
  return list.HasEntryNoCase(name);
}

}  // namespace morv::filter
