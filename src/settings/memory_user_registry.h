// MemoryUserRegistry: a UserRegistry held in memory, for host tests and for
// any build without a registry. It keeps the registry's rules that callers
// can see: names compare without regard to case (the first spelling is
// kept), writing creates the key and its parents, a key with subkeys cannot
// be deleted, and only string values are readable as text.
// Tests can plant values of other types and make writes fail. Owned by its
// creator; single-threaded.
#pragma once

#include <map>
#include <string>

#include "settings/user_registry.h"

namespace morv::settings {

class MemoryUserRegistry final : public UserRegistry {
 public:
  std::optional<std::string> ReadString(const std::string& path, const std::string& name) override;
  bool ValueExists(const std::string& path, const std::string& name) override;
  bool WriteString(const std::string& path, const std::string& name,
                   const std::string& text) override;
  bool DeleteValue(const std::string& path, const std::string& name) override;
  bool DeleteKey(const std::string& path) override;

  // A value of another type than REG_SZ (for example a number a user put
  // there by hand); ReadString does not return it, ValueExists sees it.
  void PlantNonString(const std::string& path, const std::string& name);
  // While set, WriteString fails and changes nothing (a locked-down key).
  void SetWritesFail(bool fail) { writes_fail_ = fail; }
  bool KeyExists(const std::string& path) const;
  // Number of values under the key; 0 when it does not exist.
  int ValueCount(const std::string& path) const;

 private:
  struct Value {
    bool is_string = true;
    std::string text;
  };
  struct Key {
    std::map<std::string, Value> values;  // by lower-case name
  };
  Key* Find(const std::string& path);
  const Key* Find(const std::string& path) const;
  Key& Create(const std::string& path);

  std::map<std::string, Key> keys_;  // by lower-case path, no trailing '\'
  bool writes_fail_ = false;
};

}  // namespace morv::settings
