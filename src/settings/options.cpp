/*
 * Moves preferences between the settings store and the Options mirror, and column layouts between
 * the store and sets of three strings. Loading, look-up and change all walk the option tables,
 * whose rows pair a key's address with a member pointer, so a preference needs a row there to be
 * mirrored.
 */
#include "settings/options.h"

namespace morv::settings {

Options LoadOptions(const SettingsStore& store) {
  Options o;
  for (const auto& opt : kIntegerOptions) o.*opt.field = store.Get(*opt.key);
  for (const auto& opt : kBooleanOptions) o.*opt.field = store.Get(*opt.key);
  return o;
}

int16_t MirrorOptionSource::Value(const IntegerKey& key) const {
  // Keys are matched by address, not by content: a copy of a key finds no row and yields its own
  // default.
  for (const auto& opt : kIntegerOptions)
    if (opt.key == &key) return options_.*opt.field;
  return key.def;
}

void SetOption(SettingsStore& store, Options& options, const IntegerKey& key, int16_t value) {
  store.Set(key, value);
  for (const auto& opt : kIntegerOptions)
    if (opt.key == &key) options.*opt.field = value;
}

void SetOption(SettingsStore& store, Options& options, const BooleanKey& key, bool value) {
  store.Set(key, value);
  for (const auto& opt : kBooleanOptions)
    if (opt.key == &key) options.*opt.field = value;
}

ColumnWidthSet DefaultColumnWidths() {
  return {"134,82,60,40,60,70,", "134,82,70,50,50,", FormatInteger(key::Splitter.def)};
}

ColumnWidthSet ReadNormalLayout(const SettingsStore& store) {
  return {store.Get(key::FileColWide), store.Get(key::FavColWide),
          FormatInteger(store.Get(key::Splitter))};
}

ColumnWidthSet ReadMaxLayout(const SettingsStore& store, const ColumnWidthSet& in_effect) {
  // The normal layout's entry is passed as the fallback for each key, so the caller needs that
  // layout first.
  return {store.Get(key::FileColWideMax, in_effect[kProcessListEntry]),
          store.Get(key::FavColWideMax, in_effect[kFavoritesListEntry]),
          store.Get(key::SplitterMax, in_effect[kSplitterEntry])};
}

void WriteLayouts(SettingsStore& store, const ColumnWidthSet& normal,
                  const ColumnWidthSet& maximized) {
  store.Set(key::FileColWideMax, maximized[kProcessListEntry]);
  store.Set(key::FavColWideMax, maximized[kFavoritesListEntry]);
  store.Set(key::SplitterMax, maximized[kSplitterEntry]);
  store.Set(key::FileColWide, normal[kProcessListEntry]);
  store.Set(key::FavColWide, normal[kFavoritesListEntry]);
  // The entry is already text while key::Splitter is an integer key, so it is written through
  // WriteSetting instead of Set.
  store.WriteSetting(key::Splitter, normal[kSplitterEntry]);
}

}  // namespace morv::settings
