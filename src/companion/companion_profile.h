// Loading the one profile the companion enforces: the path, affinity and
// priority of each favorite line of AppDir + profile name. Unlike the main
// program's loader, any fault (missing file, no favorite line, an empty
// line, a line with fewer than four fields) makes the whole profile not
// loadable, and favorites whose files are gone are kept.
//
// The profile name comes from the command line, so only the five profile
// names are accepted (letter case aside, as the file system ignores it): a
// name such as "my fav\..\..\x" would otherwise read a file outside the
// program's folder. Portable; UI thread.
#pragma once

#include <string>
#include <vector>

#include "favorites/engine.h"
#include "favorites/file_system.h"

namespace morv::companion {

// True for "My Favs 1" .. "My Favs 5", compared without regard to case.
bool IsProfileName(const std::string& name);

// Fills *favorites (cleared first) from app_dir + name; false, with
// *favorites empty, when the profile cannot be loaded.
bool LoadCompanionProfile(favorites::FileSystem& fs, const std::string& app_dir,
                          const std::string& name,
                          std::vector<favorites::CompanionFavorite>* favorites);

}  // namespace morv::companion
