/*
 * Converts favorites between records and TAB-separated text: a parser for profile lines, a writer
 * that puts the fields back in the same order, and display text for the list, which alone includes
 * the icon.
 */
#include "favorites/favorite.h"

#include "common/text.h"

namespace morv::favorites {

std::optional<Favorite> ParseFavoriteLine(const std::string& line) {
  std::vector<std::string> fields = SplitOn(line, "\t");
  if (fields.size() < 4) return std::nullopt;
  // Exactly five fields from here on: a four-field line gains an empty parameter, so indexing
  // kFavParam below is valid, and a sixth field is cut off.
  fields.resize(kFavParam + 1);
  Favorite f;
  f.name = std::move(fields[kFavName]);
  f.affinity = std::move(fields[kFavAffinity]);
  f.priority = std::move(fields[kFavPriority]);
  f.path = std::move(fields[kFavPath]);
  f.parameter = std::move(fields[kFavParam]);
  return f;
}

std::string FavoriteLine(const Favorite& f) {
  return f.name + '\t' + f.affinity + '\t' + f.priority + '\t' + f.path + '\t' + f.parameter;
}

std::string FavoriteColumnText(const Favorite& f, int column) {
  switch (column) {
    case kFavName: return f.name;
    case kFavAffinity: return f.affinity;
    case kFavPriority: return f.priority;
    case kFavPath: return f.path;
    case kFavParam: return f.parameter;
    case kFavIcon: return std::to_string(f.icon);
    default: return std::string();
  }
}

std::string FavoriteRowText(const Favorite& f) {
  return FavoriteLine(f) + '\t' + std::to_string(f.icon);
}

}  // namespace morv::favorites
