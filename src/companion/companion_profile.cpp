#include "companion/companion_profile.h"

#include "common/text.h"
#include "favorites/profiles.h"

namespace morv::companion {

bool IsProfileName(const std::string& name) {
  const std::string lower = LowerAnsi(name);
  for (int n = 1; n <= favorites::kProfileCount; ++n)
    if (lower == LowerAnsi(favorites::ProfileName(n))) return true;
  return false;
}

bool LoadCompanionProfile(favorites::FileSystem& fs, const std::string& app_dir,
                          const std::string& name,
                          std::vector<favorites::CompanionFavorite>* favorites) {
  favorites->clear();
  if (!IsProfileName(name)) return false;
  std::vector<std::string> lines = favorites::ReadLines(fs, app_dir + name);
  // The CR LF that ends the last line leaves an empty piece: the end of
  // the file, not an empty line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() < 2) return false;  // header only, or nothing at all
  std::vector<favorites::CompanionFavorite> loaded;
  for (size_t i = 1; i < lines.size(); ++i) {  // the header is never checked
    const std::vector<std::string> f = SplitOn(lines[i], "\t");
    if (f.size() < 4) return false;  // an empty line included
    favorites::CompanionFavorite fav;
    fav.path = f[favorites::kFavPath];
    fav.affinity = f[favorites::kFavAffinity];
    fav.priority = f[favorites::kFavPriority];
    loaded.push_back(std::move(fav));
  }
  *favorites = std::move(loaded);
  return true;
}

}  // namespace morv::companion
