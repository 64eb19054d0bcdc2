/*
 * Drives the two favorites engines, AutoSetEngine and CompanionEngine, against a fake machine and
 * checks which affinities and priorities they change, how many passes they make and what the host
 * is told. A test adds processes to the fake API, wraps it in a ProcessAccess for one variant,
 * reads the system facts and builds an engine on top. Passes are then run directly, through
 * SetFavs or Pass after the ids have been enumerated, or by ticks, through ProcTimer or Tick,
 * which need no enumeration beforehand. Engine and test share the same fake objects, so a test can
 * alter the machine between passes and read the effect at once. The last test compares both
 * engines with plain reference loops on random machines.
 */
#include "favorites/engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "fake_engine.h"
#include "fake_process_api.h"
#include "process/process_snapshot.h"
#include "reference_engine.h"

namespace morv::favorites {
namespace {

using morv::testing::FakeEngineHost;
using morv::testing::FakeProcessApi;
using process::Pid;
using process::ProcessAccess;
using process::Variant;

// No time passes in these tests: this timer records stops and starts, and the ticks come from the
// tests calling ProcTimer themselves.
struct FakeTimer : EngineTimer {
  bool running = true;
  int starts = 0;
  void StopTimer0() override { running = false; }
  void StartTimer0(uint32_t ms) override {
    running = true;
    ++starts;
    // One tick stands for half a second, which is what turns an interval of 10 seconds into 20
    // ticks in the enforce tests. A start with another period fails whichever test caused it.
    EXPECT_EQ(ms, 500u);
  }
};

// The records of profile lines.
std::vector<Favorite> Favorites(const std::vector<std::string>& lines) {
  std::vector<Favorite> favorites;
  // The result is dereferenced unchecked, so a line given here must parse: name, affinity,
  // priority and path, each followed by a tab.
  for (const auto& line : lines) favorites.push_back(*ParseFavoriteLine(line));
  return favorites;
}

class EngineTest : public ::testing::Test {
 protected:
  // The two system ids fill the first two places of the table, which PidChecksum leaves out, so
  // the processes a test adds begin at position 3. Four processors make 0xF the full mask, the
  // value the tests expect on a process that was left alone.
  EngineTest() {
    api.processors = 4;
    api.Add(0, "");                                 // idle, position 1
    api.Add(4, "C:\\WINDOWS\\System32\\smss.exe");  // system, position 2
  }
  // The processor count is read here, so a test that changes api.processors has to do it before
  // this call. Processes may be added later, as long as the ids are enumerated after that.
  ProcessAccess Pa(Variant v) {
    ProcessAccess pa(api, v);
    pa.ReadSystemFacts();
    return pa;
  }
  // Engines built in the test bodies go on using these four objects, so changing the machine, the
  // host or the held pointer between two passes affects the next one.
  FakeProcessApi api;
  FakeEngineHost host;
  FakeTimer timer;
  PointerHeld held;
};

TEST_F(EngineTest, MatchesTheFullPathIgnoringCaseAndSurroundingSpaces) {
  api.Add(100, "C:\\Tools\\app.exe");
  api.Add(104, "D:\\Other\\app.exe");  // same name, other folder
  api.Add(108, "C:\\Tools\\app.exe");  // a second copy
  api.Add(112, "C:\\Tools\\tool.exe").priority = 32;
  // The digits of 01 are CPU numbers, giving the mask 1 + 2 = 3, and High is priority value 128.
  // The path differs in case and has spaces and a tab around it, yet must match both copies, 100
  // and 108.
  auto favs = Favorites({"App.exe\t01\tHigh\t  c:\\TOOLS\\App.EXE \t",
                         "Tool.exe\t0\tDefault\tC:\\Tools\\tool.exe\t"});
  ProcessAccess pa = Pa(Variant::kMain);
  AutoSetEngine e(pa, favs, host, timer, held);
  e.AutoSetOn = true;
  pa.EnumProcessIds();
  EXPECT_TRUE(e.SetFavs());
  EXPECT_EQ(api.At(100).affinity, 3u);
  EXPECT_EQ(api.At(100).priority, 128u);
  EXPECT_EQ(api.At(108).affinity, 3u);
  EXPECT_EQ(api.At(108).priority, 128u);
  EXPECT_EQ(api.At(104).affinity, 0xFu) << "another folder's app.exe is not the favorite";
  EXPECT_EQ(api.At(112).affinity, 1u);
  EXPECT_EQ(api.At(112).priority, 32u) << "Default leaves the priority alone";
  // Three processes were changed, but the list is rebuilt once for the whole pass.
  EXPECT_EQ(host.rebuilds, 1);
  EXPECT_TRUE(timer.running);
  EXPECT_TRUE(host.balloons.empty());
  // Nothing left to change: a second pass changes nothing and sets nothing.
  const size_t changes = api.changes.size();
  EXPECT_FALSE(e.SetFavs());
  EXPECT_EQ(api.changes.size(), changes);
}

// The bytes are Windows-1252, where upper and lower case are not a fixed distance apart: 0xC9 and
// 0xE9 differ by 0x20, 0x8A and 0x9A by 0x10, 0x9F and 0xFF by 0x60. An ASCII-style case fold
// would miss the last two pairs.
TEST_F(EngineTest, MatchesPathsWhoseCaseDiffersBeyondAscii) {
  // A hex escape runs on until the first character that is not a hex digit. It ends properly here
  // because k follows; a letter from a to f in that place would be swallowed into the number.
  api.Add(100, "C:\\Programs\\\x8Akoda\\\x8Akoda.exe");  // Škoda
  api.Add(104, "C:\\\x9F\\\xC9t\xE9.exe");               // Ÿ\Été.exe
  auto favs = Favorites({"x\t0\tDefault\tc:\\programs\\\x9Akoda\\\x9Akoda.exe\t",
                         "y\t1\tDefault\tC:\\\xFF\\\xE9T\xC9.EXE\t"});
  ProcessAccess pa = Pa(Variant::kMain);
  AutoSetEngine e(pa, favs, host, timer, held);
  pa.EnumProcessIds();
  EXPECT_TRUE(e.SetFavs());
  EXPECT_EQ(api.At(100).affinity, 1u);
  EXPECT_EQ(api.At(104).affinity, 2u);
}

// Affinity texts not in canonical form ("10" for CPUs 0 and 1, "x9Z"
// where a non-digit counts as CPU 0) are applied once, then seen as met.
TEST_F(EngineTest, AnAffinityInAnyFormIsAppliedOnceAndThenCountsAsMet) {
  struct Case {
    const char* affinity;
    uint32_t mask;
  };
  // Without separators each character is one CPU: 210 is CPUs 2, 1 and 0, so 4 + 2 + 1 = 7, and 00
  // names CPU 0 twice, which is still 1. With a comma or dash the text is a list of ranges: 2,0-1
  // is again 7.
  const Case cases[] = {{"10", 3u},     {"210", 7u}, {"00", 1u},    {"x1", 3u},
                        {"0123", 0xFu}, {"0-1", 3u}, {"2,0-1", 7u}, {"1-2,0", 7u}};
  for (const Case& c : cases) {
    FakeProcessApi local = api;
    // CPU 3 alone, a mask that none of the cases asks for, so the first pass has to change it and
    // the two after it must find it met.
    local.Add(100, "C:\\Tools\\app.exe").affinity = 0x8;
    ProcessAccess pa(local, Variant::kCompanion);
    pa.ReadSystemFacts();
    CompanionEngine jr(pa);
    jr.SetFavorites({{"C:\\Tools\\app.exe", c.affinity, "Default"}});
    pa.EnumProcessIds();
    for (int pass = 0; pass < 3; ++pass) jr.Pass();
    EXPECT_EQ(local.At(100).affinity, c.mask) << c.affinity;
    EXPECT_EQ(jr.hits(), c.mask == 0x8u ? 0 : 1) << c.affinity;

    // The main engine now meets the process as the companion left it. Finding nothing to change
    // shows that both read the affinity text as the same mask.
    ProcessAccess main_pa(local, Variant::kMain);
    main_pa.ReadSystemFacts();
    auto favs = Favorites({std::string("x\t") + c.affinity + "\tDefault\tC:\\Tools\\app.exe\t"});
    AutoSetEngine e(main_pa, favs, host, timer, held);
    main_pa.EnumProcessIds();
    EXPECT_FALSE(e.SetFavs()) << c.affinity << ": the mask is already right";
  }
}

// A profile from a larger machine on a 16-CPU one: the CPUs that exist are
// applied and the others named; a rule with none of them here leaves the
// process alone and counts a failure, in both engines.
TEST_F(EngineTest, ARuleForCpusTheMachineLacksAppliesThoseItHas) {
  api.processors = 16;
  api.Add(100, "C:\\Tools\\wide.exe").affinity = 0xFFFF;
  api.Add(104, "C:\\Tools\\far.exe").affinity = 0xFFFF;
  // On 16 CPUs the first range gives 0xF and the second, bits 20 to 23, gives 0xF00000, which is
  // the value expected from MissingCpus. The rule far has no usable bit at all.
  const char* wide = "0-3,20-23";
  const char* far = "20-23";

  ProcessAccess pa = Pa(Variant::kMain);
  auto favs = Favorites({std::string("w\t") + wide + "\tDefault\tC:\\Tools\\wide.exe\t",
                         std::string("f\t") + far + "\tDefault\tC:\\Tools\\far.exe\t"});
  AutoSetEngine e(pa, favs, host, timer, held);
  pa.EnumProcessIds();
  EXPECT_TRUE(e.SetFavs());
  EXPECT_EQ(api.At(100).affinity, 0xFu);
  EXPECT_EQ(api.At(104).affinity, 0xFFFFu) << "no CPU of the rule here: left alone";
  // An entry reads as affinity, process id, mask in decimal, so this is 0xF set on process 100.
  // Process 104 has no entry because its rule fails before a call is made.
  EXPECT_EQ(api.changes, (std::vector<std::string>{"A 100 15"})) << "the OS is not asked";
  EXPECT_EQ(e.MissingCpus(), 0xF00000u);
  ASSERT_EQ(host.balloons.size(), 1u);
  EXPECT_EQ(host.balloons[0],
            "Morvane 2|2|Unable to make changes to some favorites.\r\nAffiniy Errors: 1\r\n"
            "Priority Errors :0\r\nCPUs not available here: 20-23");
  // Met from now on: the same pass again sets nothing, and fails again.
  EXPECT_FALSE(e.SetFavs());
  EXPECT_EQ(api.changes.size(), 1u);
  // Still 1 after two failing passes, since the main engine's count covers one pass. The
  // companion's count further down adds up and reaches 2.
  EXPECT_EQ(pa.errors().affinity, 1);

  // Undo the main engine's change and empty the log, so that the companion starts from the same
  // machine and its single change can be seen.
  api.At(100).affinity = 0xFFFF;
  api.changes.clear();
  ProcessAccess jr_pa = Pa(Variant::kCompanion);
  CompanionEngine jr(jr_pa);
  jr.SetFavorites(
      {{"C:\\Tools\\wide.exe", wide, "Default"}, {"C:\\Tools\\far.exe", far, "Default"}});
  jr_pa.EnumProcessIds();
  jr.Pass();
  jr.Pass();
  EXPECT_EQ(api.At(100).affinity, 0xFu);
  EXPECT_EQ(api.At(104).affinity, 0xFFFFu);
  EXPECT_EQ(api.changes, (std::vector<std::string>{"A 100 15"}));
  EXPECT_EQ(jr.hits(), 3) << "one for the change, one per pass for the refused rule";
  EXPECT_EQ(jr.affinity_errors(), 2);
}

// One profile on a 64-CPU machine: the 64-bit build applies CPUs 32 to 63
// and then sees the rule as met; the 32-bit build applies what it can
// address and names the rest, and both engines agree with each other.
TEST_F(EngineTest, ASixtyFourCpuMachineByTheBuildsWidth) {
  // The mask width, not the 64 processors, sets the limit. In 32 bits the rule 0-63 is cut to
  // 0xFFFFFFFF and bits 32 to 63 are reported as missing; the rule 32-63 keeps no bit, so no call
  // is made and the process stays at its starting 0xF.
  struct Case {
    int mask_bits;
    const char* rule;
    uint64_t want;      // the process's mask after the passes
    uint64_t missing;   // what the main engine reports as lacking
    int changes;        // SetProcessAffinityMask calls of the main engine
  } cases[] = {
      {64, "32-63", 0xFFFFFFFF00000000u, 0, 1},
      {64, "0,33,63", 1u | 1ull << 33 | 1ull << 63, 0, 1},
      {64, "0-63", ~0ull, 0, 1},
      {32, "0-63", 0xFFFFFFFFu, 0xFFFFFFFF00000000u, 1},
      {32, "32-63", 0xFu, 0xFFFFFFFF00000000u, 0},  // nothing addressable: left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " in " + std::to_string(c.mask_bits) + " bits");
    for (const Variant v : {Variant::kMain, Variant::kCompanion}) {
      // Each engine gets its own copy of the machine, so the second one doesn't find the rule
      // already met by the first and the call counts stay separate.
      FakeProcessApi local = api;
      local.mask_bits = c.mask_bits;
      local.processors = 64;
      local.Add(100, "C:\\Tools\\wide.exe").affinity = 0xF;
      ProcessAccess pa(local, v);
      pa.ReadSystemFacts();
      EXPECT_EQ(pa.MaxCpuIndex(), c.mask_bits - 1);
      if (v == Variant::kMain) {
        auto favs = Favorites({std::string("w\t") + c.rule + "\tDefault\tC:\\Tools\\wide.exe\t"});
        FakeEngineHost h;
        AutoSetEngine e(pa, favs, h, timer, held);
        pa.EnumProcessIds();
        e.SetFavs();
        e.SetFavs();  // met: nothing more to change
        EXPECT_EQ(e.MissingCpus(), c.missing);
        EXPECT_EQ(local.calls.set_affinity, c.changes);
      } else {
        CompanionEngine jr(pa);
        jr.SetFavorites({{"C:\\Tools\\wide.exe", c.rule, "Default"}});
        pa.EnumProcessIds();
        jr.Pass();
        jr.Pass();
        EXPECT_EQ(local.calls.set_affinity, c.changes);
      }
      EXPECT_EQ(local.At(100).affinity, c.want);
    }
  }
}

TEST_F(EngineTest, CompanionComparesExactlyAndTakesTheFirstFavoriteOnly) {
  api.Add(100, "C:\\Tools\\app.exe");
  api.Add(104, "C:\\Tools\\App.exe");
  api.Add(108, "C:\\Tools\\b.exe").priority = 64;
  ProcessAccess pa = Pa(Variant::kCompanion);
  CompanionEngine jr(pa);
  // The second rule for app.exe is never reached, so process 100 gets CPU 0 and High. The third
  // rule misses because of its leading space, which leaves b.exe to the fourth: CPU 2, mask 4,
  // priority untouched.
  jr.SetFavorites({{"C:\\Tools\\app.exe", "0", "High"},
                   {"C:\\Tools\\app.exe", "1", "Low"},
                   {" C:\\Tools\\b.exe", "0", "High"},
                   {"C:\\Tools\\b.exe", "2", "Default"}});
  pa.EnumProcessIds();
  jr.Pass();
  EXPECT_EQ(api.At(100).affinity, 1u);
  EXPECT_EQ(api.At(100).priority, 128u);
  EXPECT_EQ(api.At(104).affinity, 0xFu) << "other letter case is not applied";
  EXPECT_EQ(api.At(108).affinity, 4u) << "surrounding spaces are not trimmed";
  EXPECT_EQ(api.At(108).priority, 64u);
  // Process 100 had both its affinity and its priority changed and still counts as one hit; the
  // other is process 108.
  EXPECT_EQ(jr.hits(), 2);
  jr.Pass();
  EXPECT_EQ(jr.hits(), 2) << "nothing differs any more";
  api.At(100).refuse_set_affinity = true;
  // Put the mask back so that it differs from the rule again. With the change refused it stays
  // different, and both passes below try again: 2 + 2 = 4 hits.
  api.At(100).affinity = 0xF;
  jr.Pass();
  jr.Pass();
  EXPECT_EQ(jr.hits(), 4) << "a hit is counted per attempt";
  EXPECT_EQ(jr.affinity_errors(), 2) << "counters are never reset by a pass";
  jr.Reset();
  EXPECT_EQ(jr.hits(), 0);
  EXPECT_EQ(jr.affinity_errors(), 0);
}

TEST_F(EngineTest, TicksRunThreePassesAfterAChangeThenOnlyRefresh) {
  api.Add(100, "C:\\a.exe");
  auto favs = Favorites({"A.exe\t0\tHigh\tC:\\a.exe\t"});
  ProcessAccess pa = Pa(Variant::kMain);
  AutoSetEngine e(pa, favs, host, timer, held);
  e.AutoSetOn = true;
  for (int i = 0; i < 10; ++i) e.ProcTimer();
  // The first ticks see a new table and run three passes; the other seven of the ten refresh the
  // host instead.
  EXPECT_EQ(e.passes(), 3);
  EXPECT_EQ(host.updates, 7);
  // No favorite names this path. A changed table is enough to start three more passes, whether or
  // not a rule matches.
  api.Add(200, "C:\\new.exe");  // a process starts
  for (int i = 0; i < 10; ++i) e.ProcTimer();
  EXPECT_EQ(e.passes(), 6);
  // Auto Set off: the list is rebuilt instead, nothing is changed.
  e.AutoSetOn = false;
  // Removing process 200 is again a change of the table. With Auto Set off the three ticks that
  // follow it rebuild the list where they would have run passes.
  const int rebuilds = host.rebuilds;
  api.Remove(200);
  api.changes.clear();
  for (int i = 0; i < 5; ++i) e.ProcTimer();
  EXPECT_EQ(e.passes(), 6);
  EXPECT_EQ(host.rebuilds, rebuilds + 3);
  EXPECT_TRUE(api.changes.empty());
  // Minimized with Auto Set off: enumerate, nothing else.
  host.minimized = true;
  api.Add(300, "C:\\x.exe");
  const int enums = api.calls.enum_processes, updates = host.updates;
  for (int i = 0; i < 4; ++i) e.ProcTimer();
  EXPECT_GT(api.calls.enum_processes, enums);
  EXPECT_EQ(host.updates, updates);
  // The last count noticed was the two system processes and process 100. Process 300 makes four,
  // but a minimized tick doesn't compare.
  EXPECT_EQ(e.LastPidCount, 3) << "the change is not even noticed";
  // A held pointer skips the tick entirely, and the next tick after its
  // release runs again.
  held.Set(true);
  const int enums2 = api.calls.enum_processes;
  e.ProcTimer();
  EXPECT_EQ(api.calls.enum_processes, enums2);
  held.Set(false);
  e.ProcTimer();
  EXPECT_GT(api.calls.enum_processes, enums2);
}

TEST_F(EngineTest, WithASnapshotAStableTickIsOneSystemCallAndNoOpen) {
  // Fifteen processes, 100 to 156, none of which has the path of the favorite. The match comes
  // with process 500, added later.
  for (Pid pid = 100; pid < 160; pid += 4) api.Add(pid, "C:\\p" + std::to_string(pid) + ".exe");
  auto favs = Favorites({"A.exe\t0\tHigh\tC:\\a.exe\t"});
  morv::testing::FakeSystemApi sys;
  // The snapshot's system call reports the same fake machine that the process API serves, so both
  // views agree.
  sys.machine = &api;
  // ProcessAccess is given a plain pointer to the snapshot. Declaring it first makes it outlive
  // pa, as locals are destroyed in reverse order.
  process::ProcessSnapshot snapshot(sys);
  ProcessAccess pa = Pa(Variant::kMain);
  pa.AttachSnapshot(&snapshot);
  AutoSetEngine e(pa, favs, host, timer, held);
  e.AutoSetOn = true;
  for (int i = 0; i < 4; ++i) e.ProcTimer();  // the change and its three passes
  EXPECT_EQ(e.passes(), 3);
  // The start-up passes had to open processes to read their paths, so the counters are cleared
  // once things have settled.
  api.calls = {};
  sys.process_info_calls = 0;
  for (int i = 0; i < 10; ++i) e.ProcTimer();
  EXPECT_EQ(sys.process_info_calls, 10);
  EXPECT_EQ(api.calls.enum_processes, 0);
  EXPECT_EQ(api.calls.open_process, 0);
  EXPECT_EQ(e.passes(), 3);
  // The snapshot's ids are the table: a new process is a change. Its
  // passes read the path of the new process alone: the others are known
  // by their id and creation time.
  api.Add(500, "C:\\a.exe");
  api.opens.clear();
  e.ProcTimer();
  EXPECT_EQ(e.passes(), 4);
  for (int i = 0; i < 3; ++i) e.ProcTimer();
  EXPECT_EQ(e.passes(), 6);
  for (const auto& open : api.opens) EXPECT_EQ(open.first, 500u) << "an open of a known process";
  EXPECT_EQ(e.LastPidCount, pa.Table().Count());
  // Table positions start at 1, so At(Count()) is the last entry, here the new process.
  EXPECT_EQ(pa.Table().At(pa.Table().Count()), 500u);
}

TEST_F(EngineTest, EnforcePassesEveryIntervalOnlyWhileAutoSetIsOn) {
  api.Add(100, "C:\\a.exe");
  auto favs = Favorites({"A.exe\t0\tDefault\tC:\\a.exe\t"});
  ProcessAccess pa = Pa(Variant::kMain);
  AutoSetEngine e(pa, favs, host, timer, held);
  e.EnforceOn = 1;
  // Index 0 is 10 seconds, or 20 ticks of 500 ms, so the 60 ticks below bring exactly three
  // passes.
  e.EnforceIntervalSeconds = static_cast<int16_t>(EnforceIntervalFromIndex(0));
  EXPECT_EQ(e.EnforceIntervalSeconds, 10);
  e.AutoSetOn = true;
  for (int i = 0; i < 3; ++i) e.ProcTimer();  // the three passes after start
  const int after_change = e.passes();
  for (int i = 0; i < 60; ++i) e.ProcTimer();
  EXPECT_EQ(e.passes() - after_change, 3) << "one pass per 20 ticks";
  e.AutoSetOn = false;
  for (int i = 0; i < 60; ++i) e.ProcTimer();
  EXPECT_EQ(e.passes() - after_change, 3);
  EXPECT_EQ(EnforceIntervalFromIndex(5), 60);
}

TEST_F(EngineTest, FailuresAreReportedOncePerPass) {
  api.Add(100, "C:\\a.exe").refuse_set_affinity = true;
  auto favs = Favorites({"A.exe\t0\tNormal\tC:\\a.exe\t"});
  ProcessAccess pa = Pa(Variant::kMain);
  AutoSetEngine e(pa, favs, host, timer, held);
  pa.EnumProcessIds();
  e.SetFavs();
  ASSERT_EQ(host.balloons.size(), 1u);
  // There is no line about CPUs not available, unlike in the 16-CPU test: CPU 0 exists and it is
  // the system that refused the change.
  EXPECT_EQ(host.balloons[0],
            "Morvane 2|2|Unable to make changes to some favorites.\r\nAffiniy Errors: 1\r\n"
            "Priority Errors :0");
  EXPECT_EQ(host.buttons[EngineButton::kSetFavsNow], std::make_pair(true, false))
      << "Auto Set off: button 5 back on";
}

// In the expected pairs the first value says whether the button can be used and the second whether
// it is down. Enforce can be used only while Auto Set is on, and Set Favs Now only while it is
// off.
TEST_F(EngineTest, AutoSetAndEnforceStateTable) {
  auto favs = Favorites({});
  ProcessAccess pa = Pa(Variant::kMain);
  AutoSetEngine e(pa, favs, host, timer, held);
  e.Start(false);
  EXPECT_FALSE(e.AutoSetOn);
  EXPECT_EQ(host.buttons[EngineButton::kAutoSet], std::make_pair(true, false));
  EXPECT_EQ(host.buttons[EngineButton::kEnforce], std::make_pair(false, false));
  // Set before the click so that turning Auto Set on has to show the Enforce button down as well
  // as usable.
  e.EnforceOn = 1;
  e.AutoSetClicked(true);
  EXPECT_EQ(host.buttons[EngineButton::kSetFavsNow], std::make_pair(false, false));
  EXPECT_EQ(host.buttons[EngineButton::kEnforce], std::make_pair(true, true));
  // Turning Auto Set on runs a pass at once, without waiting for a tick.
  EXPECT_EQ(e.passes(), 1);
  e.EnforceClicked(false);
  EXPECT_EQ(host.re_enforce, 0);
  e.AutoSetClicked(false);
  EXPECT_EQ(host.buttons[EngineButton::kEnforce], std::make_pair(false, false));
  EXPECT_EQ(host.buttons[EngineButton::kSetFavsNow], std::make_pair(true, false));
  // The second engine shares the host, whose button states it overwrites, but counts its own
  // passes from zero.
  AutoSetEngine e2(pa, favs, host, timer, held);
  e2.Start(true);
  EXPECT_TRUE(e2.AutoSetOn);
  EXPECT_EQ(host.buttons[EngineButton::kAutoSet], std::make_pair(true, true));
  EXPECT_EQ(e2.passes(), 1);
}

TEST_F(EngineTest, CompanionTicksFourPassesAndEnforcesByClearingTheCount) {
  api.Add(100, "C:\\a.exe");
  ProcessAccess pa = Pa(Variant::kCompanion);
  CompanionEngine jr(pa);
  jr.SetFavorites({{"C:\\a.exe", "0", "Default"}});
  for (int i = 0; i < 10; ++i) jr.Tick();
  // The companion makes four passes after a change where the main engine makes three.
  EXPECT_EQ(jr.passes(), 4);
  jr.EnforceOn = true;
  jr.EnforceIntervalSeconds = 10;
  for (int i = 0; i < 100; ++i) jr.Tick();
  // The count is cleared at ticks 20, 40, 60, 80 and 100; each following
  // tick starts four passes (the last set falls after the 100th tick).
  EXPECT_EQ(jr.passes(), 4 + 4 * 4);
  // The count was cleared on the 100th tick, so this one runs the first pass of the fifth set: 4 +
  // 20 - 3 = 21.
  jr.Tick();
  EXPECT_EQ(jr.passes(), 4 + 4 * 5 - 3);
}

TEST_F(EngineTest, CompanionTakesAHugeEnforceIntervalWithoutOverflow) {
  api.Add(100, "C:\\a.exe");
  ProcessAccess pa = Pa(Variant::kCompanion);
  CompanionEngine jr(pa);
  jr.SetFavorites({{"C:\\a.exe", "0", "Default"}});
  jr.EnforceOn = true;
  // At two ticks a second this comes to 4294967294 ticks, twice what a signed 32-bit number can
  // hold, so the interval has to be worked out in a wider type.
  jr.EnforceIntervalSeconds = std::numeric_limits<int32_t>::max();
  for (int i = 0; i < 50; ++i) jr.Tick();
  EXPECT_EQ(jr.passes(), 4) << "an interval of 68 years never comes round";
}

TEST(PidChecksum, WrapsAndSkipsTheFirstTwo) {
  FakeProcessApi api;
  api.Add(7, "");
  api.Add(11, "");
  api.Add(0xFFFFFFF0u, "");
  api.Add(0x20, "");
  ProcessAccess pa(api, Variant::kMain);
  pa.EnumProcessIds();
  // Leaving out 7 and 11, the sum 0xFFFFFFF0 + 0x20 is 0x100000010, which wraps to 0x10 in 32
  // bits. Counting the first two as well would give 0x22.
  EXPECT_EQ(PidChecksum(pa.Table()), 0x10u);
}

// The engine's pass against the plain loop on random machines: same
// changes in the same order, same counts, same result.
TEST(EngineEquivalence, SameChangesAsThePlainLoop) {
  // The seed is fixed, so a failing round comes back under the same number. Adding or removing a
  // draw changes the machines of all later rounds.
  std::mt19937 rng(20261222);
  // The lists mix the hard cases: paths that differ in case alone, one file name in two folders, a
  // CPU that four processors lack, an empty affinity and an unknown priority name.
  const char* paths[] = {"C:\\a.exe", "C:\\A.EXE", "C:\\b.exe",
                         "D:\\b.exe", "C:\\c.exe", "C:\\dir\\d.exe"};
  const char* affinities[] = {"0", "1", "01", "0123", "3", "9", "", "10", "x9Z", "3210"};
  const char* priorities[] = {"High", "Low", "Default", "Normal", "Real", "bogus"};
  for (int round = 0; round < 300; ++round) {
    FakeProcessApi base;
    base.processors = 4;
    base.Add(0, "");
    base.Add(4, "");
    const int procs = static_cast<int>(rng() % 12);
    for (int i = 0; i < procs; ++i) {
      auto& p = base.Add(100 + 4 * i, paths[rng() % 6]);
      // From 1 to 15, so the mask is never empty and stays within the four processors.
      p.affinity = 1 + rng() % 15;
      p.priority = process::kPriorityNames[rng() % 6].value;
      // Each kind of failure is drawn on its own, so one process can have several of them at once.
      if (rng() % 8 == 0) p.denied_access = 0xFFFFFFFF;
      if (rng() % 8 == 0) p.refuse_set_affinity = true;
      if (rng() % 8 == 0) p.refuse_set_priority = true;
      if (rng() % 8 == 0) p.module_hidden = true;
    }
    std::vector<std::string> rows;
    std::vector<CompanionFavorite> jr_favs;
    const int favs = static_cast<int>(rng() % 6);
    for (int f = 0; f < favs; ++f) {
      std::string path = paths[rng() % 6];
      // Padded paths tell the engines apart: the main one trims the spaces and matches, the
      // companion compares exactly and doesn't.
      if (rng() % 4 == 0) path = " " + path + " ";
      const std::string a = affinities[rng() % 10], pr = priorities[rng() % 6];
      rows.push_back("x\t" + a + "\t" + pr + "\t" + path + "\t");
      jr_favs.push_back({path, a, pr});
    }
    const auto list = Favorites(rows);

    for (int pass = 0; pass < 2; ++pass) {  // the second pass meets the cache
      FakeProcessApi ref_api = base, eng_api = base;
      ProcessAccess ref_pa(ref_api, Variant::kMain), eng_pa(eng_api, Variant::kMain);
      ref_pa.ReadSystemFacts();
      eng_pa.ReadSystemFacts();
      ref_pa.EnumProcessIds();
      eng_pa.EnumProcessIds();
      FakeEngineHost host;
      FakeTimer timer;
      PointerHeld held;
      AutoSetEngine engine(eng_pa, list, host, timer, held);
      const bool want = morv::testing::ReferenceSetFavs(ref_pa, list);
      bool got = engine.SetFavs();
      if (pass == 1) {
        eng_api.changes.clear();
        // Assigning into the same object puts the machine back as it was while eng_pa keeps what
        // it learned in its first pass. The repeated pass must then make the same changes as a
        // reference that has run only once.
        eng_api = base;
        eng_pa.EnumProcessIds();
        got = engine.SetFavs();
      }
      ASSERT_EQ(got, want) << round;
      ASSERT_EQ(eng_api.changes, ref_api.changes) << round;
      ASSERT_EQ(eng_pa.errors().affinity, ref_pa.errors().affinity) << round;
      ASSERT_EQ(eng_pa.errors().priority, ref_pa.errors().priority) << round;
    }

    // The companion has its own matching rules, so it gets fresh copies of the machine and its own
    // reference loop, fed with the same favorites.
    FakeProcessApi ref_api = base, eng_api = base;
    ProcessAccess ref_pa(ref_api, Variant::kCompanion), eng_pa(eng_api, Variant::kCompanion);
    ref_pa.ReadSystemFacts();
    eng_pa.ReadSystemFacts();
    ref_pa.EnumProcessIds();
    eng_pa.EnumProcessIds();
    CompanionEngine jr(eng_pa);
    jr.SetFavorites(jr_favs);
    const int64_t hits = morv::testing::ReferenceCompanionPass(ref_pa, jr_favs);
    jr.Pass();
    ASSERT_EQ(jr.hits(), hits) << round;
    ASSERT_EQ(eng_api.changes, ref_api.changes) << round;
    ASSERT_EQ(jr.affinity_errors(), ref_pa.errors().affinity) << round;
    ASSERT_EQ(jr.priority_errors(), ref_pa.errors().priority) << round;
  }
}

}  // namespace
}  // namespace morv::favorites
