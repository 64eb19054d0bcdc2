/*
 * Keeps settings as text in one map, numbers converted on the way in and out; reader and writer
 * must pass the same default, since a value equal to it leaves no entry.
 */
#include "controls/property_bag.h"

#include <cerrno>
#include <cstdlib>

namespace morv::controls {

std::string PropertyBag::ReadString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

int64_t PropertyBag::ReadInt(const std::string& key, int64_t def) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) return def;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(it->second.c_str(), &end, 10);
  // The whole text must parse: "12x" stops at the x and an out-of-range number sets errno.
  if (errno != 0 || end == nullptr || *end != '\0') return def;
  return v;
}

void PropertyBag::WriteString(const std::string& key, const std::string& value,
                              const std::string& def) {
  if (value == def) {
    // Without the erase, an earlier value would be read back.
    values_.erase(key);
  } else {
    values_[key] = value;
  }
}

void PropertyBag::WriteInt(const std::string& key, int64_t value, int64_t def) {
  if (value == def) {
    values_.erase(key);
  } else {
    values_[key] = std::to_string(value);
  }
}

}  // namespace morv::controls
