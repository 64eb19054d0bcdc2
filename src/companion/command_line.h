// The companion's command line: "/"-separated parts naming the profile
// ("my fav..."), an enforce interval ("enforce NN") and one-shot mode
// ("exit"), each part tested case-insensitively and independently. Double
// quotes (put around an argument by a shell or a shortcut) are ignored.
// Pure functions; no OS access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morv::companion {

inline constexpr char kDefaultProfile[] = "My Favs 1";
inline constexpr int32_t kMinEnforceSeconds = 10;

struct CompanionOptions {
  std::string profile = kDefaultProfile;  // letters as written
  bool enforce_on = false;
  int32_t enforce_interval_seconds = kMinEnforceSeconds;  // at least 10
  bool one_shot = false;
};

// Everything after the program name, e.g. "/My Favs 2 /Enforce 60".
CompanionOptions ParseCommandLine(std::string_view line);

// Leading number of text the way the numeric conversion of user input
// reads it: spaces skipped, an optional sign, then digits up to the first
// other character; 0 when there is none. Saturates at the 32-bit limits.
int32_t LeadingNumber(std::string_view text);

}  // namespace morv::companion
