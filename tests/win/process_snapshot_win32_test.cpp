// The process snapshot against the real system under Wine: the records
// agree with the per-process calls, and the readers it feeds see another
// process's CPU time and working set move (which GetProcessTimes of
// another process does not show under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixture_process_win32.h"
#include "process/metrics.h"
#include "process/process_api_win32.h"
#include "process/process_snapshot.h"
#include "process/system_api_win32.h"

namespace morv::process {
namespace {

using morv::testing::FixtureExe;
using morv::testing::FixtureProcess;

uint64_t FileTimeValue(const FILETIME& ft) {
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

class SnapshotWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    pa_.ReadSystemFacts();
    pa_.AttachSnapshot(&snapshot_);
  }
  Win32ProcessApi api_;
  Win32SystemApi sys_;
  ProcessAccess pa_{api_, Variant::kMain};
  ProcessSnapshot snapshot_{sys_};
};

TEST_F(SnapshotWin32Test, ListsWhatEnumProcessesListsWithTheOwnTimes) {
  FixtureProcess p(FixtureExe(), "");
  ASSERT_TRUE(p.Started());
  ProcessAccess plain(api_, Variant::kMain);
  plain.EnumProcessIds();
  pa_.RefreshProcessIds();
  ASSERT_TRUE(snapshot_.Valid());
  std::vector<Pid> listed, enumerated;
  for (int i = 1; i <= pa_.Table().Count(); ++i) listed.push_back(pa_.Table().At(i));
  for (int i = 1; i <= plain.Table().Count(); ++i) enumerated.push_back(plain.Table().At(i));
  EXPECT_EQ(listed, enumerated) << "same ids, same order";
  EXPECT_NE(std::find(listed.begin(), listed.end(), p.Pid()), listed.end());

  const ProcessRecord* self = snapshot_.Find(::GetCurrentProcessId());
  ASSERT_NE(self, nullptr);
  FILETIME creation, exit_time, kernel, user;
  ASSERT_TRUE(::GetProcessTimes(::GetCurrentProcess(), &creation, &exit_time, &kernel, &user));
  EXPECT_EQ(self->creation, FileTimeValue(creation));
  EXPECT_GT(self->working_set, 1u << 20);
  EXPECT_GT(self->kernel + self->user, 0u);
  EXPECT_LE(self->user, FileTimeValue(user) + 10000000);  // at most a second apart

  // The fixture's start time, through the snapshot, is the one its own
  // handle gives.
  ASSERT_TRUE(::GetProcessTimes(p.Handle(), &creation, &exit_time, &kernel, &user));
  EXPECT_EQ(snapshot_.Find(p.Pid())->creation, FileTimeValue(creation));
}

TEST_F(SnapshotWin32Test, SamplerSeesASpinnerAndASleeper) {
  FixtureProcess spinner(FixtureExe(), "--spin");
  FixtureProcess sleeper(FixtureExe(), "");
  ASSERT_TRUE(spinner.Started());
  ASSERT_TRUE(sleeper.Started());
  snapshot_.Take();
  clsProcessCpuUsage spin(pa_, sys_), sleep(pa_, sys_);
  spin.SetPID(spinner.Pid());
  sleep.SetPID(sleeper.Pid());
  // Three ticks, as the engine would take them.
  double spin_sum = 0, sleep_sum = 0;
  for (int i = 0; i < 3; ++i) {
    ::Sleep(500);
    snapshot_.Take();
    spin_sum += spin.GetCpuUsage();
    sleep_sum += sleep.GetCpuUsage();
  }
  const double one_cpu = 100.0 / (pa_.MaxCpuIndex() + 1);
  EXPECT_GT(spin_sum / 3, one_cpu * 0.5);
  EXPECT_LT(spin_sum / 3, one_cpu * 1.3);
  EXPECT_LT(sleep_sum / 3, one_cpu * 0.1);
}

TEST_F(SnapshotWin32Test, WorkingSetOfAFixtureThatTouches64MB) {
  FixtureProcess plain(FixtureExe(), "");
  FixtureProcess touched(FixtureExe(), "--touch 64");
  ASSERT_TRUE(plain.Started());
  ASSERT_TRUE(touched.Started());
  snapshot_.Take();
  const long long base = std::stoll(GetProcessMemoryKB(pa_, plain.Pid()));
  const long long big = std::stoll(GetProcessMemoryKB(pa_, touched.Pid()));
  EXPECT_NEAR(static_cast<double>(big - base), 65536.0, 65536.0 * 0.1);
  // The per-process read agrees with the snapshot's.
  pa_.AttachSnapshot(nullptr);
  EXPECT_NEAR(static_cast<double>(std::stoll(GetProcessMemoryKB(pa_, touched.Pid()))),
              static_cast<double>(big), 1024.0);
}

}  // namespace
}  // namespace morv::process
