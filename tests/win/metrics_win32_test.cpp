// Metrics against the real OS under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixture_process_win32.h"
#include "process/metrics.h"
#include "process/process_api_win32.h"
#include "process/system_api_win32.h"

namespace morv::process {
namespace {

using morv::testing::FixtureExe;
using morv::testing::FixtureProcess;

// The process access is built on api_, so api_ must be declared before it. The system facts are
// read anew for each test.
class MetricsWin32Test : public ::testing::Test {
 protected:
  void SetUp() override { pa_.ReadSystemFacts(); }
  Win32ProcessApi api_;
  Win32SystemApi sys_;
  Win32WindowApi win_;
  ProcessAccess pa_{api_, Variant::kMain};
};

TEST_F(MetricsWin32Test, MemoryStartTimeAndUptimeAreSane) {
  FixtureProcess p(FixtureExe(), "");
  ASSERT_TRUE(p.Started());
  const std::string kb = GetProcessMemoryKB(pa_, p.Pid());
  ASSERT_FALSE(kb.empty());
  // The reading is text in KB, and stoll throws on an empty string, hence the fatal check before
  // it. The bounds are loose: above 100 KB and below 1 GB.
  EXPECT_GT(std::stoll(kb), 100);
  EXPECT_LT(std::stoll(kb), 1024 * 1024);

  const OleDate start = GetProcessStartTime(pa_, sys_, p.Pid());
  const OleDate now = LocalNow();
  // Dates count in days, so 120.0 / 86400 is two minutes. A start time left in UTC would miss by
  // whole hours in most time zones.
  EXPECT_NEAR(start, now, 120.0 / 86400) << "start time is local and recent";
  EXPECT_LE(start, now + 1.0 / 86400);
  const std::string up = FormatUpTime(start, now);
  EXPECT_EQ(up.size(), 11u) << up;
  EXPECT_EQ(up.substr(0, 6), "00:00:") << up;

  const PhysMemoryKB memory = GetPhysMemoryKB(sys_);
  EXPECT_GT(memory.total, 1024.0);
  EXPECT_GT(memory.available, 0.0);
  EXPECT_LE(memory.available, memory.total);

  // An id with no process behind it gives an empty text and a zero date, so callers can tell a
  // failed read without an exception.
  EXPECT_EQ(GetProcessMemoryKB(pa_, 0xFFFFFFF0u), "");
  EXPECT_EQ(GetProcessStartTime(pa_, sys_, 0xFFFFFFF0u), 0.0);
}

DWORD WINAPI SpinUntil(LPVOID stop) {
  // Volatile keeps the compiler from dropping the counting, so the thread stays busy until the
  // flag is set.
  volatile unsigned long long x = 0;
  while (!*static_cast<volatile LONG*>(stop)) x = x + 1;
  return 0;
}

// Wine 8 reports CPU times only for the calling process (another process's
// GetProcessTimes gives a constant), so the spinner is a thread of ours.
TEST_F(MetricsWin32Test, ASpinnerReadsAboutOneCpu) {
  // The thread reads this variable on the test's stack, so the flag is set and the thread waited
  // for before the function returns.
  volatile LONG stop = 0;
  win32::UniqueKernelHandle spinner(
      ::CreateThread(nullptr, 0, SpinUntil, const_cast<LONG*>(&stop), 0, nullptr));
  ASSERT_TRUE(spinner);
  clsProcessCpuUsage u(pa_, sys_);
  u.SetPID(::GetCurrentProcessId());
  ::Sleep(1500);
  const double usage = u.GetCpuUsage();
  ::InterlockedExchange(const_cast<LONG*>(&stop), 1);
  ::WaitForSingleObject(spinner.Get(), 5000);
  // 100 stands for the whole machine. With four CPUs the highest index is 3 and one full CPU is
  // 25, so readings between 10 and 32.5 pass.
  const double one_cpu = 100.0 / (pa_.MaxCpuIndex() + 1);
  EXPECT_GT(usage, one_cpu * 0.4);
  EXPECT_LT(usage, one_cpu * 1.3);

  // Another process: always within 0..100, whatever the platform reports.
  FixtureProcess p(FixtureExe(), "--spin");
  ASSERT_TRUE(p.Started());
  clsProcessCpuUsage other(pa_, sys_);
  other.SetPID(p.Pid());
  ::Sleep(600);
  const double v = other.GetCpuUsage();
  EXPECT_GE(v, 0.0);
  EXPECT_LE(v, 100.0);
}

TEST_F(MetricsWin32Test, TotalCpuStaysInRangeAndRisesUnderLoad) {
  clsCPUUsage total(sys_);
  ::Sleep(500);
  const int idle = total.CurrentCPUUsage();
  EXPECT_GE(idle, 0);
  EXPECT_LE(idle, 100);
  SYSTEM_INFO si{};
  ::GetSystemInfo(&si);
  std::vector<std::unique_ptr<FixtureProcess>> spinners;
  // One spinner for each processor, since a single one would barely move the total on a machine
  // with many.
  for (DWORD i = 0; i < si.dwNumberOfProcessors; ++i)
    spinners.push_back(std::make_unique<FixtureProcess>(FixtureExe(), "--spin"));
  // The result is dropped: this call separates the starting of the spinners from the one second of
  // load that is read next.
  total.CurrentCPUUsage();
  ::Sleep(1000);
  const int loaded = total.CurrentCPUUsage();
  EXPECT_LE(loaded, 100);
  EXPECT_GT(loaded, 40) << "idle reading was " << idle;
}

TEST_F(MetricsWin32Test, WindowCaptionTakesOnlyTheVisibleTitledUnownedWindow) {
  FixtureProcess p(FixtureExe(), "--decoys --window \"  Fixture Main Title \"");
  ASSERT_TRUE(p.Started());
  std::string caption;
  // The window appears some time after the process starts, so the caption is polled up to 50
  // times, 100 ms apart, about five seconds in all.
  for (int i = 0; i < 50 && caption.empty(); ++i, ::Sleep(100))
    caption = GetWindowCaption(win_, p.Pid());
  // The title was passed with blanks at both ends; the caption comes back trimmed.
  EXPECT_EQ(caption, "Fixture Main Title");

  FixtureProcess plain(FixtureExe(), "");
  ASSERT_TRUE(plain.Started());
  EXPECT_EQ(GetWindowCaption(win_, plain.Pid()), "");
  EXPECT_EQ(GetWindowCaption(win_, 0), "");
}

TEST_F(MetricsWin32Test, ProcessorDescriptionFromTheRegistry) {
  const std::string d = ProcessorDescription(sys_);
  EXPECT_NE(d.find("\r\n"), std::string::npos);
  EXPECT_GE(d.size(), 10u) << d;
  // The text ends in the unit, with no line break after it.
  EXPECT_EQ(d.substr(d.size() - 4), " MHz");
}

}  // namespace
}  // namespace morv::process
