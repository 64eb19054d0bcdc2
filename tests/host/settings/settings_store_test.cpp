// The settings store over the in-memory registry: where values live, the
// defaults a fresh user gets, and how bad stored values read.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <set>

#include "settings/memory_user_registry.h"
#include "settings/options.h"

namespace morv::settings {
namespace {

constexpr char kParent[] = "Software\\MorvaneTests";
// The store must build this path from kParent; it is spelled out as a literal so that the tests
// compare the store's own path with an independent one.
constexpr char kSection[] = "Software\\MorvaneTests\\Hollowreed\\Morvane2";

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Writes raw text straight into the registry, past the store's own formatting, so a test can
  // plant forms such as "60x" that a typed Set would not produce.
  void Put(std::string_view name, const std::string& text) {
    reg_.WriteString(kSection, std::string(name), text);
  }
  // Must stay declared before store_: members are built in declaration order, and store_ is
  // constructed from it. GoogleTest makes a new fixture for each test, so no value carries over
  // from one test to the next.
  MemoryUserRegistry reg_;
  SettingsStore store_{reg_, kParent};
};

TEST_F(SettingsStoreTest, KeepsStringValuesUnderApplicationAndSection) {
  EXPECT_EQ(store_.SectionPath(), kSection);
  // Without a parent argument the path starts at "Software". The next check shows that a parent
  // which already ends in a backslash does not get a second one.
  EXPECT_EQ(SettingsStore(reg_).SectionPath(), "Software\\Hollowreed\\Morvane2");
  EXPECT_EQ(SettingsStore(reg_, "Software\\X\\").SectionPath(),
            "Software\\X\\Hollowreed\\Morvane2");

  store_.Set(key::TrayNum, 2);
  store_.Set(key::SeeThruCPU, true);
  // A family member's value name is the family name with the index appended, so member 3 of
  // GraphTop lands in "GraphTop3".
  store_.Set(key::GraphTop, 3, 1234.5);
  store_.Set(key::Form1Pos, PositionRecord{120, 80, 883, 445});
  store_.WriteSetting(key::FileColWide, "134,82,60,40,60,70,");
  EXPECT_EQ(reg_.ReadString(kSection, "TrayNum"), "2");
  EXPECT_EQ(reg_.ReadString(kSection, "SeeThruCPU"), "True");
  EXPECT_EQ(reg_.ReadString(kSection, "GraphTop3"), "1234.5");
  EXPECT_EQ(reg_.ReadString(kSection, "Form1_Pos"), "120,80,883,445");
  EXPECT_EQ(store_.ReadSetting(key::FileColWide, "x"), "134,82,60,40,60,70,");
  // Five writes must give exactly five values: the four numbers of the position share one value
  // instead of taking one each.
  EXPECT_EQ(reg_.ValueCount(kSection), 5);
  EXPECT_FALSE(reg_.KeyExists("Software\\Hollowreed")) << "nothing outside the given parent";
}

TEST_F(SettingsStoreTest, FreshUserReadsEveryDefault) {
  // This precondition is fatal on purpose: if the section already existed, the checks below would
  // no longer show what a fresh user reads.
  ASSERT_FALSE(reg_.KeyExists(kSection));
  const Options o = LoadOptions(store_);
  // Profile 1, Auto Set off, enforce every 60 s, tray graph in red on black,
  // balloon and graph tips on, edge detection on, translucency 85, yellow
  // captions, green plots, hotkeys off, not minimized at start.
  struct Case {
    const char* what;
    int got, want;
  } cases[] = {
      {"FavName", o.fav_name, 0},
      {"AutoSet", o.auto_set, 0},
      {"EnforceInterval", o.enforce_interval, 5},
      {"TrayNum", o.tray_num, 1},
      {"TrayForeColor", o.tray_fore_color, 5},
      {"TrayBrdrIdx", o.tray_brdr_idx, 0},
      {"ShowTips", o.show_tips, 1},
      {"CpuToolTips", o.cpu_tool_tips, 1},
      {"EdgeDetect", o.edge_detect, 1},
      {"TransLevel", o.trans_level, 85},
      {"GrphCapColur", o.grph_cap_colur, 7},
      {"GrphValColr", o.grph_val_colr, 3},
      {"Hotkey", o.hotkey, 0},
      {"MiniMe", o.mini_me, 0},
      {"FavNameJr", o.fav_name_jr, 0},
      {"JrEnforceInterval", o.jr_enforce_interval, 0},
      {"FavColSort", o.fav_col_sort, 0},
      {"LaunchFav", o.launch_fav, 0},
      {"TtlOnStart", o.ttl_on_start, 0},
      {"MsgBeep", o.msg_beep, 1},
      {"ReEnforce", o.re_enforce, 0},
      {"Shadow", o.shadow, 0},
      {"ChkCPUGraphTop", o.chk_cpu_graph_top, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // These two have opposite defaults, so a reader that gave the same answer for every missing
  // boolean would fail one of them.
  EXPECT_TRUE(o.fav_sort_dir);
  EXPECT_FALSE(o.see_thru_cpu);

  const ColumnWidthSet normal = ReadNormalLayout(store_);
  EXPECT_EQ(normal, (ColumnWidthSet{"", "", "474"}));
  // The maximized layout has no fixed defaults. The caller passes the layout now in effect, and
  // each missing value falls back to its own part of it.
  EXPECT_EQ(ReadMaxLayout(store_, {"1,2,", "3,", "500"}), (ColumnWidthSet{"1,2,", "3,", "500"}));
  EXPECT_EQ(store_.Get(key::GraphLeft, 16, 2250.0), 2250.0) << "the window's current place";
  EXPECT_FALSE(store_.Get(key::Form1Pos).has_value());
  EXPECT_FALSE(store_.Get(key::FrmColorMeterPos).has_value());
  EXPECT_EQ(store_.ReadSetting(key::Hotkey, "0"), "0");
  // Kept after all the reads above, so that a default written back by any one of them would show
  // up here.
  EXPECT_FALSE(reg_.KeyExists(kSection)) << "reading creates nothing";
}

// A bad number falls back to the key's default and is not moved to the nearest allowed value:
// TrayNum "4" reads as 1 and TransLevel "256" as 85, although "255" is accepted. A negative number
// is not bad in itself, since FavColSort keeps -3.
TEST_F(SettingsStoreTest, BadOrOutOfRangeNumbersReadAsTheDefault) {
  struct Case {
    const IntegerKey& key;
    const char* stored;
    int want;
  } cases[] = {
      {key::TrayNum, "2", 2},      {key::TrayNum, "abc", 1},       {key::TrayNum, "", 1},
      {key::TrayNum, "4", 1},      {key::TrayNum, "-1", 1},        {key::FavName, "4", 4},
      {key::FavName, "5", 0},      {key::TransLevel, "255", 255},  {key::TransLevel, "256", 85},
      {key::GrphCapColur, "8", 7}, {key::EnforceInterval, "6", 5}, {key::JrEnforceInterval, "6", 6},
      {key::Splitter, "600", 600}, {key::Splitter, "60x", 474},    {key::Splitter, "99999", 474},
      {key::FavColSort, "-3", -3}, {key::MsgBeep, "1.4", 1},       {key::MsgBeep, "0", 0},
  };
  for (const auto& c : cases) {
    // Rows for the same key overwrite one another's value, so each row is judged by its own text
    // alone and the order of the rows does not matter.
    Put(c.key.name, c.stored);
    EXPECT_EQ(store_.Get(c.key), c.want) << c.key.name << "=\"" << c.stored << '"';
  }
  // SplitterMax takes its fallback from the caller and comes back as text. The text is still
  // checked as a number: "x" gives the fallback, and " 512 " comes back without its blanks.
  Put(key::SplitterMax.name, "x");
  EXPECT_EQ(store_.Get(key::SplitterMax, "474"), "474");
  Put(key::SplitterMax.name, " 512 ");
  EXPECT_EQ(store_.Get(key::SplitterMax, "474"), "512");
  Put("GraphTop2", "n/a");
  EXPECT_EQ(store_.Get(key::GraphTop, 2, 900.0), 900.0);
  Put("Form1_Pos", "120,80,883");
  EXPECT_FALSE(store_.Get(key::Form1Pos).has_value()) << "fewer than four fields is absent";
  // The name is present but does not hold a string. The read must treat that like a missing value
  // and give the default, 1.
  reg_.PlantNonString(kSection, "ShowTips");
  EXPECT_EQ(store_.Get(key::ShowTips), 1) << "a value of another type is no setting";
}

TEST_F(SettingsStoreTest, SeeThruCpuReadsWordsAndNumbers) {
  struct Case {
    const char* stored;
    bool want;
  } cases[] = {{"-1", true},     {"0", false}, {"True", true},
               {"False", false}, {"1", true},  {"junk", false}};
  for (const auto& c : cases) {
    Put(key::SeeThruCPU.name, c.stored);
    EXPECT_EQ(store_.Get(key::SeeThruCPU), c.want) << c.stored;
  }
  // SeeThruCPU alone cannot tell "bad text reads as false" from "bad text reads as the default",
  // because its default is false. FavSortDir defaults to true, which separates the two.
  Put(key::FavSortDir.name, "junk");
  EXPECT_TRUE(store_.Get(key::FavSortDir)) << "the default, True";
}

// Writes a value into every key of the table (every member of a family).
void FillEveryKey(SettingsStore& store) {
  // A visitor with one overload for each kind of key in kKeyTable. std::visit does not compile
  // when a kind has no overload, so adding a kind means extending this struct and DefaultCheck
  // below.
  struct Filler {
    SettingsStore& s;
    // A 0-to-1 key gets the opposite of its default, so a default of 1 is written as 0. Any other
    // integer key gets 3, which takes TransLevel, for one, away from its 85.
    void operator()(const IntegerKey* k) { s.Set(*k, k->lo == 0 && k->hi == 1 ? 1 - k->def : 3); }
    void operator()(const BooleanKey* k) { s.Set(*k, !k->def); }
    void operator()(const TextKey* k) { s.Set(*k, "9,9,"); }
    void operator()(const InEffectTextKey* k) { s.Set(*k, "8,8,"); }
    void operator()(const InEffectIntegerKey* k) { s.Set(*k, "700"); }
    void operator()(const SingleFamily* k) {
      for (int n = k->first; n <= k->last; ++n) s.Set(*k, n, 15.0 * n);
    }
    void operator()(const PositionKey* k) { s.Set(*k, PositionRecord{1, 2, 3, 4}); }
  };
  for (const auto& k : kKeyTable) std::visit(Filler{store}, k);
}

TEST_F(SettingsStoreTest, ClearSettingsBringsEveryKeyBackToItsDefault) {
  FillEveryKey(store_);
  // The table has 35 entries: 33 hold one value each and two are families of 16 members, which
  // makes 65 values. A new key or a longer family changes this sum.
  EXPECT_EQ(reg_.ValueCount(kSection), 33 + 2 * 16);
  const Options filled = LoadOptions(store_);
  // Guards the test itself: if the filled values did not read back as something other than the
  // defaults, the checks after clearing would pass without proving anything.
  EXPECT_NE(filled.show_tips, Options{}.show_tips);
  EXPECT_NE(filled.see_thru_cpu, Options{}.see_thru_cpu);
  // A sibling section under the same application key. It would disappear if clearing removed the
  // application key instead of the one section.
  reg_.WriteString("Software\\MorvaneTests\\Hollowreed\\Other", "Keep", "1");

  store_.ClearSettings();
  EXPECT_FALSE(reg_.KeyExists(kSection));
  EXPECT_TRUE(reg_.KeyExists("Software\\MorvaneTests\\Hollowreed\\Other")) << "only our section";

  // The reading counterpart of Filler. Kinds with a fixed default are compared with it; the others
  // are given a fallback that must come back unchanged. For families that is -1.0, which Filler
  // never writes, since its values run from 15 upwards.
  struct DefaultCheck {
    const SettingsStore& s;
    void operator()(const IntegerKey* k) { EXPECT_EQ(s.Get(*k), k->def) << k->name; }
    void operator()(const BooleanKey* k) { EXPECT_EQ(s.Get(*k), k->def) << k->name; }
    void operator()(const TextKey* k) { EXPECT_EQ(s.Get(*k), k->def) << k->name; }
    void operator()(const InEffectTextKey* k) { EXPECT_EQ(s.Get(*k, "in effect"), "in effect"); }
    void operator()(const InEffectIntegerKey* k) { EXPECT_EQ(s.Get(*k, "474"), "474"); }
    void operator()(const SingleFamily* k) {
      for (int n = k->first; n <= k->last; ++n) EXPECT_EQ(s.Get(*k, n, -1.0), -1.0) << n;
    }
    void operator()(const PositionKey* k) { EXPECT_FALSE(s.Get(*k).has_value()) << k->name; }
  };
  for (const auto& k : kKeyTable) std::visit(DefaultCheck{store_}, k);
  store_.ClearSettings();  // a missing section is no error
}

TEST_F(SettingsStoreTest, RemoveAndFamiliesStayInsideTheirKeys) {
  store_.Set(key::GraphTop, 1, 150.0);
  store_.Set(key::GraphLeft, 1, 300.0);
  // Family indexes run from 1 to 16, so 0 and 17 lie just outside either end. Both writes are
  // dropped, which leaves the count below at 2, and reading member 17 gives the caller's fallback.
  store_.Set(key::GraphTop, 0, 1.0);   // not a member
  store_.Set(key::GraphTop, 17, 1.0);  // not a member
  EXPECT_EQ(reg_.ValueCount(kSection), 2);
  EXPECT_EQ(store_.Get(key::GraphTop, 17, 5.0), 5.0);
  store_.Remove(key::GraphTop, 1);
  store_.Remove(key::GraphTop, 2);  // missing: no error
  store_.RemoveSetting(key::Hotkey);
  EXPECT_EQ(store_.Get(key::GraphTop, 1, 5.0), 5.0);
  // Member 1 of the other family must survive the removal of GraphTop 1, because removal goes by
  // the full value name and not by the index.
  EXPECT_EQ(store_.Get(key::GraphLeft, 1, 5.0), 300.0);
}

TEST_F(SettingsStoreTest, WriteFailuresAreSilentAndChangeNothing) {
  // Stored while writes still work, so that both outcomes can be told apart: the failed overwrite
  // leaves the old 2 in place, while MsgBeep, never stored, still reads as its default of 1.
  store_.Set(key::TrayNum, 2);
  reg_.SetWritesFail(true);
  store_.Set(key::TrayNum, 3);
  store_.Set(key::MsgBeep, 0);
  EXPECT_EQ(store_.Get(key::TrayNum), 2);
  EXPECT_EQ(store_.Get(key::MsgBeep), 1);
}

TEST_F(SettingsStoreTest, KeyNamesCompareWithoutRegardToCase) {
  Put("traynum", "3");
  EXPECT_EQ(store_.Get(key::TrayNum), 3);
}

TEST(SettingKeysTest, TableHoldsEveryKeyOnceAndTheMirrorCoversEveryPreference) {
  std::set<std::string> names;
  int integers = 0, booleans = 0;
  for (const auto& k : kKeyTable) {
    // insert reports false in second when the name is already in the set, so two table entries
    // that share a stored name fail here.
    EXPECT_TRUE(names.insert(std::string(NameOf(k))).second) << NameOf(k);
    if (std::holds_alternative<const IntegerKey*>(k)) ++integers;
    if (std::holds_alternative<const BooleanKey*>(k)) ++booleans;
  }
  EXPECT_EQ(names.size(), 35u);
  // Every integer preference has a mirror field except the splitter, which
  // lives in the column layouts.
  EXPECT_EQ(std::size(kIntegerOptions), static_cast<size_t>(integers - 1));
  EXPECT_EQ(std::size(kBooleanOptions), static_cast<size_t>(booleans));
  // Holds addresses, so keys are compared by identity. With no key mirrored twice, Splitter absent
  // and the count equal to the integer keys less one, no other integer key of the table can lack a
  // field, as long as the mirrored keys come from the table.
  std::set<const IntegerKey*> mirrored;
  for (const auto& o : kIntegerOptions) EXPECT_TRUE(mirrored.insert(o.key).second) << o.key->name;
  EXPECT_EQ(mirrored.count(&key::Splitter), 0u);
  for (const auto& k : kKeyTable) {
    if (auto p = std::get_if<const IntegerKey*>(&k)) {
      // Every default must pass its own range check. A default outside lo to hi would be a value
      // that the same key refuses when it is read back from storage.
      EXPECT_TRUE((*p)->def >= (*p)->lo && (*p)->def <= (*p)->hi) << (*p)->name;
    }
  }
}

}  // namespace
}  // namespace morv::settings
