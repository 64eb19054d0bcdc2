// The options the window services obey, each by its row of the settings
// key table (settings/setting_keys.h):
//   key::MsgBeep   1 = the message box sounds when it opens
//   key::ShowTips  1 = help balloons are shown
//   key::Hotkey    1 = the global hotkey poll runs
// The program hands its OptionSource (settings/options.h, the in-memory
// mirror) to the services once at start with UseOptions; they ask it at the
// moment an option matters, so a change in the options window acts at once.
// Until then, and in tests that hand none, every key reads as its default.
// The source must outlive its use (UseOptions(nullptr) before it goes).
// UI thread only.
#pragma once

#include "settings/options.h"
#include "settings/setting_keys.h"

namespace morv::services {

void UseOptions(const settings::OptionSource* options);

// The option's value is 1.
bool OptionOn(const settings::IntegerKey& key);

}  // namespace morv::services
