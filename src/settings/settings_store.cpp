/*
 * Maps typed setting keys to string values under one registry path, which the constructor builds
 * once. Typed reads fetch the text through ReadStored, parse it where the type needs it, and fall
 * back to a default from the key or the caller; a position record has none and gives nullopt.
 * Typed writes format the value and end in WriteSetting.
 */
#include "settings/settings_store.h"

namespace morv::settings {
namespace {

// Trailing backslashes of the parent are dropped before one is added, so "Software\" and
// "Hollowreed" give "Software\Hollowreed". An empty parent gives the child alone, without a
// leading backslash.
std::string JoinPath(std::string_view parent, std::string_view child) {
  std::string out(parent);
  while (!out.empty() && out.back() == '\\') out.pop_back();
  if (!out.empty()) out += '\\';
  out += child;
  return out;
}

}  // namespace

SettingsStore::SettingsStore(UserRegistry& registry, std::string_view parent_path)
    : registry_(registry),
      section_path_(JoinPath(JoinPath(parent_path, kApplicationName), kSectionName)) {}

std::optional<std::string> SettingsStore::ReadStored(const KeyName& key) const {
  return registry_.ReadString(section_path_, key.Text());
}

std::string SettingsStore::ReadSetting(const KeyName& key, std::string_view def) const {
  auto v = ReadStored(key);
  return v ? std::move(*v) : std::string(def);
}

void SettingsStore::WriteSetting(const KeyName& key, std::string_view text) {
  registry_.WriteString(section_path_, key.Text(), std::string(text));
}

void SettingsStore::RemoveSetting(const KeyName& key) {
  registry_.DeleteValue(section_path_, key.Text());
}

void SettingsStore::ClearSettings() {
  registry_.DeleteKey(section_path_);
}

int16_t SettingsStore::Get(const IntegerKey& key) const {
  const auto text = ReadStored(key);
  if (!text) return key.def;
  // Fractions are rounded before the range check, halves to even: "2.5" reads as 2. For TrayNum,
  // "4" is above hi 3 and gives the default 1.
  const auto v = ParseInteger(*text);
  // A value out of range would index past a list or a table in the readers.
  if (!v || *v < key.lo || *v > key.hi) return key.def;
  return *v;
}

bool SettingsStore::Get(const BooleanKey& key) const {
  const auto text = ReadStored(key);
  if (!text) return key.def;
  // The default replaces only text that does not parse; a stored "False" is returned even when the
  // default is true.
  return ParseBoolean(*text).value_or(key.def);
}

std::string SettingsStore::Get(const TextKey& key) const {
  return ReadSetting(key, key.def);
}

std::string SettingsStore::Get(const InEffectTextKey& key, std::string_view in_effect) const {
  return ReadSetting(key, in_effect);
}

std::string SettingsStore::Get(const InEffectIntegerKey& key, std::string_view in_effect) const {
  const auto text = ReadStored(key);
  if (!text) return std::string(in_effect);
  const auto v = ParseInteger(*text);
  // Formatting the parsed number again normalizes the text, so a stored " 07" comes back as "7".
  return v ? FormatInteger(*v) : std::string(in_effect);
}

double SettingsStore::Get(const SingleFamily& family, int n, double current) const {
  // The number is checked first because At requires one inside the family; 17 gives current
  // without a registry read.
  if (!family.Contains(n)) return current;
  const auto text = ReadStored(family.At(n));
  if (!text) return current;
  return ParseNumber(*text).value_or(current);
}

std::optional<PositionRecord> SettingsStore::Get(const PositionKey& key) const {
  const auto text = ReadStored(key);
  if (!text) return std::nullopt;
  return ParsePositionRecord(*text);
}

void SettingsStore::Set(const IntegerKey& key, int value) {
  WriteSetting(key, FormatInteger(value));
}

void SettingsStore::Set(const BooleanKey& key, bool value) {
  WriteSetting(key, FormatBoolean(value));
}

void SettingsStore::Set(const TextKey& key, std::string_view text) {
  WriteSetting(key, text);
}

void SettingsStore::Set(const InEffectTextKey& key, std::string_view text) {
  WriteSetting(key, text);
}

void SettingsStore::Set(const InEffectIntegerKey& key, std::string_view text) {
  WriteSetting(key, text);
}

void SettingsStore::Set(const SingleFamily& family, int n, double twips) {
  if (family.Contains(n)) WriteSetting(family.At(n), FormatSingle(twips));
}

void SettingsStore::Remove(const SingleFamily& family, int n) {
  if (family.Contains(n)) RemoveSetting(family.At(n));
}

void SettingsStore::Set(const PositionKey& key, const PositionRecord& record) {
  WriteSetting(key, FormatPositionRecord(record));
}

}  // namespace morv::settings
