// Favorite profiles: the favorite record, the five profile files beside the
// program, loading, saving, copying and moving favorites between profiles,
// and tidying the icon cache.
//
// A profile file is ANSI text with CR LF line ends: the header line, then
// one favorite per line (favorite.h). The store holds the current
// profile's favorites as records, in the order the file is written in; the
// favorites list (a ListModel with six columns: 0 name, 1 affinity,
// 2 priority, 3 path, 4 parameter, 5 icon handle) is a view of them that
// the store writes row for row and never reads. Files are replaced
// atomically, so a failed or interrupted save leaves the previous file
// whole.
//
// ProfileStore is owned by the main window; UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/list_model.h"
#include "favorites/favorite.h"
#include "favorites/file_system.h"
#include "favorites/icon_table.h"

namespace morv::favorites {

inline constexpr char kProfileHeader[] = "[Morvane 2 - Hollowreed Software 2010]";
inline constexpr int kProfileCount = 5;
inline constexpr char kEmptyMark[] = " (Empty)";
// The load's balloon after the count of favorites whose files are gone:
// the profile rewritten without them, or the rewrite failed.
inline constexpr char kMissingRemovedText[] = " favorites not found and removed from current profile!";
inline constexpr char kMissingKeptText[] = " favorites not found (the profile could not be rewritten)!";
// The balloon's first line when none of the profile's favorites was found:
// the list shows empty and the file is left untouched.
inline constexpr char kNoneFoundText[] =
    "No favorite of current profile found, the profile file was kept unchanged!";

// "My Favs " + n, n = 1..5.
std::string ProfileName(int n);
// Number 1..5 of a profile name written exactly as ProfileName gives it;
// 0 for anything else.
int ProfileNumber(const std::string& name);
// Display form of a file name: NOTEPAD.EXE and notepad.exe give
// Notepad.exe; myProg.EXE gives MyProg.exe.
std::string FormatFileName(const std::string& name);

struct Folders {
  std::string app_dir;     // program folder, trailing backslash
  std::string cache_dir;   // app_dir + "Cache\"
  std::string filter_dir;  // cache_dir + "Filters\"
  static Folders ForAppDir(std::string app_dir);
};

enum class BalloonIcon { kNone = 0, kInfo = 1, kWarning = 2, kError = 3 };

// What the store asks of the main window.
class FavoritesHost {
 public:
  virtual ~FavoritesHost() = default;
  virtual void TrayBalloon(const std::string& text, const std::string& title, BalloonIcon icon) = 0;
  // Let pending window messages run.
  virtual void PumpMessages() = 0;
  // The auto-set engine's timer (timer 0), stopped around copy and move.
  virtual void StopEngineTimer() = 0;
  virtual void StartEngineTimer() = 0;
  virtual void BusyPointer(bool busy) = 0;
  // Refill the options window's profile combos (ListProfiles) if it is open.
  virtual void RefreshProfileLists() = 0;
  // Make the engine apply the current profile afresh (LastPidCount = 0).
  virtual void ResetProcessCount() = 0;
  // Sort the favorites list by the user's column and direction (SortFavs).
  virtual void SortFavs() = 0;
};

// The five entries of the options window's profile combos: the profile
// name, followed by " (Empty)" when its file does not exist.
std::vector<std::string> ListProfileEntries(FileSystem& fs, const std::string& app_dir);
// What ListProfiles puts into the options window's two profile combos:
// the five entries and the selected index of each (settings "FavName" and
// "FavNameJr", kept within 0..4).
struct ProfileCombos {
  std::vector<std::string> entries;
  int fav_selected = 0;
  int fav_jr_selected = 0;
};
ProfileCombos ListProfiles(FileSystem& fs, const std::string& app_dir, int fav_name,
                           int fav_name_jr);
// A combo entry back to its profile name (" (Empty)" removed).
std::string ProfileFromEntry(const std::string& entry);

class ProfileStore {
 public:
  ProfileStore(FileSystem& fs, Folders folders, controls::ListModel& list, IconTable& icons,
               FavoritesHost& host);

  const Folders& folders() const { return folders_; }
  // Creates CacheDir and FilterDir (and AppDir's missing parents).
  bool CreateFolders();

  // The current profile, "My Favs 1" .. "My Favs 5".
  const std::string& CurrentProfile() const { return current_; }
  void SetCurrentProfile(const std::string& name) { current_ = name; }
  std::string ProfilePath(const std::string& name) const { return folders_.app_dir + name; }

  struct LoadResult {
    int loaded = 0;
    int missing = 0;
    int offline = 0;  // loaded, though their drive is not there
    bool ended_early = false;  // a line with fewer than four fields
    bool rewritten = false;    // missing ones were dropped from the file
  };
  // Fills the favorites list from the current profile's file; drops and
  // reports favorites whose files are gone; loads their icons. A favorite
  // counts as gone only when the root of its path (drive letter or
  // \\server\share) is there and the system says the file is not found:
  // one on a drive that is away, or one the system cannot answer for,
  // stays in the list and in the file, unannounced. When none at all is
  // found the list shows empty and the file is kept as it is: a load never
  // empties or deletes a profile file. A temporary file left by an
  // interrupted save is removed first.
  LoadResult LoadFavorites();
  // The same load, with every favorite showing the shared default icon at
  // first: its cached bitmap is turned into its icon later, by
  // LoadPendingIcons (under Wine an icon from a bitmap costs about 2 ms, so
  // 10,000 of them would hold the start-up for 20 s).
  LoadResult LoadFavoritesIconsLater();
  // Turns up to max_icons of the bitmaps the last load left pending into
  // their rows' icons, in the list's order of loading, and repaints the
  // list once (unless it is Locked). A row removed or changed since the
  // load is skipped. True while some remain; a new load drops the rest.
  bool LoadPendingIcons(int max_icons);
  int PendingIconCount() const { return static_cast<int>(pending_.size() - next_pending_); }
  // --- the current profile's favorites, row r of the list showing
  // favorites()[r]
  const std::vector<Favorite>& favorites() const { return favorites_; }
  int FavoriteCount() const { return static_cast<int>(favorites_.size()); }
  const Favorite& At(int row) const { return favorites_[static_cast<size_t>(row)]; }
  // Appends a favorite as the last row (the file is written by
  // SaveFavorites).
  void AddFavorite(Favorite f);
  void RemoveFavorite(int row);
  // Sorts by a list column, in the order the list's own sort gives (a
  // header click sorts the list first; this brings the records to it).
  void SortFavorites(int column, bool ascending);

  // Writes the favorites to the current profile's file, or deletes the
  // file when there are none. False when the file could not be written or deleted
  // (the old file is then unchanged). Removes a leftover temporary file.
  bool SaveFavorites();
  // Deletes cached icon bitmaps that no profile uses.
  void CleanIconCache();
  // Appends the favorites of `rows` to profile n's file (those whose path
  // is not in it yet), in row order. False when the target could not be
  // written.
  bool CopyFavsToProfile(int n, const std::vector<int>& rows);
  // Copies, then removes from the current profile the favorites of `rows`
  // found in profile n. Moving into the current profile changes nothing.
  bool MoveFavsToProfile(int n, const std::vector<int>& rows);

  // The profile file's bytes for the favorites as they stand.
  std::string SerializeList() const;

 private:
  LoadResult Load(bool icons_later);
  void LoadIcons(bool later);
  void SetIcon(int row, IconHandle icon);
  void ClearFavorites();
  void RemoveLeftoverTemp(const std::string& path);

  // A favorite's icon still to load: its favorite's number and path at the
  // load, and its entry in the icon table.
  struct PendingIcon {
    uint64_t number;
    int table_index;
    std::string path;
    std::string name;
  };
  std::vector<PendingIcon> pending_;
  size_t next_pending_ = 0;

  FileSystem& fs_;
  Folders folders_;
  controls::ListModel& list_;
  IconTable& icons_;
  FavoritesHost& host_;
  std::string current_ = "My Favs 1";
  std::vector<Favorite> favorites_;
  // Each favorite's number in the order they were added since the last
  // load (row for row with favorites_): a sort starts from that order, as
  // the list's own sort starts from its storage order, so that both place
  // equal keys alike.
  std::vector<uint64_t> numbers_;
  uint64_t next_number_ = 0;
};

}  // namespace morv::favorites
