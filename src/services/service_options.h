// The three options the window services obey, read from the program's
// settings store at the moment they matter (so a change in the options
// window acts at once):
//   "MsgBeep"  1 = the message box sounds when it opens      (default 1)
//   "ShowTips" 1 = help balloons are shown                    (default 1)
//   "Hotkey"   1 = the global hotkey poll runs                (default 0)
// The services do not know the store: the program installs a reader at
// start (SetOptionReader) that looks the key up in the store and returns the
// default when the key is missing. Until then, and in tests that install
// nothing, every option has its default. UI thread only. For example:
//   SetOptionReader([&store](const std::string& key, int def) {
//     return store.ReadInt(key, def);  // the in-memory mirror of the store
//   });
#pragma once

#include <functional>
#include <string>

namespace morv::services {

enum class ServiceOption { kMsgBeep, kShowTips, kHotkey };

// The settings key of an option, byte for byte, and its default value.
const char* OptionKey(ServiceOption o);
int OptionDefault(ServiceOption o);

// (key, default) -> the stored integer value, or default when absent.
using OptionReader = std::function<int(const std::string& key, int default_value)>;

// Installs the reader (an empty function goes back to the defaults).
void SetOptionReader(OptionReader reader);

// The option's current value through the installed reader.
int ReadOption(ServiceOption o);
inline bool OptionOn(ServiceOption o) {
  return ReadOption(o) == 1;
}

}  // namespace morv::services
