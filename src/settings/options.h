// The in-memory mirror of the settings: one variable per preference, the
// column layouts of the main window for the normal and the maximized state,
// and SaveOnExit.
//
// The main program owns one SettingsMirror for its whole run: the main
// window loads it at start (LoadOptions, ReadNormalLayout, ReadMaxLayout)
// and every subsystem reads its own preferences from it (the message box
// reads options.msg_beep, the balloon tips options.show_tips, the hotkeys
// options.hotkey). The options window changes a preference with SetOption,
// which writes the store and the mirror together. Each field's default is
// its key's default (setting_keys.h). UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/setting_keys.h"
#include "settings/settings_store.h"

namespace morv::settings {

struct Options {
  int16_t fav_name = key::FavName.def;
  int16_t fav_name_jr = key::FavNameJr.def;
  int16_t jr_enforce_interval = key::JrEnforceInterval.def;
  int16_t fav_col_sort = key::FavColSort.def;
  bool fav_sort_dir = key::FavSortDir.def;
  int16_t cpu_tool_tips = key::CpuToolTips.def;
  int16_t edge_detect = key::EdgeDetect.def;
  bool see_thru_cpu = key::SeeThruCPU.def;
  int16_t tray_num = key::TrayNum.def;
  int16_t show_tips = key::ShowTips.def;
  int16_t launch_fav = key::LaunchFav.def;
  int16_t ttl_on_start = key::TtlOnStart.def;
  int16_t msg_beep = key::MsgBeep.def;
  int16_t grph_cap_colur = key::GrphCapColur.def;
  int16_t trans_level = key::TransLevel.def;
  int16_t grph_val_colr = key::GrphValColr.def;
  int16_t tray_fore_color = key::TrayForeColor.def;
  int16_t tray_brdr_idx = key::TrayBrdrIdx.def;
  int16_t re_enforce = key::ReEnforce.def;
  int16_t enforce_interval = key::EnforceInterval.def;
  int16_t auto_set = key::AutoSet.def;
  int16_t mini_me = key::MiniMe.def;
  int16_t hotkey = key::Hotkey.def;
  int16_t shadow = key::Shadow.def;
  int16_t chk_cpu_graph_top = key::ChkCPUGraphTop.def;
};

// Which field mirrors which key; LoadOptions and SetOption go through these.
struct IntegerOption {
  const IntegerKey* key;
  int16_t Options::*field;
};
struct BooleanOption {
  const BooleanKey* key;
  bool Options::*field;
};
inline constexpr IntegerOption kIntegerOptions[] = {
    {&key::FavName, &Options::fav_name},
    {&key::FavNameJr, &Options::fav_name_jr},
    {&key::JrEnforceInterval, &Options::jr_enforce_interval},
    {&key::FavColSort, &Options::fav_col_sort},
    {&key::CpuToolTips, &Options::cpu_tool_tips},
    {&key::EdgeDetect, &Options::edge_detect},
    {&key::TrayNum, &Options::tray_num},
    {&key::ShowTips, &Options::show_tips},
    {&key::LaunchFav, &Options::launch_fav},
    {&key::TtlOnStart, &Options::ttl_on_start},
    {&key::MsgBeep, &Options::msg_beep},
    {&key::GrphCapColur, &Options::grph_cap_colur},
    {&key::TransLevel, &Options::trans_level},
    {&key::GrphValColr, &Options::grph_val_colr},
    {&key::TrayForeColor, &Options::tray_fore_color},
    {&key::TrayBrdrIdx, &Options::tray_brdr_idx},
    {&key::ReEnforce, &Options::re_enforce},
    {&key::EnforceInterval, &Options::enforce_interval},
    {&key::AutoSet, &Options::auto_set},
    {&key::MiniMe, &Options::mini_me},
    {&key::Hotkey, &Options::hotkey},
    {&key::Shadow, &Options::shadow},
    {&key::ChkCPUGraphTop, &Options::chk_cpu_graph_top},
};

inline constexpr BooleanOption kBooleanOptions[] = {
    {&key::FavSortDir, &Options::fav_sort_dir},
    {&key::SeeThruCPU, &Options::see_thru_cpu},
};

// Every preference from the store (defaults for what is missing or invalid).
Options LoadOptions(const SettingsStore& store);

// An option's value as the program has it in effect, looked up by its row
// of the key table. The program hands one to code that obeys options
// without knowing the store (the window services).
class OptionSource {
 public:
  virtual ~OptionSource() = default;
  virtual int16_t Value(const IntegerKey& key) const = 0;
};

// The mirror's field of the key (kIntegerOptions), so a change made with
// SetOption counts at the next look-up; the key's default for a key that
// has no field.
class MirrorOptionSource final : public OptionSource {
 public:
  explicit MirrorOptionSource(const Options& options) : options_(options) {}
  int16_t Value(const IntegerKey& key) const override;

 private:
  const Options& options_;
};

// Writes the key and updates its mirror field. A key without a field (the
// splitter) is only written.
void SetOption(SettingsStore& store, Options& options, const IntegerKey& key, int16_t value);
void SetOption(SettingsStore& store, Options& options, const BooleanKey& key, bool value);

// Three strings: process list widths, favorites list widths, splitter
// position (formats in stored_values.h).
using ColumnWidthSet = std::array<std::string, 3>;
inline constexpr size_t kProcessListEntry = 0;
inline constexpr size_t kFavoritesListEntry = 1;
inline constexpr size_t kSplitterEntry = 2;

// What "Reset column widths" puts into both layouts.
ColumnWidthSet DefaultColumnWidths();

// "FileColWide", "FavColWide", "Splitter" (default "474").
ColumnWidthSet ReadNormalLayout(const SettingsStore& store);
// "FileColWideMax", "FavColWideMax", "SplitterMax", each defaulting to the
// matching entry of the normal layout in effect.
ColumnWidthSet ReadMaxLayout(const SettingsStore& store, const ColumnWidthSet& in_effect);
// What the main window's close writes, in its order: the maximized layout,
// then the normal one.
void WriteLayouts(SettingsStore& store, const ColumnWidthSet& normal,
                  const ColumnWidthSet& maximized);

struct SettingsMirror {
  Options options;
  ColumnWidthSet ColumnWidths;     // normal (not maximized) main window
  ColumnWidthSet ColumnWidthsMax;  // maximized main window
  // Windows that save settings when they close do so only while this is
  // set. The main window's start-up sets it; the options window clears it
  // for "Restore Defaults" and for a restart (set again when the new copy
  // could not start).
  bool SaveOnExit = true;
};

}  // namespace morv::settings
