// ModStartWithWindows: the start-with-Windows entries of the two programs,
// string values under the current user's Run key.
//
// The value's text is the executable's path in double quotes followed by the
// arguments ("C:\Program Files\Tools\Morvane_Jr.exe" /My Favs 2). Quoting
// matters: an unquoted path with spaces is read by Windows as
// C:\Program.exe first, so whoever can create such a file would get it run
// at every logon. At most one of the two entries should be present; the
// options window deletes the other one whenever it writes one.
//
// The Run key path is injectable so that tests never touch a real user's
// Run key; the programs use kRunKeyPath. Every failure is ignored, and
// IsRunEntry answers false when the key cannot be read. Borrows the
// registry, which must outlive it. UI thread only.
#pragma once

#include <string>
#include <string_view>

#include "settings/user_registry.h"

namespace morv::settings {

inline constexpr std::string_view kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view kCompanionEntryName = "Morvane_Jr";

// One program's entry: value name, folder of the executable (no trailing
// backslash) and the arguments text, which starts with its own blank.
struct RunEntry {
  std::string name;
  std::string folder;
  std::string arguments;
};

// The value's text: "folder\name.exe" in double quotes, then the arguments.
std::string RunCommand(const RunEntry& entry);

// The main program's entry from the running executable's full path: the
// file name without its extension, its folder, no arguments.
RunEntry MainProgramEntry(std::string_view program_path);

// The companion's entry, started from the main program's folder with
// " /My Favs " and the profile number (profile_index + 1), followed by
// " /Enforce " and enforce_index * 10 seconds when enforce_index is above 0
// ("FavNameJr" and "JrEnforceInterval" hold the two indexes).
RunEntry CompanionEntry(std::string_view main_folder, int profile_index, int enforce_index);

class StartWithWindows {
 public:
  explicit StartWithWindows(UserRegistry& registry, std::string_view run_key_path = kRunKeyPath);

  // Whether a value with that name exists under the Run key (its type and
  // text are not looked at).
  bool IsRunEntry(std::string_view name) const;
  // enable: writes the entry's command (RunCommand); otherwise deletes the
  // value named entry.name.
  void SetRunEntry(const RunEntry& entry, bool enable);
  // The same with the entry given as its parts.
  void SetRunEntry(std::string_view name, std::string_view folder, bool enable,
                   std::string_view arguments);

 private:
  UserRegistry& registry_;
  std::string run_key_path_;
};

}  // namespace morv::settings
