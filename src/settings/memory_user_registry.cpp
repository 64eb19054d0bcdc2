/*
 * Imitates a registry with a sorted map from normalised path to key, each key holding a map from
 * lower-case name to value. Paths go through KeyOf before any look-up, so different spellings
 * reach the same entry. Reading and deleting create nothing; WriteString and PlantNonString go
 * through Create, which adds what is missing. DeleteKey relies on the sorted order to notice
 * subkeys.
 */
#include "settings/memory_user_registry.h"

#include "common/text.h"

namespace morv::settings {
namespace {

// Lower case, without leading or trailing backslashes: the registry treats
// "A\B" and "a\b\" as one key.
std::string KeyOf(const std::string& path) {
  // "\A\B\" becomes "a\b", and a path of backslashes alone becomes empty. Doubled backslashes
  // inside the path stay.
  std::string p = LowerAnsi(path);
  while (!p.empty() && p.back() == '\\') p.pop_back();
  size_t start = 0;
  while (start < p.size() && p[start] == '\\') ++start;
  return p.substr(start);
}

}  // namespace

MemoryUserRegistry::Key* MemoryUserRegistry::Find(const std::string& path) {
  auto it = keys_.find(KeyOf(path));
  return it == keys_.end() ? nullptr : &it->second;
}

const MemoryUserRegistry::Key* MemoryUserRegistry::Find(const std::string& path) const {
  auto it = keys_.find(KeyOf(path));
  return it == keys_.end() ? nullptr : &it->second;
}

// For "a\b\c" the loop adds "a" and "a\b". Indexing inserts only what is missing, so existing keys
// keep their values.
MemoryUserRegistry::Key& MemoryUserRegistry::Create(const std::string& path) {
  const std::string k = KeyOf(path);
  // Parents exist whenever a child does, as in the registry.
  for (size_t pos = k.find('\\'); pos != std::string::npos; pos = k.find('\\', pos + 1))
    keys_[k.substr(0, pos)];
  return keys_[k];
}

std::optional<std::string> MemoryUserRegistry::ReadString(const std::string& path,
                                                          const std::string& name) {
  const Key* key = Find(path);
  if (key == nullptr) return std::nullopt;
  auto it = key->values.find(LowerAnsi(name));
  if (it == key->values.end() || !it->second.is_string) return std::nullopt;
  return it->second.text;
}

bool MemoryUserRegistry::ValueExists(const std::string& path, const std::string& name) {
  const Key* key = Find(path);
  return key != nullptr && key->values.count(LowerAnsi(name)) != 0;
}

bool MemoryUserRegistry::WriteString(const std::string& path, const std::string& name,
                                     const std::string& text) {
  // Tested before Create, so a refused write leaves no empty key behind.
  if (writes_fail_) return false;
  // The registry keeps a string up to its terminating zero.
  Create(path).values[LowerAnsi(name)] = Value{true, text.substr(0, text.find('\0'))};
  return true;
}

bool MemoryUserRegistry::DeleteValue(const std::string& path, const std::string& name) {
  Key* key = Find(path);
  // erase returns how many entries went, so a missing value gives false. The key itself stays even
  // when its last value is removed.
  return key != nullptr && key->values.erase(LowerAnsi(name)) != 0;
}

bool MemoryUserRegistry::DeleteKey(const std::string& path) {
  const std::string k = KeyOf(path);
  auto it = keys_.find(k);
  if (it == keys_.end() || k.empty()) return false;
  const std::string child_prefix = k + "\\";
  // Finds the first path not sorting before "a\" when deleting "a". Any subkey would be that
  // entry, so one comparison is enough; a sibling such as "ab" fails the prefix test and does not
  // block the deletion.
  auto child = keys_.lower_bound(child_prefix);
  if (child != keys_.end() && child->first.compare(0, child_prefix.size(), child_prefix) == 0)
    return false;
  // The key's values go with it; only subkeys prevent deletion.
  keys_.erase(it);
  return true;
}

void MemoryUserRegistry::PlantNonString(const std::string& path, const std::string& name) {
  Create(path).values[LowerAnsi(name)] = Value{false, {}};
}

bool MemoryUserRegistry::KeyExists(const std::string& path) const {
  return Find(path) != nullptr;
}

int MemoryUserRegistry::ValueCount(const std::string& path) const {
  const Key* key = Find(path);
  return key == nullptr ? 0 : static_cast<int>(key->values.size());
}

}  // namespace morv::settings
