#include "process/process_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fake_process_api.h"
#include "process/metrics.h"
#include "process/process_names.h"
#include "process_info_writer.h"

namespace morv::process {
namespace {

using morv::testing::BuildProcessInformation;
using morv::testing::FakeProcess;
using morv::testing::FakeProcessApi;
using morv::testing::FakeProcessNames;
using morv::testing::kProcessInfoDefaultBase;
using morv::testing::FakeSystemApi;
using morv::testing::ProcessInfoEntry;

void SetNext(std::vector<unsigned char>& b, size_t record, uint32_t next) {
  std::memcpy(b.data() + record, &next, sizeof next);
}

// Parses a copy of exactly `size` bytes on the heap, so that AddressSanitizer
// catches any read past the end.
bool Parse(const std::vector<unsigned char>& b, size_t size, ProcessInfoLayout layout,
           std::vector<ProcessRecord>* out) {
  std::vector<unsigned char> exact(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size));
  return ParseProcessInformation(exact.data(), exact.size(), layout, out);
}

// The same walk for both record layouts: the 32-bit one that a 32-bit
// build receives (on WOW64 too), and the 64-bit one with its pointer-sized
// ids and memory figures further on.
class ParseBothLayouts : public ::testing::TestWithParam<ProcessInfoLayout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, ParseBothLayouts,
                         ::testing::Values(ProcessInfoLayout::k32, ProcessInfoLayout::k64),
                         [](const auto& info) {
                           return info.param == ProcessInfoLayout::k64 ? "Bits64" : "Bits32";
                         });

TEST_P(ParseBothLayouts, ReadsEveryRecordAndNothingOutsideTheBuffer) {
  const ProcessInfoLayout layout = GetParam();
  const bool wide = layout == ProcessInfoLayout::k64;
  EXPECT_EQ(ProcessInfoFixedBytes(layout), wide ? 0x100u : 0xB8u);
  const std::vector<ProcessInfoEntry> entries = {
      {0, 0, 1000, 0, 24576, 4, ""},  // idle: no name, no creation time
      {4, 131000000000000000ull, 5000, 0, 300000, 60, "System"},
      {268, 132000000000000268ull, 123456789, 987654321, 4294967295u, 3, "a.exe"},
      // A working set past 4 GB only a 64-bit caller is told of.
      {4294967292u, 132000000000000300ull, 7, 8, wide ? 6ull << 30 : 8192, 2, "big.exe"},
      {1024, 132000000000001024ull, 1, 2, 4096, 0, "last-record-without-threads.exe"},
  };
  std::vector<size_t> at;
  const std::vector<unsigned char> good = BuildProcessInformation(entries, &at, layout);
  std::vector<ProcessRecord> recs;
  ASSERT_TRUE(Parse(good, good.size(), layout, &recs));
  ASSERT_EQ(recs.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(recs[i].pid, entries[i].pid);
    EXPECT_EQ(recs[i].creation, entries[i].creation);
    EXPECT_EQ(recs[i].kernel, entries[i].kernel);
    EXPECT_EQ(recs[i].user, entries[i].user);
    EXPECT_EQ(recs[i].working_set, entries[i].working_set);
  }

  // A last record whose fixed part ends exactly at the buffer's end.
  const size_t fixed = ProcessInfoFixedBytes(layout);
  const size_t last_end = at.back() + fixed;
  ASSERT_TRUE(Parse(good, last_end, layout, &recs));
  EXPECT_EQ(recs.size(), entries.size());

  struct Case {
    const char* what;
    size_t record;  // whose NextEntryOffset is spoilt (SIZE_MAX: none)
    uint32_t next;
    size_t size;  // bytes handed to the parser
  } cases[] = {
      {"empty buffer", SIZE_MAX, 0, 0},
      {"shorter than one record", SIZE_MAX, 0, fixed - 1},
      {"cut inside the last record", SIZE_MAX, 0, last_end - 1},
      {"cut before the last record", SIZE_MAX, 0, at.back()},
      {"offset past the end", at[2], static_cast<uint32_t>(good.size()), good.size()},
      {"offset to the last byte", at[2], static_cast<uint32_t>(good.size() - at[2] - 1),
       good.size()},
      {"huge offset", at[1], 0xFFFFFFF0u, good.size()},
      {"offset back into its own record", at[1], 4, good.size()},
      {"offset 1 (a loop on itself)", at[0], 1, good.size()},
      {"offset inside the other layout's record", at[0], static_cast<uint32_t>(fixed - 8),
       good.size()},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> b = good;
    if (c.record != SIZE_MAX) SetNext(b, c.record, c.next);
    recs.assign(3, ProcessRecord{});
    EXPECT_FALSE(Parse(b, c.size, layout, &recs)) << c.what;
    EXPECT_TRUE(recs.empty()) << c.what;
  }
  EXPECT_FALSE(ParseProcessInformation(nullptr, 100, layout, &recs));
}

// Read with the other layout's offsets, a buffer gives other ids: the
// snapshot must take the form its own build receives.
TEST(ParseProcessInformation, EachBuildReadsItsOwnLayout) {
  const std::vector<ProcessInfoEntry> entries = {{4, 1, 2, 3, 4096, 1, "System"},
                                                 {268, 5, 6, 7, 8192, 1, "a.exe"}};
  for (const auto layout : {ProcessInfoLayout::k32, ProcessInfoLayout::k64}) {
    const auto other =
        layout == ProcessInfoLayout::k64 ? ProcessInfoLayout::k32 : ProcessInfoLayout::k64;
    const std::vector<unsigned char> b = BuildProcessInformation(entries, nullptr, layout);
    std::vector<ProcessRecord> recs;
    if (ParseProcessInformation(b.data(), b.size(), other, &recs)) {
      ASSERT_EQ(recs.size(), 2u);
      EXPECT_NE(recs[1].pid, 268u);
    }
  }
  EXPECT_EQ(kNativeProcessInfoLayout,
            sizeof(void*) == 8 ? ProcessInfoLayout::k64 : ProcessInfoLayout::k32);
}

// The names' characters are found where each UNICODE_STRING points, taken
// as an address in the buffer as it lay when the system filled it; a name
// that points elsewhere, or runs past the end, is not read.
TEST_P(ParseBothLayouts, ReadsImageNamesWhereTheirPointersSayAndOnlyInsideTheBuffer) {
  const ProcessInfoLayout layout = GetParam();
  const bool wide = layout == ProcessInfoLayout::k64;
  const std::vector<ProcessInfoEntry> entries = {
      {0, 0, 1, 0, 4096, 1, ""},
      {4, 1, 2, 3, 4096, 2, "System"},
      {268, 5, 6, 7, 8192, 0, "a b.exe"},
      {300, 8, 9, 10, 8192, 1, "last.exe"},
  };
  std::vector<size_t> at;
  const std::vector<unsigned char> good =
      BuildProcessInformation(entries, &at, layout, kProcessInfoDefaultBase);
  auto parse = [&](const std::vector<unsigned char>& b, size_t size, uint64_t base,
                   std::vector<ImageName>* out) {
    std::vector<unsigned char> exact(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size));
    return ParseProcessImageNames(exact.data(), exact.size(), layout, base, out);
  };
  std::vector<ImageName> names;
  ASSERT_TRUE(parse(good, good.size(), kProcessInfoDefaultBase, &names));
  ASSERT_EQ(names.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(names[i].pid, entries[i].pid);
    EXPECT_EQ(names[i].name, std::u16string(entries[i].image.begin(), entries[i].image.end()));
  }

  const size_t pointer = wide ? 0x40 : 0x3C;
  auto put_pointer = [&](std::vector<unsigned char>& b, size_t record, uint64_t v) {
    std::memcpy(b.data() + record + pointer, &v, wide ? 8 : 4);
  };
  struct Case {
    const char* what;
    uint64_t base;       // where the buffer is said to lie
    uint64_t pointer;    // record 1's name pointer (0: as built)
    uint16_t length;     // record 1's name length in bytes (0: as built)
  } cases[] = {
      {"buffer said to lie elsewhere", kProcessInfoDefaultBase + 0x100000, 0, 0},
      {"pointer before the buffer", kProcessInfoDefaultBase, kProcessInfoDefaultBase - 2, 0},
      {"pointer past the end", kProcessInfoDefaultBase, kProcessInfoDefaultBase + good.size(), 0},
      {"name running past the end", kProcessInfoDefaultBase, kProcessInfoDefaultBase + good.size() - 4,
       0},
      {"length past the end", kProcessInfoDefaultBase, 0, 0xFFFE},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> b = good;
    if (c.pointer != 0) put_pointer(b, at[1], c.pointer);
    if (c.length != 0) std::memcpy(b.data() + at[1] + 0x38, &c.length, 2);
    ASSERT_TRUE(parse(b, b.size(), c.base, &names)) << c.what;
    ASSERT_EQ(names.size(), entries.size()) << c.what;
    EXPECT_EQ(names[1].pid, 4u) << c.what;
    EXPECT_TRUE(names[1].name.empty()) << c.what;
  }
  // A name of an odd byte count keeps its whole characters.
  std::vector<unsigned char> odd = good;
  const uint16_t five = 5;
  std::memcpy(odd.data() + at[2] + 0x38, &five, 2);
  ASSERT_TRUE(parse(odd, odd.size(), kProcessInfoDefaultBase, &names));
  EXPECT_EQ(names[2].name, u"a ");
  // A broken chain gives no names, as it gives no records.
  std::vector<unsigned char> broken = good;
  SetNext(broken, at[1], 0xFFFFFFF0u);
  names.assign(2, ImageName{});
  EXPECT_FALSE(parse(broken, broken.size(), kProcessInfoDefaultBase, &names));
  EXPECT_TRUE(names.empty());
}

class SnapshotTest : public ::testing::Test {
 protected:
  SnapshotTest() {
    api.Add(0, "").creation = 0;
    api.Add(4, "System");
    sys.machine = &api;
    pa.ReadSystemFacts();
  }
  void TearDown() override { EXPECT_EQ(api.OpenHandles(), 0) << "a handle leaked"; }
  FakeProcessApi api;
  FakeSystemApi sys;
  ProcessAccess pa{api, Variant::kMain};
  ProcessSnapshot snapshot{sys};
};

TEST_F(SnapshotTest, KeepsAndGrowsItsBufferAndGivesUpOnABrokenAnswer) {
  // Enough processes that the first buffer is too small.
  for (Pid pid = 100; pid < 100 + 4 * 400; pid += 4) api.Add(pid, "C:\\Some Folder\\prog.exe");
  ASSERT_TRUE(snapshot.Take());
  ASSERT_EQ(sys.process_info_sizes.size(), 2u);
  EXPECT_GT(sys.process_info_sizes[1], sys.process_info_sizes[0]);
  EXPECT_EQ(snapshot.Records().size(), 402u);
  EXPECT_EQ(snapshot.Sequence(), 1u);
  // The next tick: one call into the kept buffer.
  sys.process_info_sizes.clear();
  ASSERT_TRUE(snapshot.Take());
  EXPECT_EQ(sys.process_info_sizes.size(), 1u);
  EXPECT_EQ(snapshot.Sequence(), 2u);

  // A call that keeps asking for more (and never says how much) is given
  // up after a bounded number of calls; so is any other failure.
  for (int32_t status : {kStatusInfoLengthMismatch, kStatusBufferTooSmall, kNtStatusMissing,
                         static_cast<int32_t>(0xC0000005u)}) {
    sys.process_info_status = status;
    sys.process_info_calls = 0;
    EXPECT_FALSE(snapshot.Take()) << status;
    EXPECT_FALSE(snapshot.Valid());
    EXPECT_TRUE(snapshot.Records().empty());
    EXPECT_GE(sys.process_info_calls, 1);
    EXPECT_LE(sys.process_info_calls, 8);
    EXPECT_LE(snapshot.BufferBytes(), 32u << 20);
  }
  EXPECT_EQ(snapshot.Sequence(), 2u) << "failures are not new snapshots";
}

TEST_F(SnapshotTest, MainTickTakesItsIdsFromTheSnapshotOrFallsBackToEnumeration) {
  for (Pid pid : {300u, 120u, 88u, 1000u}) api.Add(pid, "C:\\a.exe");
  ProcessAccess plain(api, Variant::kMain);
  plain.EnumProcessIds();

  pa.AttachSnapshot(&snapshot);
  struct Case {
    int32_t status;
    int snapshot_calls, enum_calls;
  } cases[] = {{0, 1, 0}, {kNtStatusMissing, 1, 2}, {0, 1, 0}};  // enumeration: 16, 32 bytes
  for (const auto& c : cases) {
    sys.process_info_status = c.status;
    sys.process_info_calls = 0;
    api.calls = {};
    pa.RefreshProcessIds();
    EXPECT_EQ(sys.process_info_calls, c.snapshot_calls);
    EXPECT_EQ(api.calls.enum_processes, c.enum_calls);
    EXPECT_EQ(api.calls.open_process, 0);
    ASSERT_EQ(pa.Table().Count(), plain.Table().Count());
    for (int i = 1; i <= plain.Table().Count(); ++i)
      EXPECT_EQ(pa.Table().At(i), plain.Table().At(i)) << "position " << i;
  }
}

TEST_F(SnapshotTest, ReadersUseTheSnapshotAndOpenOnlyWithoutIt) {
  FakeProcess& a = api.Add(8, "C:\\a.exe");
  a.creation = 125911584000000000ull;  // 2000-01-01 00:00 UTC
  a.working_set = 1048575;
  // One we may not open: the snapshot still lists it, as on Windows.
  FakeProcess& denied = api.Add(12, "C:\\b.exe");
  denied.denied_access = 0xFFFFFFFF;
  denied.working_set = 8192;
  sys.tz = {1, -60, 0, 0};
  pa.AttachSnapshot(&snapshot);

  struct Case {
    bool snapshot_ok;
    const char* denied_memory;
    bool denied_start_known;
    bool opens;
  } cases[] = {{true, "8", true, false}, {false, "", false, true}};
  for (const auto& c : cases) {
    sys.process_info_status = c.snapshot_ok ? 0 : kNtStatusMissing;
    snapshot.Take();
    api.calls = {};
    EXPECT_EQ(GetProcessMemoryKB(pa, 8), "1023");
    EXPECT_NEAR(GetProcessStartTime(pa, sys, 8), 36526.0 + 60 / 1440.0, 1e-9);
    EXPECT_EQ(GetProcessMemoryKB(pa, 12), c.denied_memory);
    EXPECT_EQ(GetProcessStartTime(pa, sys, 12) != 0, c.denied_start_known);
    EXPECT_EQ(GetProcessMemoryKB(pa, 99), "");  // gone
    EXPECT_EQ(GetProcessStartTime(pa, sys, 99), 0.0);
    EXPECT_EQ(GetProcessStartTime(pa, sys, 0), 0.0);  // the idle process
    EXPECT_EQ(api.calls.open_process > 0, c.opens) << c.snapshot_ok;
  }
}

TEST_F(SnapshotTest, CpuSamplerReadsTheSnapshotAndRestartsOnAReusedId) {
  api.processors = 4;
  pa.ReadSystemFacts();
  api.Add(8, "C:\\spin.exe").user = 70000000;
  pa.AttachSnapshot(&snapshot);
  clsProcessCpuUsage u(pa, sys);
  auto tick = [&](uint64_t busy) {  // half a second passes, then the engine tick
    if (api.Has(8)) api.At(8).user += busy;
    sys.counter += sys.frequency / 2;
    snapshot.Take();
  };
  snapshot.Take();
  u.SetPID(8);
  api.calls = {};
  tick(5000000);  // one full CPU of four
  EXPECT_NEAR(u.GetCpuUsage(), 25.0, 1e-9);
  tick(0);
  EXPECT_NEAR(u.GetCpuUsage(), 0.0, 1e-9);
  EXPECT_EQ(api.calls.open_process, 0);

  // The process ends and a new one gets its id, with a large total of its
  // own: that total is not usage.
  api.Remove(8);
  api.Add(8, "C:\\other.exe").user = 900000000;
  api.At(8).creation += 1;
  tick(0);
  EXPECT_EQ(u.GetCpuUsage(), 0.0);
  tick(2500000);
  EXPECT_NEAR(u.GetCpuUsage(), 12.5, 1e-9);

  // The snapshot call starts failing: the sampler goes back to opening the
  // process (one restart), and back again when the snapshot returns.
  sys.process_info_status = kNtStatusMissing;
  tick(2500000);
  EXPECT_EQ(u.GetCpuUsage(), 0.0);
  tick(2500000);
  EXPECT_NEAR(u.GetCpuUsage(), 12.5, 1e-9);
  EXPECT_GT(api.calls.open_process, 0);
  sys.process_info_status = 0;
  tick(0);
  EXPECT_EQ(u.GetCpuUsage(), 0.0);
  tick(5000000);
  EXPECT_NEAR(u.GetCpuUsage(), 25.0, 1e-9);
}

TEST_F(SnapshotTest, CpuSamplerRetakesAStaleSnapshotItHasAlreadyRead) {
  api.processors = 2;
  pa.ReadSystemFacts();
  api.Add(8, "C:\\spin.exe");
  pa.AttachSnapshot(&snapshot);
  snapshot.Take();
  clsProcessCpuUsage u(pa, sys);
  u.SetPID(8);
  // Read again within the same tick: no new figures, no new call.
  sys.process_info_calls = 0;
  sys.counter += sys.frequency / 100;  // 10 ms
  EXPECT_EQ(u.GetCpuUsage(), 0.0);
  EXPECT_EQ(sys.process_info_calls, 0);
  // No engine tick for 600 ms (a graph window's timer): it looks itself.
  api.At(8).user += 6000000;
  sys.counter += sys.frequency * 6 / 10;
  EXPECT_NEAR(u.GetCpuUsage(), 6000000.0 / 2 / (0.61 * 1e7) * 100, 1e-6);
  EXPECT_EQ(sys.process_info_calls, 1);
  EXPECT_EQ(api.calls.open_process, 0);
}

// The start's first rows take their names from the engine's snapshot: no
// second look at the system; the idle process is named as Toolhelp names it,
// and without a valid snapshot the Toolhelp walk answers.
TEST_F(SnapshotTest, ListedNamesComeFromTheSnapshotAndFromToolhelpWithoutOne) {
  api.Add(268, "C:\\Apps\\Edit Pad.exe");
  api.Add(300, "\\??\\C:\\Windows\\svc.exe");
  FakeProcessNames toolhelp(api);
  SnapshotProcessNames names(
      pa, toolhelp, [](std::u16string_view w) { return std::string(w.begin(), w.end()); });

  // Nothing attached, then a snapshot not taken yet: the fallback.
  EXPECT_EQ(names.ListNames().size(), 4u);
  pa.AttachSnapshot(&snapshot);
  EXPECT_EQ(names.ListNames().size(), 4u);
  EXPECT_EQ(toolhelp.lists, 2);

  ASSERT_TRUE(snapshot.Take());
  const std::vector<ListedName> listed = names.ListNames();
  EXPECT_EQ(toolhelp.lists, 2);
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].pid, 0u);
  EXPECT_EQ(listed[0].exe, "[System Process]");
  EXPECT_EQ(listed[1].exe, "System");
  EXPECT_EQ(listed[2].pid, 268u);
  EXPECT_EQ(listed[2].exe, "Edit Pad.exe");
  EXPECT_EQ(listed[3].exe, "svc.exe");
  EXPECT_EQ(api.calls.open_process, 0);

  // A failed Take leaves no valid snapshot: the fallback again.
  sys.process_info_status = kNtStatusMissing;
  EXPECT_FALSE(snapshot.Take());
  EXPECT_EQ(names.ListNames().size(), 4u);
  EXPECT_EQ(toolhelp.lists, 3);
}

}  // namespace
}  // namespace morv::process
