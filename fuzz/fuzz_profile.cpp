// Profile files are outside input: any bytes must load by the store's
// rules without a crash, a hang, or a file touched outside the program's
// folders; the list's header property string likewise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_file_system.h"
#include "null_hosts.h"
#include "favorites/engine.h"
#include "favorites/profiles.h"

namespace {

bool Outside(const std::string& path, const std::string& folder) {
  return path.rfind(folder, 0) != 0 || path.find("..") != std::string::npos;
}

struct NullIcons : morv::favorites::IconSource {
  int live = 0;
  morv::favorites::IconHandle IconFromBitmapFile(const std::string& path) override {
    if (Outside(path, "C:\\Morv\\Cache\\")) std::abort();
    return ++live;
  }
  morv::favorites::IconHandle DefaultIcon() override { return ++live; }
  void DestroyIcon(morv::favorites::IconHandle) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string app = "C:\\Morv\\";
  morv::testing::FakeFileSystem fs;
  fs.Put(app + "My Favs 1", bytes);
  fs.Put(app + "My Favs 2", bytes);
  // Make some paths in the input exist, so rows get added.
  fs.Put("C:\\a.exe", "MZ");
  NullIcons source;
  morv::favorites::IconTable icons(source);
  morv::testing::NullHost host;
  morv::controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  morv::favorites::ProfileStore store(fs, morv::favorites::Folders::ForAppDir(app), list, icons,
                                      host);
  store.LoadFavorites();
  std::vector<int> rows;
  for (int r = 0; r < store.FavoriteCount(); ++r) rows.push_back(r);
  store.CopyFavsToProfile(2, rows);
  store.SortFavorites(static_cast<int>(size % 7) - 1, size % 2 == 0);
  store.SaveFavorites();
  store.CleanIconCache();
  // Writes and deletes stay in the program's folder.
  for (const std::string& p : fs.written)
    if (Outside(p, app)) std::abort();
  list.SetHeaderProperties(bytes);
  (void)list.HeaderProperties();
  return 0;
}
