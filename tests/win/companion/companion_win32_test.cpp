// The companion's apply against the real OS under Wine: its one-shot run
// (load the profile, one pass) on a fixture process.
#include <windows.h>

#include <gtest/gtest.h>

#include "companion/companion_app.h"
#include "favorites/file_system_win32.h"
#include "favorites/profiles.h"
#include "fixture_process_win32.h"
#include "process/process_api_win32.h"

namespace morv::companion {
namespace {

using morv::testing::FixtureExe;
using morv::testing::FixtureProcess;

// Starts a copy of the fixture program from a temporary folder, writes a one-line profile that
// names the copy's path, and lets the companion run over it twice. The first run must set the mask
// and count one hit; the second finds the mask already in place.
TEST(CompanionWin32, AListOfCpusBeyondNineIsApplied) {
  DWORD_PTR mine = 0, system = 0;
  ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &mine, &system));
  const int cpus = process::CpuCount(system);
  if (cpus <= 8)
    GTEST_SKIP() << "the machine has " << cpus << " CPUs; the list form needs more than 8";
  favorites::Win32FileSystem fs;
  const std::string app = morv::testing::MakeTempFolder("morv companion cpu list test");
  const std::string exe = app + "Wide.exe";
  ASSERT_TRUE(::CopyFileA(FixtureExe().c_str(), exe.c_str(), FALSE));
  FixtureProcess p(exe, "");
  ASSERT_TRUE(p.Started());

  process::Win32ProcessApi api;
  process::ProcessAccess pa(api, process::Variant::kCompanion);
  pa.ReadSystemFacts();
  // One favorite as a tab-separated line after the header, with the CPU list in the second field
  // and the path in its long form.
  const std::string bytes = std::string(favorites::kProfileHeader) +
                            "\r\nWide.exe\t0-3,12-14\tDefault\t" + pa.GetLongPath(exe) + "\t\r\n";
  ASSERT_TRUE(fs.WriteFileAtomic(app + "My Favs 3", bytes));
  CompanionOptions options;
  options.profile = "My Favs 3";
  options.one_shot = true;
  CompanionApp jr(pa, fs, app, options);
  int pumps = 0;
  jr.RunOnce([&] { ++pumps; });
  EXPECT_EQ(jr.FavoriteCount(), 1);
  // 0-3 gives 0x000F and 12-14 gives 0x7000, together 0x700F. CPUs the machine lacks drop out:
  // with a machine mask of 0xFFF only 0x000F is left.
  const DWORD want = 0x700F & pa.MachineCpus();
  EXPECT_EQ(pa.GetAffinity(p.Pid()), want);
  EXPECT_EQ(jr.engine().hits(), 1);
  EXPECT_EQ(jr.engine().affinity_errors(), 0);
  // Met: a second pass changes nothing.
  jr.RunOnce([&] { ++pumps; });
  // The count covers both runs, so a value still at 1 means that the second added no hit.
  EXPECT_EQ(jr.engine().hits(), 1);
  EXPECT_EQ(morv::testing::ReadWholeFile(app + "My Favs 3"), bytes)
      << "the companion writes nothing";
}

}  // namespace
}  // namespace morv::companion
