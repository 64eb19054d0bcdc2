// The settings keys of Morvane2, declared once: each key's name, stored form,
// default and range.
//
// Code names a key only through the constants of namespace `key` below, so a
// misspelt key does not compile and each default lives in one place. The
// key's type says how it is read and written (settings_store.h):
//   IntegerKey          decimal text of a 16-bit integer, default and range;
//                       text that is no number, or a value outside the
//                       range, reads as the default
//   BooleanKey          "True" / "False" (a number also reads: non-zero true)
//   TextKey             free text with a fixed default
//   InEffectTextKey,    text or integer whose default is a value the caller
//   InEffectIntegerKey  has in effect (the maximized layout defaults to the
//                       normal one)
//   SingleFamily        "GraphTop1".."GraphTop16": decimal text of a number
//                       of twips; the default is the window's current place
//   PositionKey         a window position record (stored_values.h), no
//                       default: absent means "leave the window where it is"
// kKeyTable lists every key for code that walks all of them. Constants
// only; any thread.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace morv::settings {

inline constexpr int16_t kInt16Min = std::numeric_limits<int16_t>::min();
inline constexpr int16_t kInt16Max = std::numeric_limits<int16_t>::max();

struct IntegerKey {
  std::string_view name;
  int16_t def;
  int16_t lo = kInt16Min;
  int16_t hi = kInt16Max;
};

struct BooleanKey {
  std::string_view name;
  bool def;
};

struct TextKey {
  std::string_view name;
  std::string_view def;
};

struct InEffectTextKey {
  std::string_view name;
};

struct InEffectIntegerKey {
  std::string_view name;
};

class KeyName;

struct SingleFamily {
  std::string_view prefix;
  int first = 1;
  int last = 16;
  bool Contains(int n) const { return n >= first && n <= last; }
  // The n-th key's name (prefix followed by n); n must satisfy Contains.
  KeyName At(int n) const;
};

struct PositionKey {
  std::string_view name;  // the window's form name followed by "_Pos"
  // The smallest record size restored: below it the window's default place
  // and size are used (save_position.h).
  int min_width = 0;
  int min_height = 0;
};

// A key name as the store sees it. Made only from the key constants, never
// from free text, so the store cannot be asked for a key that is not in the
// table.
class KeyName {
 public:
  KeyName(const IntegerKey& k) : text_(k.name) {}          // NOLINT: implicit by design
  KeyName(const BooleanKey& k) : text_(k.name) {}          // NOLINT
  KeyName(const TextKey& k) : text_(k.name) {}             // NOLINT
  KeyName(const InEffectTextKey& k) : text_(k.name) {}     // NOLINT
  KeyName(const InEffectIntegerKey& k) : text_(k.name) {}  // NOLINT
  KeyName(const PositionKey& k) : text_(k.name) {}         // NOLINT
  const std::string& Text() const { return text_; }

 private:
  friend struct SingleFamily;
  explicit KeyName(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

inline KeyName SingleFamily::At(int n) const {
  return KeyName(std::string(prefix) + std::to_string(n));
}

// Colour indexes (colour_index.h) are integers 0..7.
inline constexpr int16_t kColourIndexLast = 7;

namespace key {

// Profile and companion.
inline constexpr IntegerKey FavName{"FavName", 0, 0, 4};      // profile index loaded at start
inline constexpr IntegerKey FavNameJr{"FavNameJr", 0, 0, 4};  // profile of the companion's entry
// Companion's enforce choice: 0 disabled, k gives k * 10 seconds.
inline constexpr IntegerKey JrEnforceInterval{"JrEnforceInterval", 0, 0, 6};
// Favorites list sort.
inline constexpr IntegerKey FavColSort{"FavColSort", 0};
inline constexpr BooleanKey FavSortDir{"FavSortDir", true};
// Graphs.
inline constexpr IntegerKey CpuToolTips{"CpuToolTips", 1, 0, 1};
inline constexpr IntegerKey EdgeDetect{"EdgeDetect", 1, 0, 1};
inline constexpr BooleanKey SeeThruCPU{"SeeThruCPU", false};
// Tray icon type: 0 disabled, 1 graph, 2 large number, 3 small number.
inline constexpr IntegerKey TrayNum{"TrayNum", 1, 0, 3};
inline constexpr IntegerKey ShowTips{"ShowTips", 1, 0, 1};
inline constexpr IntegerKey LaunchFav{"LaunchFav", 0, 0, 1};
inline constexpr IntegerKey TtlOnStart{"TtlOnStart", 0, 0, 1};
inline constexpr IntegerKey MsgBeep{"MsgBeep", 1, 0, 1};
inline constexpr IntegerKey GrphCapColur{"GrphCapColur", 7, 0, kColourIndexLast};    // yellow
inline constexpr IntegerKey TransLevel{"TransLevel", 85, 0, 255};                    // 0 opaque
inline constexpr IntegerKey GrphValColr{"GrphValColr", 3, 0, kColourIndexLast};      // green
inline constexpr IntegerKey TrayForeColor{"TrayForeColor", 5, 0, kColourIndexLast};  // red
inline constexpr IntegerKey TrayBrdrIdx{"TrayBrdrIdx", 0, 0, kColourIndexLast};      // black
// Main window layout, normal and maximized.
inline constexpr TextKey FileColWide{"FileColWide", ""};
inline constexpr TextKey FavColWide{"FavColWide", ""};
inline constexpr IntegerKey Splitter{"Splitter", 474};
inline constexpr InEffectTextKey FileColWideMax{"FileColWideMax"};
inline constexpr InEffectTextKey FavColWideMax{"FavColWideMax"};
inline constexpr InEffectIntegerKey SplitterMax{"SplitterMax"};
// Engine.
inline constexpr IntegerKey ReEnforce{"ReEnforce", 0, 0, 1};
// Enforce interval (index + 1) * 10 seconds.
inline constexpr IntegerKey EnforceInterval{"EnforceInterval", 5, 0, 5};
inline constexpr IntegerKey AutoSet{"AutoSet", 0, 0, 1};
inline constexpr IntegerKey MiniMe{"MiniMe", 0, 0, 1};
inline constexpr IntegerKey Hotkey{"Hotkey", 0, 0, 1};
inline constexpr IntegerKey Shadow{"Shadow", 0, 0, 1};  // applied at start only
inline constexpr IntegerKey ChkCPUGraphTop{"ChkCPUGraphTop", 1, 0, 1};
// Remembered places of graph windows 1..16, in twips.
inline constexpr SingleFamily GraphTop{"GraphTop"};
inline constexpr SingleFamily GraphLeft{"GraphLeft"};
// Window position records.
// The main window's lists stop following the window below 220 x 150; the
// meter has one size, 115 x 108.
inline constexpr PositionKey Form1Pos{"Form1_Pos", 220, 150};
inline constexpr PositionKey FrmColorMeterPos{"FrmColorMeter_Pos", 115, 108};

}  // namespace key

// Every key, in one list, for code that walks all of them (clearing, tests,
// the fuzzer); a family is one entry. std::visit gives the typed constant.
using KeyRef =
    std::variant<const IntegerKey*, const BooleanKey*, const TextKey*, const InEffectTextKey*,
                 const InEffectIntegerKey*, const SingleFamily*, const PositionKey*>;

inline constexpr KeyRef kKeyTable[] = {
    &key::FavName,       &key::FavNameJr,       &key::JrEnforceInterval, &key::FavColSort,
    &key::FavSortDir,    &key::CpuToolTips,     &key::EdgeDetect,        &key::SeeThruCPU,
    &key::TrayNum,       &key::ShowTips,        &key::LaunchFav,         &key::TtlOnStart,
    &key::MsgBeep,       &key::GrphCapColur,    &key::TransLevel,        &key::GrphValColr,
    &key::TrayForeColor, &key::TrayBrdrIdx,     &key::FileColWide,       &key::FavColWide,
    &key::Splitter,      &key::FileColWideMax,  &key::FavColWideMax,     &key::SplitterMax,
    &key::ReEnforce,     &key::EnforceInterval, &key::AutoSet,           &key::MiniMe,
    &key::Hotkey,        &key::Shadow,          &key::ChkCPUGraphTop,    &key::GraphTop,
    &key::GraphLeft,     &key::Form1Pos,        &key::FrmColorMeterPos,
};

// The key's name; for a family, its prefix.
std::string_view NameOf(const KeyRef& k);

}  // namespace morv::settings
