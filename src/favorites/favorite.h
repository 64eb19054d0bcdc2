// Favorite: one favorite of a profile as a record, and its line in a
// profile file (name, affinity, priority, path and parameter, separated by
// single TABs; the icon is never written).
//
// The affinity text is kept as the file has it ("3210", "0-3"): the engine
// and the options panel read its CPUs, and only an edit replaces it. Plain
// values; any thread.
#pragma once

#include <optional>
#include <string>

#include "favorites/icon_table.h"

namespace morv::favorites {

// The favorites list's columns, also the field order of a profile line.
enum FavColumn {
  kFavName = 0,
  kFavAffinity = 1,
  kFavPriority = 2,
  kFavPath = 3,
  kFavParam = 4,
  kFavIcon = 5
};
inline constexpr int kFavColumnCount = 6;

struct Favorite {
  std::string name;  // display name (FormatFileName of the file's name)
  std::string affinity;
  std::string priority;  // "Real" .. "Low", or "Default"
  std::string path;
  std::string parameter;
  IconHandle icon = 0;  // in memory only

  bool operator==(const Favorite& o) const {
    return name == o.name && affinity == o.affinity && priority == o.priority && path == o.path &&
           parameter == o.parameter && icon == o.icon;
  }
};

// The record of a profile line; none for a line of fewer than four fields.
// Fields past the parameter are not part of a favorite and are dropped.
std::optional<Favorite> ParseFavoriteLine(const std::string& line);
// The favorite's profile line, without the line break.
std::string FavoriteLine(const Favorite& f);
// The text of one list column: a field, or the icon handle in decimal.
std::string FavoriteColumnText(const Favorite& f, int column);
// The favorites list's row: the six columns joined by TAB.
std::string FavoriteRowText(const Favorite& f);

}  // namespace morv::favorites
