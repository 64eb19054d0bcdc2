// SettingsStore: Morvane2's per-user settings, one string value per key
// under HKEY_CURRENT_USER\<parent>\Hollowreed\Morvane2.
//
// ReadSetting / WriteSetting / RemoveSetting / ClearSettings work on the
// stored text; the typed Get / Set overloads read and write a key of the
// table (setting_keys.h) in its stored form, and turn a missing key, a
// missing section or a value that does not parse (stored_values.h) into the
// key's default. Write failures are not reported: the program never needs
// the store to exist or to be writable.
//
// The parent path is injectable so that tests never touch a real user's
// settings; the programs use kDefaultParentPath. The store borrows the
// registry, which must outlive it. UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"
#include "settings/stored_values.h"
#include "settings/user_registry.h"

namespace morv::settings {

inline constexpr std::string_view kDefaultParentPath = "Software";
inline constexpr std::string_view kApplicationName = "Hollowreed";
inline constexpr std::string_view kSectionName = "Morvane2";

class SettingsStore {
 public:
  explicit SettingsStore(UserRegistry& registry, std::string_view parent_path = kDefaultParentPath);

  // parent\Hollowreed\Morvane2: the key that holds the values.
  const std::string& SectionPath() const { return section_path_; }

  // The stored text, or def when the key (or the whole section) is missing.
  std::string ReadSetting(const KeyName& key, std::string_view def) const;
  // The stored text; nullopt when missing.
  std::optional<std::string> ReadStored(const KeyName& key) const;
  // Creates or overwrites the value (and the section when missing).
  void WriteSetting(const KeyName& key, std::string_view text);
  // Deletes one value; a missing value is not an error.
  void RemoveSetting(const KeyName& key);
  // Deletes the whole section "Morvane2" of application "Hollowreed".
  void ClearSettings();

  int16_t Get(const IntegerKey& key) const;
  bool Get(const BooleanKey& key) const;
  std::string Get(const TextKey& key) const;
  // The stored text, or in_effect when missing.
  std::string Get(const InEffectTextKey& key, std::string_view in_effect) const;
  // The stored integer as decimal text, or in_effect when missing or not a
  // number.
  std::string Get(const InEffectIntegerKey& key, std::string_view in_effect) const;
  // The n-th member in twips, or current (the window's own place) when
  // missing, not a number, or n is outside the family.
  double Get(const SingleFamily& family, int n, double current) const;
  // nullopt when missing or malformed (fewer than four numeric fields).
  std::optional<PositionRecord> Get(const PositionKey& key) const;

  void Set(const IntegerKey& key, int value);
  void Set(const BooleanKey& key, bool value);
  void Set(const TextKey& key, std::string_view text);
  void Set(const InEffectTextKey& key, std::string_view text);
  void Set(const InEffectIntegerKey& key, std::string_view text);
  // Ignored when n is outside the family.
  void Set(const SingleFamily& family, int n, double twips);
  void Remove(const SingleFamily& family, int n);
  void Set(const PositionKey& key, const PositionRecord& record);

 private:
  UserRegistry& registry_;
  std::string section_path_;
};

}  // namespace morv::settings
