// The in-memory mirror: options written with the store, and the column
// layouts of the normal and the maximized main window.
#include "settings/options.h"

#include <gtest/gtest.h>

#include "settings/memory_user_registry.h"

namespace morv::settings {
namespace {

class OptionsTest : public ::testing::Test {
 protected:
  MemoryUserRegistry reg_;
  SettingsStore store_{reg_, "Software\\MorvaneTests"};
};

TEST_F(OptionsTest, SetOptionWritesTheStoreAndTheMirrorTogether) {
  SettingsMirror m;
  EXPECT_TRUE(m.SaveOnExit);
  SetOption(store_, m.options, key::MsgBeep, 0);
  SetOption(store_, m.options, key::ShowTips, 0);
  SetOption(store_, m.options, key::Hotkey, 1);
  SetOption(store_, m.options, key::SeeThruCPU, true);
  SetOption(store_, m.options, key::Splitter, 500);  // no mirror field: stored only
  EXPECT_EQ(m.options.msg_beep, 0);
  EXPECT_EQ(m.options.show_tips, 0);
  EXPECT_EQ(m.options.hotkey, 1);
  EXPECT_TRUE(m.options.see_thru_cpu);
  EXPECT_EQ(store_.ReadSetting(key::MsgBeep, ""), "0");
  EXPECT_EQ(store_.ReadSetting(key::SeeThruCPU, ""), "True");
  EXPECT_EQ(store_.ReadSetting(key::Splitter, ""), "500");

  const Options loaded = LoadOptions(store_);
  EXPECT_EQ(loaded.msg_beep, 0);
  EXPECT_EQ(loaded.show_tips, 0);
  EXPECT_EQ(loaded.hotkey, 1);
  EXPECT_TRUE(loaded.see_thru_cpu);
  EXPECT_EQ(loaded.trans_level, 85);

  // Looked up by the key's row: the mirror's field, or the default.
  const MirrorOptionSource source(m.options);
  EXPECT_EQ(source.Value(key::Hotkey), 1);
  EXPECT_EQ(source.Value(key::TransLevel), 85);
  EXPECT_EQ(source.Value(key::Splitter), 474) << "no mirror field: the key's default";
}

TEST_F(OptionsTest, LayoutsRoundTripAndTheMaximizedOneDefaultsToTheNormalInEffect) {
  const ColumnWidthSet normal = {"100,80,60,40,60,70,", "120,82,70,50,50,", "400"};
  const ColumnWidthSet maxed = {"200,90,60,40,60,70,", "220,82,70,50,50,", "700"};
  WriteLayouts(store_, normal, maxed);
  EXPECT_EQ(ReadNormalLayout(store_), normal);
  EXPECT_EQ(ReadMaxLayout(store_, normal), maxed);

  // An older store with only the normal layout: the maximized one starts as
  // the normal layout in effect.
  store_.RemoveSetting(key::FileColWideMax);
  store_.RemoveSetting(key::FavColWideMax);
  store_.RemoveSetting(key::SplitterMax);
  EXPECT_EQ(ReadMaxLayout(store_, normal), normal);

  EXPECT_EQ(DefaultColumnWidths(),
            (ColumnWidthSet{"134,82,60,40,60,70,", "134,82,70,50,50,", "474"}));
}

}  // namespace
}  // namespace morv::settings
