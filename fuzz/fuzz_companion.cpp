// The companion's outside input: its command line and the profile file it
// reads. Any bytes must parse and load without a crash or a hang, give an
// interval of at least 10 seconds, and never open a file outside the
// program's folder, whatever the profile name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text.h"
#include "companion/command_line.h"
#include "companion/companion_profile.h"
#include "fake_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first line is the command line, the rest the profile file.
  const size_t nl = bytes.find('\n');
  const std::string line = bytes.substr(0, nl);
  const std::string file = nl == std::string::npos ? std::string() : bytes.substr(nl + 1);

  const morv::companion::CompanionOptions o = morv::companion::ParseCommandLine(line);
  if (o.enforce_interval_seconds < morv::companion::kMinEnforceSeconds) std::abort();

  morv::testing::FakeFileSystem fs;
  fs.Put("C:\\Morv\\" + o.profile, file);
  fs.Put("C:\\Morv\\My Favs 1", file);
  std::vector<morv::favorites::CompanionFavorite> favs;
  const bool loaded = morv::companion::LoadCompanionProfile(fs, "C:\\Morv\\", o.profile, &favs);
  if (!loaded && !favs.empty()) std::abort();
  // Only "My Favs 1" .. "My Favs 5" of the folder, in any letter case.
  for (const std::string& p : fs.touched) {
    const std::string lower = morv::LowerAnsi(p);
    if (lower.size() != 17 || lower.rfind("c:\\morv\\my favs ", 0) != 0 || lower[16] < '1' ||
        lower[16] > '5')
      std::abort();
  }
  return 0;
}
