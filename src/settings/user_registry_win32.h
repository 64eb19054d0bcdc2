// Win32UserRegistry: UserRegistry on the real registry, HKEY_CURRENT_USER.
// Each member opens the key with only the access it needs (KEY_QUERY_VALUE
// to read, KEY_SET_VALUE to write or delete a value), does one operation
// and closes the key. UI thread only.
#pragma once

#include "settings/user_registry.h"

namespace morv::settings {

class Win32UserRegistry final : public UserRegistry {
 public:
  std::optional<std::string> ReadString(const std::string& path, const std::string& name) override;
  bool ValueExists(const std::string& path, const std::string& name) override;
  bool WriteString(const std::string& path, const std::string& name,
                   const std::string& text) override;
  bool DeleteValue(const std::string& path, const std::string& name) override;
  bool DeleteKey(const std::string& path) override;
};

}  // namespace morv::settings
