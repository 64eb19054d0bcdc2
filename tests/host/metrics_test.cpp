/*
 * Checks the figures given for processes and for the machine: running time, start time, memory,
 * processor text, CPU load and window caption. Process readings go through a ProcessAccess built
 * on the fake process API, while time zone, counters, memory and registry values come from the
 * fake system API. The CPU meters work on differences, so their tests take a first reading, move
 * the fake counters on and then ask for the load. A process that cannot be opened is expected to
 * yield zero or empty text.
 */
#include "process/metrics.h"

#include <gtest/gtest.h>

#include "fake_process_api.h"

namespace morv::process {
namespace {

using morv::testing::FakeProcessApi;
using morv::testing::FakeSystemApi;
using morv::testing::FakeWindow;
using morv::testing::FakeWindowApi;

constexpr double kSecond = 1.0 / 86400.0;

// Both arguments are day counts, and adding a few seconds to 45000.25 is not exact in a double.
// The difference can fall a hair short of a whole second, so plain truncation could turn
// 00:00:00:05 into 00:00:00:04.
TEST(FormatUpTime, DaysHoursMinutesSeconds) {
  const double start = 45000.25;
  struct Case {
    double elapsed_days;
    const char* want;
  } cases[] = {
      {5 * kSecond, "00:00:00:05"},
      {1 + (2 * 3600 + 3 * 60 + 4) * kSecond, "01:02:03:04"},
      {123, "123:00:00:00"},
      {0, "00:00:00:00"},
      {86399 * kSecond, "00:23:59:59"},
      {-kSecond, "n/a"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatUpTime(start, start + c.elapsed_days), c.want) << c.elapsed_days;
  EXPECT_EQ(FormatUpTime(0, 1.0 / 0.0), "n/a");
}

TEST(FileTimeToOleDate, KnownInstantsAndDroppedMilliseconds) {
  // 2000-01-01 00:00:00 UTC is OLE day 36526; FILETIME 125911584000000000.
  EXPECT_DOUBLE_EQ(FileTimeToOleDate(125911584000000000ull), 36526.0);
  // 9999999 ticks of 100 ns are one tick short of a second, so the date must not move. The next
  // line adds 36000000000 ticks, exactly one hour or 1/24 day.
  EXPECT_DOUBLE_EQ(FileTimeToOleDate(125911584000000000ull + 9999999), 36526.0);
  EXPECT_DOUBLE_EQ(FileTimeToOleDate(125911584000000000ull + 36000000000ull), 36526.0 + 1.0 / 24);
}

TEST(Metrics, StartTimeIsLocalAndZeroWhenUnreadable) {
  FakeProcessApi api;
  FakeSystemApi sys;
  api.Add(8, "C:\\a.exe").creation = 125911584000000000ull;
  api.Add(12, "C:\\b.exe").denied_access = 0xFFFFFFFF;
  ProcessAccess pa(api, Variant::kMain);
  struct Case {
    uint32_t result;
    int32_t bias, standard, daylight, want;
  } cases[] = {
      {1, -60, 0, -60, -60},   // standard time: bias + standard bias
      {2, -60, 0, -60, -120},  // daylight time: bias + daylight bias
      {0, 300, 0, -60, 300},
  };
  for (const auto& c : cases) {
    sys.tz = {c.result, c.bias, c.standard, c.daylight};
    EXPECT_EQ(GetTimeZoneBias(sys), c.want);
    // The bias is UTC minus local time in minutes, hence the subtraction: a bias of -120 puts the
    // start two hours later, at 36526 + 120/1440.
    EXPECT_NEAR(GetProcessStartTime(pa, sys, 8), 36526.0 - c.want / 1440.0, 1e-9);
  }
  EXPECT_EQ(GetProcessStartTime(pa, sys, 12), 0.0);
  EXPECT_EQ(api.OpenHandles(), 0);
}

TEST(Metrics, WorkingSetInWholeKilobytes) {
  FakeProcessApi api;
  // One byte short of 1024 KB: 1048575 / 1024 is 1023.999, which is cut to 1023, not rounded up.
  api.Add(8, "C:\\a.exe").working_set = 1048575;
  api.Add(12, "C:\\b.exe").denied_access = 0xFFFFFFFF;
  ProcessAccess pa(api, Variant::kMain);
  EXPECT_EQ(GetProcessMemoryKB(pa, 8), "1023");
  EXPECT_EQ(GetProcessMemoryKB(pa, 12), "");
  EXPECT_EQ(GetProcessMemoryKB(pa, 99), "");
}

TEST(Metrics, PhysicalMemoryAndRegistryReads) {
  FakeSystemApi sys;
  sys.total_phys = 1048576;
  sys.avail_phys = 1000;
  const PhysMemoryKB memory = GetPhysMemoryKB(sys);
  EXPECT_EQ(memory.total, 1024.0);
  // 1000 / 1024 is 0.9765625, rounded here to four decimals.
  EXPECT_EQ(memory.available, 0.9766);
  sys.memory_fails = true;
  EXPECT_EQ(GetPhysMemoryKB(sys).total, 0.0);

  const std::string key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
  // The explicit length 13 keeps the embedded NUL and the text behind it. GetRegString must stop
  // at the NUL, so the Identifier below, which starts with one, reads as empty and leaves a blank
  // line in the description.
  sys.strings[key + "|ProcessorNameString"] = std::string("Fast CPU\0junk", 13);
  sys.strings[key + "|Identifier"] = std::string("\0x86", 4);
  sys.dwords[key + "|~MHz"] = 2400;
  EXPECT_EQ(GetRegString(sys, key, "ProcessorNameString"), "Fast CPU");
  EXPECT_EQ(GetRegString(sys, key, "Identifier"), "");
  EXPECT_EQ(GetRegString(sys, key, "Missing"), "");
  EXPECT_EQ(ProcessorDescription(sys), "Fast CPU\r\n\r\n2400 MHz");
  EXPECT_EQ(GetCpuMHz(sys, "nope"), 0u);
}

// The load is busy time divided by elapsed time and by the CPUs that count, which are the smaller
// of the processor number and the mask width. For 48 processors and a 32-bit mask, 16 busy seconds
// in one second give 16 / 32 = 50%.
TEST(ProcessCpuUsage, PercentOfTheWholeMachine) {
  struct Case {
    int mask_bits;
    uint32_t processors;
    uint64_t busy_100ns;  // CPU time used during one second
    double want;
  } cases[] = {
      {32, 4, 10000000, 25.0},    // one full CPU of four
      {32, 16, 10000000, 6.25},   // every CPU of the machine counts
      {32, 48, 160000000, 50.0},  // 16 CPUs of the 32 the 32-bit build addresses
      {64, 48, 240000000, 50.0},  // 24 of the 48 the 64-bit build addresses
      {64, 64, 160000000, 25.0},
      {32, 1, 30000000, 100.0},   // never above 100
      {32, 2, 0, 0.0},
  };
  for (const auto& c : cases) {
    FakeProcessApi api;
    FakeSystemApi sys;
    api.mask_bits = c.mask_bits;
    api.processors = c.processors;
    api.Add(8, "C:\\spin.exe");
    ProcessAccess pa(api, Variant::kMain);
    pa.ReadSystemFacts();
    clsProcessCpuUsage u(pa, sys);
    // SetPID takes the first sample, so only CPU time added after it counts as usage.
    u.SetPID(8);
    api.At(8).user += c.busy_100ns;
    sys.counter += sys.frequency;  // one second later
    EXPECT_NEAR(u.GetCpuUsage(), c.want, 1e-9) << c.processors;
    // No time elapsed: 0, not a division by zero.
    EXPECT_EQ(u.GetCpuUsage(), 0.0);
    EXPECT_EQ(api.OpenHandles(), 0);
  }
}

TEST(ProcessCpuUsage, ChangingThePidRestartsSampling) {
  FakeProcessApi api;
  FakeSystemApi sys;
  api.Add(8, "C:\\a.exe").user = 50000000;
  api.Add(12, "C:\\b.exe").user = 90000000;
  ProcessAccess pa(api, Variant::kMain);
  pa.ReadSystemFacts();
  clsProcessCpuUsage u(pa, sys);
  u.SetPID(8);
  u.SetPID(12);  // b's large total must not count as usage
  sys.counter += sys.frequency;
  EXPECT_EQ(u.GetCpuUsage(), 0.0);
  // A process that cannot be opened keeps its last times: 0 usage.
  api.At(12).denied_access = 0xFFFFFFFF;
  sys.counter += sys.frequency;
  EXPECT_EQ(u.GetCpuUsage(), 0.0);
}

// The idle share is idle_diff / (time_diff * processors), and the result is 100 minus that share,
// held within 0 to 100. With 30000000 idle over 10000000 on four CPUs, 75% is idle and 25 is
// returned.
TEST(TotalCpuUsage, FromIdleTimeAndProcessorCount) {
  struct Case {
    int64_t idle_diff, time_diff;
    int processors, want;
  } cases[] = {
      {30000000, 10000000, 4, 25},  // three of four CPUs idle
      {10000000, 10000000, 1, 0},    {0, 10000000, 2, 100}, {5000000, 10000000, 1, 50},
      {50000000, 10000000, 4, 0},  // idle beyond the interval: clamped
      {-10000000, 10000000, 1, 100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CpuUsageFromIdle(c.idle_diff, c.time_diff, c.processors), c.want)
        << c.idle_diff << "/" << c.time_diff;

  FakeSystemApi sys;
  sys.processors = 4;
  // The constructor takes the first readings, so the next call measures from here: 20000000 idle
  // of 4 * 10000000 is half.
  clsCPUUsage total(sys);
  sys.time_of_day += 10000000;
  sys.idle_time += 20000000;
  EXPECT_EQ(total.CurrentCPUUsage(), 50);
  sys.nt_query_fails = true;
  EXPECT_EQ(total.CurrentCPUUsage(), 0);
  sys.nt_query_fails = false;
  sys.time_of_day += 10000000;
  sys.idle_time += 40000000;
  EXPECT_EQ(total.CurrentCPUUsage(), 0);  // the failed call kept the previous readings
}

TEST(WindowCaption, OnlyAVisibleTitledUnownedTopLevelWindowCounts) {
  FakeWindowApi win;
  const uint32_t pid = 77;
  // Builds a window that counts as it stands, as the last one in the list shows. The others each
  // differ in the one property that rules them out.
  auto w = [&](uintptr_t h, const char* title, const char* cls) {
    FakeWindow f{h, title, cls};
    f.pid = pid;
    return f;
  };
  FakeWindow hidden = w(1, "Hidden", "X");
  hidden.visible = false;
  FakeWindow child = w(2, "Child", "X");
  child.parent = 1;
  FakeWindow owned = w(3, "Owned dialog", "#32770");
  owned.owner = 1;
  FakeWindow untitled = w(4, "", "X");
  FakeWindow bubble = w(5, "VBBubble tip", "X");
  FakeWindow progman = w(6, "Program Manager", "Progman");
  progman.style = 0x10000000;
  FakeWindow other = w(7, "Other program", "X");
  other.pid = 78;
  FakeWindow main = w(8, "  Main Window  ", "X");
  // The first window that qualifies wins. Progman stands before the main window, so its caption is
  // returned once its style lets it count.
  win.windows = {hidden, child, owned, untitled, bubble, progman, other, main};
  EXPECT_EQ(GetWindowCaption(win, pid), "Main Window");
  EXPECT_EQ(GetWindowCaption(win, 0), "");
  // The program manager counts when it has overlapped-window bits.
  win.windows[5].style = 0x10CF0000;
  EXPECT_EQ(GetWindowCaption(win, pid), "Program Manager");
  win.windows = {hidden, child, owned, untitled};
  EXPECT_EQ(GetWindowCaption(win, pid), "");
}

}  // namespace
}  // namespace morv::process
