// UserRegistry: the per-user registry as the settings store and the
// start-with-Windows entries need it (string values under keys of
// HKEY_CURRENT_USER), and nothing more.
//
// Paths are HKEY_CURRENT_USER subkey paths ("Software\Hollowreed\Morvane2"),
// value names and key paths compare without regard to case, as in the
// registry. Every member is one registry operation with plain values in and
// out; failures come back as values and never throw. What to store where is
// decided by the callers (settings_store.h, start_with_windows.h).
// Adapters: user_registry_win32.h (the real registry), memory_user_registry.h
// (in memory, for host tests). UI thread only.
#pragma once

#include <optional>
#include <string>

namespace morv::settings {

class UserRegistry {
 public:
  virtual ~UserRegistry() = default;
  // The text of a string value (REG_SZ), up to its terminating zero; nullopt
  // when the key or the value does not exist or the value is of another type.
  virtual std::optional<std::string> ReadString(const std::string& path,
                                                const std::string& name) = 0;
  // Whether a value of any type with that name exists under the key.
  virtual bool ValueExists(const std::string& path, const std::string& name) = 0;
  // Creates the key (and its parents) when missing, then creates or
  // overwrites a REG_SZ value whose stored length includes the terminating
  // zero. False when the key cannot be created or the value not written.
  virtual bool WriteString(const std::string& path, const std::string& name,
                           const std::string& text) = 0;
  // Deletes one value; false when it did not exist or cannot be deleted.
  virtual bool DeleteValue(const std::string& path, const std::string& name) = 0;
  // Deletes a key that has no subkeys, with all its values; false when it
  // did not exist or cannot be deleted.
  virtual bool DeleteKey(const std::string& path) = 0;
};

}  // namespace morv::settings
