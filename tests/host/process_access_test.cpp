#include "process/process_access.h"

#include <gtest/gtest.h>

#include "fake_process_api.h"

namespace morv::process {
namespace {

using morv::testing::FakeProcessApi;

class ProcessAccessTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(api.OpenHandles(), 0) << "a handle leaked"; }
  ProcessAccess Make(Variant v = Variant::kMain) {
    ProcessAccess pa(api, v);
    pa.ReadSystemFacts();
    return pa;
  }
  FakeProcessApi api;
};

TEST_F(ProcessAccessTest, EnumerationGrowsItsBufferUntilNotFilled) {
  struct Case {
    int processes;
    std::vector<uint32_t> sizes;
  } cases[] = {
      {0, {16}}, {3, {16}}, {4, {16, 32}}, {10, {16, 32, 64}}, {16, {16, 32, 64, 128}},
  };
  for (const auto& c : cases) {
    FakeProcessApi fake;
    for (int i = 0; i < c.processes; ++i) fake.Add(100 + 4 * i, "C:\\a.exe");
    ProcessAccess pa(fake, Variant::kMain);
    pa.EnumProcessIds();
    EXPECT_EQ(fake.enum_buffer_sizes, c.sizes) << c.processes;
    ASSERT_EQ(pa.Table().Count(), c.processes);
    for (int i = 1; i <= c.processes; ++i) EXPECT_EQ(pa.Table().At(i), 100u + 4 * (i - 1));
    // The next enumeration starts at the size that fitted: one call.
    fake.enum_buffer_sizes.clear();
    pa.EnumProcessIds();
    EXPECT_EQ(fake.enum_buffer_sizes, std::vector<uint32_t>{c.sizes.back()}) << c.processes;
    EXPECT_EQ(pa.Table().Count(), c.processes);
  }
}

TEST_F(ProcessAccessTest, EnumerationKeepsItsBufferAsTheSetGrowsAndShrinks) {
  // 7 ids fit in 32 bytes. Each step: ids added (or removed), then the
  // buffer sizes of the calls that one enumeration makes.
  struct Step {
    int add;
    std::vector<uint32_t> sizes;
  } steps[] = {
      {7, {16, 32}},  {0, {32}},   // stable: one call
      {1, {32, 64}},               // one id past the buffer: doubles once
      {0, {64}},      {-6, {64}},  // a set that shrank still fits: the buffer stays
      {12, {64}},                  // 14 ids
      {3, {64, 128}},              // 17 ids
  };
  ProcessAccess pa = Make();
  std::vector<Pid> live;
  Pid next = 100;
  for (const auto& step : steps) {
    for (int i = 0; i < step.add; ++i) {
      api.Add(next, "C:\\a.exe");
      live.push_back(next);
      next += 4;
    }
    for (int i = 0; i < -step.add; ++i) {
      api.Remove(live.front());
      live.erase(live.begin());
    }
    api.enum_buffer_sizes.clear();
    pa.EnumProcessIds();
    EXPECT_EQ(api.enum_buffer_sizes, step.sizes) << live.size() << " ids";
    ASSERT_EQ(pa.Table().Count(), static_cast<int>(live.size()));
    for (size_t i = 0; i < live.size(); ++i)
      EXPECT_EQ(pa.Table().At(static_cast<int>(i) + 1), live[i]);
  }
}

TEST_F(ProcessAccessTest, EnumerationFailureGivesAnEmptyTable) {
  for (int i = 0; i < 8; ++i) api.Add(8 + i, "C:\\a.exe");
  ProcessAccess pa = Make();
  pa.EnumProcessIds();
  ASSERT_EQ(pa.Table().Count(), 8);
  api.enum_fails = true;
  pa.EnumProcessIds();
  EXPECT_EQ(pa.Table().Count(), 0);
  EXPECT_EQ(api.calls.enum_processes, 3 + 1);  // 16, 32, 64 bytes; then one failed call
  // The next good call starts from the size that fitted before.
  api.enum_fails = false;
  api.enum_buffer_sizes.clear();
  pa.EnumProcessIds();
  EXPECT_EQ(api.enum_buffer_sizes, std::vector<uint32_t>{64});
  EXPECT_EQ(pa.Table().Count(), 8);
}

TEST_F(ProcessAccessTest, PathFixUpsAndLongForm) {
  struct Case {
    const char* raw;
    const char* long_form;  // what the file system answers; nullptr = unchanged
    const char* want;
  } cases[] = {
      {"\\??\\C:\\Program Files\\x\\a.exe", nullptr, "C:\\Program Files\\x\\a.exe"},
      {"\\SystemRoot\\System32\\csrss.exe", nullptr, "C:\\WINDOWS\\System32\\csrss.exe"},
      {"C:\\PROGRA~1\\Long Name\\b.exe", "C:\\Program Files\\Long Name\\b.exe",
       "C:\\Program Files\\Long Name\\b.exe"},
      // Fix-ups are case-sensitive: these stay as they are.
      {"\\systemroot\\x.exe", nullptr, "\\systemroot\\x.exe"},
      {"\\??\\\\??\\C:\\d.exe", nullptr, "C:\\d.exe"},
  };
  Pid pid = 8;
  for (const auto& c : cases) {
    auto& p = api.Add(pid, c.raw);
    // The long-path look-up sees the fixed-up path.
    std::string fixed = FixUpImagePath(c.raw, "C:\\WINDOWS\\");
    if (c.long_form != nullptr) {
      p.image = fixed;
      api.long_names[fixed] = c.long_form;
    }
    ProcessAccess pa = Make();
    EXPECT_EQ(pa.GetProcessPath(pid), c.want) << c.raw;
    pid += 4;
  }
}

TEST_F(ProcessAccessTest, PathIsEmptyWhenUnreadableOrGone) {
  api.Add(8, "C:\\gone.exe");
  api.missing_paths.insert("C:\\gone.exe");
  api.Add(12, "C:\\denied.exe").denied_access = 0xFFFFFFFF;
  ProcessAccess pa = Make();
  EXPECT_EQ(pa.GetProcessPath(8), "");
  EXPECT_EQ(pa.GetProcessPath(12), "");
  EXPECT_EQ(pa.GetProcessPath(999), "");
}

TEST_F(ProcessAccessTest, SixtyFourBitAndElevatedProcessesReadThroughTheFallbacks) {
  // 64-bit process: the module read yields nothing, the image-name query works.
  api.Add(8, "C:\\windows\\system32\\explorer.exe").module_hidden = true;
  // Elevated process: 0x410 is refused, the limited query right is not.
  api.Add(12, "C:\\Admin\\tool.exe").denied_access = access::kQueryInformation | access::kVmRead;
  for (Variant v : {Variant::kMain, Variant::kCompanion}) {
    ProcessAccess pa = Make(v);
    EXPECT_EQ(pa.GetProcessPath(8), "C:\\windows\\system32\\explorer.exe");
    EXPECT_EQ(pa.GetProcessPath(12), "C:\\Admin\\tool.exe");
    api.At(12).affinity = 3;
    api.At(12).priority = 128;
    EXPECT_EQ(pa.GetAffinity(12), 3u);
    EXPECT_EQ(pa.GetPriority(12), 128u);
  }
  // Without the Vista-era query (XP) a 64-bit module read stays empty.
  api.has_query_full_name = false;
  EXPECT_EQ(Make().GetProcessPath(8), "");
}

TEST_F(ProcessAccessTest, VariantsDifferInModuleAndBufferSize) {
  const std::string long_path = "C:\\" + std::string(300, 'd') + "\\a.exe";
  api.Add(8, long_path);
  ProcessAccess main_pa = Make(Variant::kMain);
  // 260 characters: the name comes back cut, and the cut path is what the
  // long-path step sees.
  EXPECT_EQ(main_pa.GetProcessPath(8), long_path.substr(0, 259));
  ProcessAccess jr = Make(Variant::kCompanion);
  EXPECT_EQ(jr.GetProcessPath(8), long_path);
  // The companion reads the first module; a failed module listing falls
  // back to the image-name query rather than leaving the process unseen.
  api.At(8).module_hidden = true;
  EXPECT_EQ(jr.GetProcessPath(8), long_path);
}

TEST_F(ProcessAccessTest, SetAffinityOpensWithSetInformationAndCountsFailures) {
  api.processors = 8;
  api.Add(8, "C:\\a.exe");
  ProcessAccess pa = Make();
  struct Case {
    const char* text;
    uint32_t want_mask;
  } cases[] = {{"2", 4}, {"0123", 15}, {"7", 128}};
  for (const auto& c : cases) {
    api.opens.clear();
    pa.SetAffinity(8, c.text);
    EXPECT_EQ(api.At(8).affinity, c.want_mask) << c.text;
    ASSERT_EQ(api.opens.size(), 1u);
    EXPECT_EQ(api.opens[0].second, access::kSetInformation);
  }
  EXPECT_EQ(pa.errors().affinity, 0);
  EXPECT_EQ(api.calls.sleep, 3);
  pa.SetAffinity(8, "9");    // no such CPU: the OS refuses, we count
  pa.SetAffinity(999, "0");  // gone
  EXPECT_EQ(pa.errors().affinity, 2);
  EXPECT_EQ(api.At(8).affinity, 128u);
}

TEST_F(ProcessAccessTest, SetPriorityRules) {
  api.Add(8, "C:\\a.exe").priority = 32;
  ProcessAccess pa = Make();
  // Already right: no open for setting, no error, no sleep.
  pa.SetPriority(8, 32);
  EXPECT_EQ(api.calls.set_priority, 0);
  EXPECT_EQ(api.calls.sleep, 0);
  for (auto& o : api.opens) EXPECT_NE(o.second, access::kSetInformation);
  pa.SetPriority(8, 128);
  EXPECT_EQ(api.At(8).priority, 128u);
  EXPECT_EQ(api.calls.sleep, 1);
  // A refused SetPriorityClass counts and still sleeps.
  api.At(8).refuse_set_priority = true;
  pa.SetPriority(8, 64);
  EXPECT_EQ(pa.errors().priority, 1);
  EXPECT_EQ(api.calls.sleep, 2);
  // A refused open counts and does not sleep.
  api.At(8).denied_access = access::kSetInformation;
  pa.SetPriority(8, 64);
  EXPECT_EQ(pa.errors().priority, 2);
  EXPECT_EQ(api.calls.sleep, 2);
}

TEST_F(ProcessAccessTest, ProcessEndingAfterEnumerationIsLikeOneThatCannotBeOpened) {
  for (int i = 0; i < 5; ++i) api.Add(8 + 4 * i, "C:\\a.exe");
  api.At(16).vanish_after_enum = true;
  ProcessAccess pa = Make();
  pa.EnumProcessIds();
  ASSERT_EQ(pa.Table().Count(), 5);
  const Pid gone = pa.Table().At(3);
  EXPECT_EQ(gone, 16u);
  EXPECT_EQ(pa.GetProcessPath(gone), "");
  EXPECT_EQ(pa.GetAffinity(gone), 0u);
  EXPECT_EQ(pa.GetPriority(gone), 0u);
  pa.SetAffinity(gone, "0");
  pa.SetPriority(gone, 64);
  EXPECT_EQ(pa.errors().affinity, 1);
  EXPECT_EQ(pa.errors().priority, 1);
  EXPECT_FALSE(pa.KillProcess(gone));
}

TEST_F(ProcessAccessTest, TwentyCpuMachineHandlesEveryCpu) {
  api.processors = 20;
  api.Add(8, "C:\\a.exe").affinity = 0xFFFFF;
  ProcessAccess pa = Make();
  EXPECT_EQ(pa.MaxCpuIndex(), 19);
  EXPECT_EQ(pa.AffinityToString(pa.GetAffinity(8)), "0-19");
  EXPECT_EQ(pa.AllCpusText(), "0-19");
  pa.SetAffinity(8, "0-3,12-19");
  EXPECT_EQ(api.At(8).affinity, 0xFF00Fu);
  EXPECT_EQ(pa.AffinityToString(pa.GetAffinity(8)), "0-3,12-19");
  // CPUs the machine lacks are not shown.
  EXPECT_EQ(pa.AffinityToString(0xFFFFFFFF), "0-19");
}

// A 32-bit process sees and sets at most 32 CPUs: on larger machines it
// handles CPUs 0 to 31, and a rule for the others counts as CPUs missing.
TEST_F(ProcessAccessTest, MachinesOf48And64CpusAreHandledUpToCpu31In32Bits) {
  for (const uint32_t processors : {48u, 64u}) {
    FakeProcessApi fake;
    fake.mask_bits = 32;
    fake.processors = processors;
    fake.Add(8, "C:\\a.exe").affinity = 0x1;
    ProcessAccess pa(fake, Variant::kMain);
    pa.ReadSystemFacts();
    EXPECT_EQ(pa.MaxCpuIndex(), 31) << processors;
    EXPECT_EQ(pa.MachineCpus(), 0xFFFFFFFFu) << processors;
    EXPECT_EQ(pa.AllCpusText(), "0-31") << processors;
    pa.SetAffinity(8, "31-31");
    EXPECT_EQ(fake.At(8).affinity, 0x80000000u) << processors;
    EXPECT_EQ(pa.AffinityToString(pa.GetAffinity(8)), "31-31");
    pa.SetAffinity(8, "0-63");
    EXPECT_EQ(fake.At(8).affinity, 0xFFFFFFFFu) << processors;
    EXPECT_TRUE(pa.AffinityIs(pa.GetAffinity(8), pa.ResolveAffinity("0-47").apply));
    EXPECT_EQ(MissingCpusText(pa.ResolveAffinity("0-47").missing),
              "CPUs not available here: 32-47");
    // None of the rule's CPUs addressable: the process is left alone.
    const int sets = fake.calls.set_affinity;
    pa.SetAffinity(8, "32-47");
    EXPECT_EQ(fake.calls.set_affinity, sets) << processors;
    EXPECT_EQ(pa.errors().affinity, 1) << processors;
    EXPECT_EQ(fake.At(8).affinity, 0xFFFFFFFFu);
    // A mask no DWORD_PTR of this width holds is refused, never cut.
    pa.SetAffinity(8, AffinityMask{1} << 40);
    EXPECT_EQ(pa.errors().affinity, 2) << processors;
    EXPECT_EQ(fake.At(8).affinity, 0xFFFFFFFFu);
  }
}

// The 64-bit build addresses every CPU of one processor group: CPUs 32 to
// 63 are shown, set, read back and compared like the others.
TEST_F(ProcessAccessTest, MachinesOf33To64CpusAreHandledWholeIn64Bits) {
  for (const uint32_t processors : {33u, 48u, 64u}) {
    FakeProcessApi fake;
    fake.mask_bits = 64;
    fake.processors = processors;
    fake.Add(8, "C:\\a.exe").affinity = 0x1;
    ProcessAccess pa(fake, Variant::kMain);
    pa.ReadSystemFacts();
    const int top = static_cast<int>(processors) - 1;
    EXPECT_EQ(pa.MaxCpuIndex(), top) << processors;
    EXPECT_EQ(pa.MachineCpus(), CpusUpTo(top)) << processors;
    EXPECT_EQ(pa.AllCpusText(), "0-" + std::to_string(top)) << processors;
    pa.SetAffinity(8, "32-32");
    EXPECT_EQ(fake.At(8).affinity, AffinityMask{1} << 32) << processors;
    EXPECT_EQ(pa.AffinityToString(pa.GetAffinity(8)), "32-32");
    pa.SetAffinity(8, "0-3," + std::to_string(top) + "-" + std::to_string(top));
    EXPECT_EQ(fake.At(8).affinity, 0xF | AffinityMask{1} << top) << processors;
    pa.SetAffinity(8, "0-63");
    EXPECT_EQ(fake.At(8).affinity, CpusUpTo(top)) << processors;
    EXPECT_EQ(pa.AffinityToString(pa.GetAffinity(8)), "0-" + std::to_string(top));
    EXPECT_TRUE(pa.AffinityIs(pa.GetAffinity(8), pa.ResolveAffinity("0-63").apply));
    EXPECT_FALSE(pa.AffinityIs(pa.GetAffinity(8), pa.ResolveAffinity("0-31").apply));
    EXPECT_EQ(MissingCpusText(pa.ResolveAffinity("0-63").missing),
              top == 63 ? "" : "CPUs not available here: " + std::to_string(top + 1) + "-63");
    EXPECT_EQ(pa.errors().affinity, 0) << processors;
  }
}

TEST_F(ProcessAccessTest, MachineFactsComeFromTheSystemMaskOrTheProcessorCount) {
  api.processors = 15;
  api.system_mask = 0x7FFF;
  EXPECT_EQ(Make().MaxCpuIndex(), 14);
  api.system_mask = 0x0F0F;  // CPUs 4 to 7 offline
  ProcessAccess holes = Make();
  EXPECT_EQ(holes.MaxCpuIndex(), 11);
  EXPECT_EQ(holes.AllCpusText(), "0-3,8-11");
  EXPECT_EQ(holes.ResolveAffinity("0-7").apply, 0xFu);
  api.system_mask_fails = true;
  EXPECT_EQ(Make().MaxCpuIndex(), 14);
  EXPECT_EQ(Make().MachineCpus(), 0x7FFFu);
}

TEST_F(ProcessAccessTest, KillAndDebugPrivilege) {
  api.Add(8, "C:\\a.exe");
  api.Add(api.current_pid, "C:\\me.exe");
  ProcessAccess pa = Make();
  EXPECT_TRUE(pa.KillProcess(8));
  EXPECT_EQ(api.opens.back().second, 0x100001u);
  EXPECT_FALSE(api.Has(8));
  EXPECT_FALSE(pa.KillProcess(8));

  EXPECT_TRUE(pa.EnableDebugPrivilege(true));
  EXPECT_EQ(api.last_privilege_attributes, 2u);
  EXPECT_TRUE(pa.EnableDebugPrivilege(false));
  EXPECT_EQ(api.last_privilege_attributes, 0u);
  api.adjust_result = 2;  // only exactly 1 counts as success
  EXPECT_FALSE(pa.EnableDebugPrivilege(true));
  api.token_fails = true;
  EXPECT_FALSE(pa.EnableDebugPrivilege(true));
}

TEST_F(ProcessAccessTest, MainCountersSaturateAtSixteenBitsCompanionsDoNot) {
  ProcessAccess main_pa = Make(Variant::kMain);
  ProcessAccess jr = Make(Variant::kCompanion);
  main_pa.errors().affinity = 32766;
  jr.errors().affinity = 32766;
  for (int i = 0; i < 3; ++i) {
    main_pa.SetAffinity(999, "0");
    jr.SetAffinity(999, "0");
  }
  EXPECT_EQ(main_pa.errors().affinity, 32767);
  EXPECT_EQ(jr.errors().affinity, 32769);
}

TEST_F(ProcessAccessTest, WinDirGetsATrailingBackslash) {
  EXPECT_EQ(Make().WinDir(), "C:\\WINDOWS\\");
  api.windows_dir = "";
  EXPECT_EQ(Make().WinDir(), "");
}

}  // namespace
}  // namespace morv::process
