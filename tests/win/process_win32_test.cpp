// The process layer against the real OS under Wine, with fixture processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "fixture_process_win32.h"
#include "process/process_access.h"
#include "process/process_api_win32.h"

namespace morv::process {
namespace {

using morv::testing::FixtureExe;
using morv::testing::FixtureProcess;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, and a
// path byte above 0x7F is negative where char is signed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Runs both variants over one shared Win32ProcessApi. api_ has to stay declared before main_ and
// jr_, since members are built in declaration order and both take it in their initialisers.
class ProcessWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    main_.ReadSystemFacts();
    jr_.ReadSystemFacts();
  }
  // Refreshes the table of pa itself and then scans it. The table counts from 1, so the last entry
  // is At(Count()). The list stays in pa afterwards, and a test can go on reading it.
  bool Listed(ProcessAccess& pa, DWORD pid) {
    pa.EnumProcessIds();
    for (int i = 1; i <= pa.Table().Count(); ++i)
      if (pa.Table().At(i) == pid) return true;
    return false;
  }
  Win32ProcessApi api_;
  ProcessAccess main_{api_, Variant::kMain};
  ProcessAccess jr_{api_, Variant::kCompanion};
};

TEST_F(ProcessWin32Test, FindsTheFixtureAndReadsItsLongPathFromAShortStart) {
  const std::string dir = morv::testing::MakeTempFolder("Morvane Fixture Long Folder Name");
  const std::string long_exe = dir + "Fixture Long Name.exe";
  ASSERT_TRUE(::CopyFileA(FixtureExe().c_str(), long_exe.c_str(), FALSE));
  const std::string short_exe = morv::testing::ShortPathOf(long_exe);
  ASSERT_FALSE(short_exe.empty());
  // Compared without case, so a short name that differs only in capitals stops the test here. With
  // equal names the path checks below would pass without any conversion to the long form.
  ASSERT_NE(Lower(short_exe), Lower(long_exe)) << "no 8.3 name to start from";
  // The expected path goes through GetLongPath too, so a short component in the temp folder's own
  // path is expanded on both sides of the comparison.
  const std::string want = main_.GetLongPath(long_exe);
  ASSERT_FALSE(want.empty());

  FixtureProcess p(short_exe, "");
  ASSERT_TRUE(p.Started());
  EXPECT_TRUE(Listed(main_, p.Pid()));
  EXPECT_EQ(main_.GetProcessPath(p.Pid()), want);
  EXPECT_EQ(jr_.GetProcessPath(p.Pid()), want);
  // Reads the table that Listed filled just above; the fixture may not sit in either of the first
  // two entries.
  EXPECT_EQ(main_.Table().At(1) != p.Pid() && main_.Table().At(2) != p.Pid(), true);
}

TEST_F(ProcessWin32Test, ChangesAffinityAndPriorityAndEndsTheProcess) {
  FixtureProcess p(FixtureExe(), "");
  ASSERT_TRUE(p.Started());
  // The mask is 0 when it cannot be read, as the unknown id further down shows, so a nonzero value
  // proves the process was reached.
  const uint32_t all = main_.GetAffinity(p.Pid());
  ASSERT_NE(all, 0u);

  main_.errors().Reset();
  // The text names CPUs by index and the mask has one bit for each: "0" gives 1 << 0 = 1, and "01"
  // below gives 1 + 2 = 3, which needs a second CPU.
  main_.SetAffinity(p.Pid(), "0");
  EXPECT_EQ(main_.GetAffinity(p.Pid()), 1u);
  EXPECT_EQ(main_.AffinityToString(main_.GetAffinity(p.Pid())), "0");
  if (main_.MaxCpuIndex() >= 1) {
    main_.SetAffinity(p.Pid(), "01");
    EXPECT_EQ(main_.GetAffinity(p.Pid()), 3u);
  }
  for (const auto& name : {"Below", "High", "Low", "Normal", "Above"}) {
    main_.SetPriority(p.Pid(), NameToPriority(name));
    EXPECT_EQ(PriorityToName(main_.GetPriority(p.Pid())), name);
  }
  // Both counters were reset before the first write, so zero here covers every affinity and
  // priority change so far. The check has to come before the deliberate failure below.
  EXPECT_EQ(main_.errors().affinity, 0);
  EXPECT_EQ(main_.errors().priority, 0);

  // A CPU the machine lacks: the process is left alone and a failure counted.
  if (main_.MaxCpuIndex() < 7) {
    main_.SetAffinity(p.Pid(), "7");
    EXPECT_EQ(main_.errors().affinity, 1);
  }

  EXPECT_TRUE(main_.KillProcess(p.Pid()));
  // Ending a process is asynchronous in Windows, so success from KillProcess is followed by a wait
  // of up to five seconds for the real exit.
  EXPECT_TRUE(p.WaitForExit(5000));
  p.CloseHandle();
  // An id that names no process: reads are empty, writes are counted.
  const Pid none = 0xFFFFFFF0u;
  EXPECT_EQ(main_.GetProcessPath(none), "");
  EXPECT_EQ(main_.GetAffinity(none), 0u);
  // The CPU 7 step may have left the affinity counter at 1, depending on the machine. Clearing it
  // makes the exact counts below hold everywhere.
  main_.errors().Reset();
  main_.SetPriority(none, NameToPriority("High"));
  main_.SetAffinity(none, "0");
  EXPECT_EQ(main_.errors().priority, 1);
  EXPECT_EQ(main_.errors().affinity, 1);
  EXPECT_FALSE(main_.KillProcess(none));
}

// Wine's own services are 64-bit. The 32-bit build cannot read their
// module names and gets their paths through QueryFullProcessImageName; the
// 64-bit build reads every process's image path directly.
TEST_F(ProcessWin32Test, SixtyFourBitServicesAreReadDirectlyOnlyByTheSixtyFourBitBuild) {
  main_.EnumProcessIds();
  int through_fallback = 0, direct = 0;
  std::string seen, seen_direct;
  for (int i = 1; i <= main_.Table().Count(); ++i) {
    const Pid pid = main_.Table().At(i);
    const OsHandle h = api_.OpenProcess(0x410, pid);
    if (h == 0) continue;
    // Asks for the module name on a handle of its own, apart from GetProcessPath. If this comes
    // back empty while the path below does not, the path was found another way and counts as a
    // fallback.
    const std::string module = api_.ModuleFileName(h, 0, 260);
    api_.CloseHandle(h);
    const std::string path = main_.GetProcessPath(pid);
    // Processes without a path, like those that could not be opened, enter neither count.
    if (path.empty()) continue;
    if (module.empty()) {
      ++through_fallback;
      seen += path + "\n";
    } else {
      ++direct;
      seen_direct += path + "\n";
    }
  }
  if (sizeof(void*) == 4) {
    EXPECT_GT(through_fallback, 0);
    EXPECT_NE(Lower(seen).find("\\system32\\"), std::string::npos) << seen;
  } else {
    EXPECT_EQ(through_fallback, 0) << seen;
    EXPECT_NE(Lower(seen_direct).find("\\system32\\"), std::string::npos) << seen_direct;
  }
}

TEST_F(ProcessWin32Test, DebugPrivilegeAndWindowsDirectory) {
  EXPECT_TRUE(main_.EnableDebugPrivilege(true));
  const std::string dir = main_.WinDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '\\');
  EXPECT_EQ(Lower(dir), "c:\\windows\\");
  // The machine's CPUs are those of the system affinity mask, up to 32.
  DWORD_PTR mine = 0, system = 0;
  ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &mine, &system));
  int highest = 0;
  // Finds the highest set bit: a mask of 0x0F gives 3. It stops at bit 31 even where DWORD_PTR has
  // 64 bits.
  for (int n = 0; n < 32; ++n)
    if (system >> n & 1) highest = n;
  EXPECT_EQ(main_.MaxCpuIndex(), highest);
  EXPECT_EQ(main_.MachineCpus(), static_cast<uint32_t>(system));
  EXPECT_EQ(jr_.MachineCpus(), static_cast<uint32_t>(system));
  EXPECT_EQ(AffinityTextToCpus(main_.AllCpusText()), system);
}

}  // namespace
}  // namespace morv::process
