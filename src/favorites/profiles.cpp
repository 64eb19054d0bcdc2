#include "favorites/profiles.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "common/text.h"

namespace morv::favorites {
namespace {

// Whether a favorite line of a profile file (the header skipped) has `path`
// as its path field, compared whole and without regard to case: a path that
// merely occurs inside another favorite's parameter is not that favorite.
bool AnyLineHasPath(const std::vector<std::string>& lines, const std::string& path) {
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitOn(lines[i], "\t");
    if (fields.size() > kFavPath && EqualsNoCase(fields[kFavPath], path)) return true;
  }
  return false;
}

}  // namespace

std::string ProfileName(int n) {
  return "My Favs " + std::to_string(n);
}

int ProfileNumber(const std::string& name) {
  for (int n = 1; n <= kProfileCount; ++n)
    if (name == ProfileName(n)) return n;
  return 0;
}

std::string FormatFileName(const std::string& name) {
  if (name.empty()) return name;
  const std::string upper = UpperAnsi(name), lower = LowerAnsi(name);
  if (name == upper || name == lower) return upper.substr(0, 1) + lower.substr(1);
  if (name.size() <= 4) {
    // Too short for a separate extension: first character up, the rest as
    // the last-four rule leaves it (lower).
    return upper.substr(0, 1) + lower.substr(1);
  }
  return upper.substr(0, 1) + name.substr(1, name.size() - 5) + lower.substr(name.size() - 4);
}

Folders Folders::ForAppDir(std::string app_dir) {
  if (!app_dir.empty() && app_dir.back() != '\\') app_dir.push_back('\\');
  Folders f;
  f.app_dir = app_dir;
  f.cache_dir = app_dir + "Cache\\";
  f.filter_dir = f.cache_dir + "Filters\\";
  return f;
}

std::vector<std::string> ListProfileEntries(FileSystem& fs, const std::string& app_dir) {
  std::vector<std::string> entries;
  for (int n = 1; n <= kProfileCount; ++n) {
    const std::string name = ProfileName(n);
    entries.push_back(fs.FileExists(app_dir + name) ? name : name + kEmptyMark);
  }
  return entries;
}

ProfileCombos ListProfiles(FileSystem& fs, const std::string& app_dir, int fav_name,
                           int fav_name_jr) {
  auto clamp = [](int i) { return i < 0 ? 0 : (i >= kProfileCount ? kProfileCount - 1 : i); };
  return {ListProfileEntries(fs, app_dir), clamp(fav_name), clamp(fav_name_jr)};
}

std::string ProfileFromEntry(const std::string& entry) {
  const std::string mark = kEmptyMark;
  const size_t p = entry.find(mark);
  if (p == std::string::npos) return entry;
  return entry.substr(0, p) + entry.substr(p + mark.size());
}

ProfileStore::ProfileStore(FileSystem& fs, Folders folders, controls::ListModel& list,
                           IconTable& icons, FavoritesHost& host)
    : fs_(fs), folders_(std::move(folders)), list_(list), icons_(icons), host_(host) {}

bool ProfileStore::CreateFolders() {
  const bool cache = fs_.CreateFolders(folders_.cache_dir);
  const bool filters = fs_.CreateFolders(folders_.filter_dir);
  return cache && filters;
}

ProfileStore::LoadResult ProfileStore::LoadFavorites() {
  return Load(false);
}

ProfileStore::LoadResult ProfileStore::LoadFavoritesIconsLater() {
  return Load(true);
}

ProfileStore::LoadResult ProfileStore::Load(bool icons_later) {
  LoadResult result;
  list_.SetLocked(true);
  ClearFavorites();
  if (list_.ColumnCount() > 0) list_.Column(0).caption = current_;
  icons_.ClearIconCache();
  pending_.clear();
  next_pending_ = 0;

  const std::string path = ProfilePath(current_);
  RemoveLeftoverTemp(path);
  const std::vector<std::string> lines = ReadLines(fs_, path);
  std::string missing_names;
  // Whether each drive root (a letter, a \\server\share) is there, asked
  // once per load.
  std::map<std::string, bool> roots;
  auto on_absent_drive = [&](const std::string& file) {
    const std::string root = PathRoot(file);
    if (root.empty()) return false;
    const auto known = roots.find(root);
    const bool there = known != roots.end() ? known->second : (roots[root] = fs_.FolderExists(root));
    return !there;
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() <= 7) continue;
    std::optional<Favorite> favorite = ParseFavoriteLine(line);
    if (!favorite) {
      // A damaged line ends the load here: what was read stays, without
      // icons, nothing is reported and the file is not rewritten.
      result.ended_early = true;
      list_.SetLocked(false);
      return result;
    }
    const std::string file = favorite->path;
    // Only a file the system reports as not found is gone: a path it cannot
    // answer for (access denied, a device error) keeps its favorite.
    if (!fs_.FileGone(file)) {
      AddFavorite(std::move(*favorite));
      ++result.loaded;
    } else if (on_absent_drive(file)) {
      // Its drive is away for now (a USB disk, a share offline): the file
      // may well be there when the drive is back, so the favorite stays.
      AddFavorite(std::move(*favorite));
      ++result.loaded;
      ++result.offline;
    } else {
      missing_names += FileNameOf(file) + ", ";
      ++result.missing;
    }
  }

  if (result.missing > 0) {
    missing_names.resize(missing_names.size() - 2);
    std::string text;
    if (result.loaded == 0) {
      // Not one of them found: more likely a damaged file or a folder moved
      // as a whole than every program uninstalled. The file stays as it is
      // (an empty list would delete it) and its icons stay cached.
      text = kNoneFoundText;
    } else {
      result.rewritten = SaveFavorites();
      // A profile that could not be rewritten still holds them: say so
      // rather than claim a removal.
      text = std::to_string(result.missing) +
             (result.rewritten ? kMissingRemovedText : kMissingKeptText);
    }
    host_.TrayBalloon(text + "\r\n" + missing_names, "Morvane 2", BalloonIcon::kInfo);
    host_.PumpMessages();
    if (result.rewritten) CleanIconCache();
  }
  LoadIcons(icons_later);
  list_.SetLocked(false);
  return result;
}

void ProfileStore::LoadIcons(bool later) {
  for (int r = 0; r < FavoriteCount(); ++r) {
    const std::string name = LowerAnsi(At(r).name);
    IconHandle icon = 0;
    if (later) {
      icon = icons_.SharedDefaultIcon();
      icons_.Append(name, icon);
      if (IconBitmapPath(folders_.cache_dir, name))
        pending_.push_back({numbers_[static_cast<size_t>(r)], icons_.Count() - 1, At(r).path, name});
    } else {
      icon = icons_.AddFavoriteIcon(fs_, folders_.cache_dir, name);
    }
    SetIcon(r, icon);
  }
}

void ProfileStore::SetIcon(int row, IconHandle icon) {
  favorites_[static_cast<size_t>(row)].icon = icon;
  // Quiet: the caller repaints (a load's unlock, the pending icons' batch).
  if (list_.ColumnCount() > kFavIcon) list_.SetListQuiet(row, kFavIcon, std::to_string(icon));
}

bool ProfileStore::LoadPendingIcons(int max_icons) {
  if (next_pending_ >= pending_.size()) return false;
  // The favorites may have been sorted or removed since the load: find each
  // one's row by its number.
  std::unordered_map<uint64_t, int> row_of_number;
  for (int r = 0; r < FavoriteCount(); ++r) row_of_number[numbers_[static_cast<size_t>(r)]] = r;
  const bool was_locked = list_.Locked();
  list_.SetLocked(true);
  for (int done = 0; done < max_icons && next_pending_ < pending_.size(); ++done) {
    const PendingIcon& p = pending_[next_pending_++];
    const auto found = row_of_number.find(p.number);
    if (found == row_of_number.end()) continue;
    const int r = found->second;
    if (At(r).path != p.path || p.table_index >= icons_.Count() ||
        icons_.Name(p.table_index) != p.name)
      continue;
    const std::optional<std::string> bitmap = IconBitmapPath(folders_.cache_dir, p.name);
    if (!bitmap || !fs_.FileExists(*bitmap)) continue;
    const IconHandle icon = icons_.source().IconFromBitmapFile(*bitmap);
    if (icon == 0) continue;
    icons_.Replace(p.table_index, icon);
    SetIcon(r, icon);
  }
  list_.SetLocked(was_locked);
  if (next_pending_ >= pending_.size()) {
    pending_.clear();
    next_pending_ = 0;
    return false;
  }
  return true;
}

void ProfileStore::ClearFavorites() {
  favorites_.clear();
  numbers_.clear();
  next_number_ = 0;
  list_.Clear();
}

void ProfileStore::AddFavorite(Favorite f) {
  list_.AddItem(FavoriteRowText(f));
  favorites_.push_back(std::move(f));
  numbers_.push_back(next_number_++);
}

void ProfileStore::RemoveFavorite(int row) {
  if (row < 0 || row >= FavoriteCount()) return;
  favorites_.erase(favorites_.begin() + row);
  numbers_.erase(numbers_.begin() + row);
  list_.RemoveItem(row);
}

void ProfileStore::SortFavorites(int column, bool ascending) {
  // The rows in the order they were added, then the list's sort over them.
  std::vector<size_t> added(favorites_.size());
  for (size_t i = 0; i < added.size(); ++i) added[i] = i;
  std::sort(added.begin(), added.end(),
            [this](size_t a, size_t b) { return numbers_[a] < numbers_[b]; });
  std::vector<int> order(added.size());
  if (column >= 0 && column < kFavColumnCount) {
    std::vector<std::string> keys;
    keys.reserve(added.size());
    for (size_t i : added) keys.push_back(FavoriteColumnText(favorites_[i], column));
    order = controls::SortOrder(keys, ascending);
  } else {
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  }
  std::vector<Favorite> sorted;
  std::vector<uint64_t> numbers;
  sorted.reserve(order.size());
  numbers.reserve(order.size());
  for (int k : order) {
    const size_t i = added[static_cast<size_t>(k)];
    sorted.push_back(std::move(favorites_[i]));
    numbers.push_back(numbers_[i]);
  }
  favorites_ = std::move(sorted);
  numbers_ = std::move(numbers);
  list_.SortCol(column, ascending);
}

std::string ProfileStore::SerializeList() const {
  std::string bytes = std::string(kProfileHeader) + "\r\n";
  for (const Favorite& f : favorites_) bytes += FavoriteLine(f) + "\r\n";
  return bytes;
}

bool ProfileStore::SaveFavorites() {
  const std::string path = ProfilePath(current_);
  RemoveLeftoverTemp(path);
  if (favorites_.empty()) return fs_.RemoveFile(path) || !fs_.FileExists(path);
  return fs_.WriteFileAtomic(path, SerializeList());
}

void ProfileStore::RemoveLeftoverTemp(const std::string& path) {
  // Only this program writes profiles and it saves on this thread, so a
  // temporary file seen here is what an interrupted save left behind.
  const std::string temp = AtomicTempPath(path);
  if (fs_.FileExists(temp)) fs_.RemoveFile(temp);
}

void ProfileStore::CleanIconCache() {
  std::vector<std::string> cached = fs_.ListFiles(folders_.cache_dir, ".bmp");
  if (cached.empty()) return;
  std::string used_text;
  for (int n = 1; n <= kProfileCount; ++n) {
    const std::string path = ProfilePath(ProfileName(n));
    if (!fs_.FileExists(path)) continue;
    for (const std::string& line : ReadLines(fs_, path)) {
      const size_t tab = line.find('\t');
      if (line.empty() || tab == std::string::npos) continue;
      used_text += LowerAnsi(line.substr(0, tab + 1));
    }
  }
  // A set, not a walk of every used name per bitmap: with thousands of
  // favorites that walk grew with the square of the profile.
  const std::vector<std::string> split = SplitOn(used_text, "\t");
  const std::unordered_set<std::string> used(split.begin(), split.end());
  for (const std::string& file : cached) {
    const std::string name = LowerAnsi(file.substr(0, file.size() - 4));
    if (used.count(name) == 0) fs_.RemoveFile(folders_.cache_dir + file);
  }
}

bool ProfileStore::CopyFavsToProfile(int n, const std::vector<int>& rows) {
  host_.StopEngineTimer();
  host_.BusyPointer(true);
  const std::string target = ProfilePath(ProfileName(n));
  bool ok = true;
  std::string bytes;
  const bool exists = fs_.FileExists(target);
  if (!exists) {
    bytes = std::string(kProfileHeader) + "\r\n";
  } else if (!fs_.ReadFile(target, &bytes)) {
    // An existing file we cannot read is never overwritten.
    ok = false;
  }
  if (ok) {
    const std::vector<std::string> lines = SplitCrLf(bytes);
    // A file that does not end with a line break gets one, so that the
    // first appended favorite does not run into its last line.
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) bytes += "\r\n";
    bool appended = false;
    for (int r : rows) {
      if (r < 0 || r >= FavoriteCount() || AnyLineHasPath(lines, At(r).path)) continue;
      bytes += FavoriteLine(At(r)) + "\r\n";
      appended = true;
    }
    if (appended || !exists) ok = fs_.WriteFileAtomic(target, bytes);
  }
  host_.StartEngineTimer();
  host_.RefreshProfileLists();
  host_.BusyPointer(false);
  return ok;
}

bool ProfileStore::MoveFavsToProfile(int n, const std::vector<int>& rows) {
  // Moving into the profile being shown would find every favorite "in the
  // target" and delete it from the list and then from its own file.
  if (ProfileName(n) == current_) return true;
  if (!CopyFavsToProfile(n, rows)) return false;
  const std::vector<std::string> lines = ReadLines(fs_, ProfilePath(ProfileName(n)));
  list_.SetLocked(true);
  bool moved = false;
  // From the last row up, so that the rows still to look at keep their
  // places.
  std::vector<int> down = rows;
  std::sort(down.rbegin(), down.rend());
  for (int r : down) {
    if (r < 0 || r >= FavoriteCount()) continue;
    if (AnyLineHasPath(lines, At(r).path)) {
      RemoveFavorite(r);
      moved = true;
    }
  }
  bool ok = true;
  if (moved) {
    host_.ResetProcessCount();
    ok = SaveFavorites();
    LoadFavorites();
    host_.SortFavs();
    host_.RefreshProfileLists();
  }
  list_.SetLocked(false);
  return ok;
}

}  // namespace morv::favorites
