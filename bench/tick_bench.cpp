// OS calls of one stable tick (nothing started or ended since the passes
// that followed the last change), counted by the fakes, and its wall time:
//   companion: Morvane_Jr's Timer1 tick over P processes and 20 favorites
//   main: Morvane2's engine tick (ProcTimer) followed by the process list's
//         refresh of every row's CPU and memory (UpdateProcessRows), with
//         the process snapshot attached (snapshot=1) or without it (0)
// Counters per tick: enum (EnumProcesses), info (SystemProcessInformation
// calls), opens (OpenProcess), labels (texts set in the window), lookups
// (main window look-ups).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "common/pointer_held.h"
#include "companion/companion_app.h"
#include "fake_file_system.h"
#include "fake_process_api.h"
#include "favorites/engine.h"
#include "null_hosts.h"
#include "process/metrics.h"
#include "process/process_snapshot.h"

namespace {

using morv::process::Pid;
using morv::process::ProcessAccess;
using morv::process::Variant;
using morv::testing::FakeProcessApi;
using morv::testing::FakeSystemApi;

void AddProcesses(FakeProcessApi& api, int processes) {
  api.processors = 8;
  api.Add(0, "").creation = 0;
  api.Add(4, "System");
  for (int i = 0; i < processes; ++i)
    api.Add(100 + 4 * i, "C:\\Bench\\morv_fixture.exe").affinity = 0x1;
}

struct CountingView : morv::companion::CompanionView {
  int labels = 0, lookups = 0;
  void SetLabel(morv::companion::Label, const std::string&) override { ++labels; }
  void ShowPicture(morv::companion::Picture) override {}
  void StartTimer() override {}
  void StopTimer() override {}
  void RestoreWindow() override {}
  void MinimizeWindow() override {}
  void OpenTrayMenu() override {}
  void CloseProgram() override {}
  bool MainProgramRunning() override {
    ++lookups;
    return false;
  }
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  bool StartProgram(const std::string&, const std::string&) override { return false; }
  void PumpMessages() override {}
};

void BM_CompanionStableTick(benchmark::State& state) {
  FakeProcessApi api;
  AddProcesses(api, static_cast<int>(state.range(0)));
  ProcessAccess pa(api, Variant::kCompanion);
  morv::testing::FakeFileSystem fs;
  std::string profile = "[Morvane 2 - Hollowreed Software 2010]\r\n";
  profile += "Morv_fixture.exe\t0\tBelow\tC:\\Bench\\morv_fixture.exe\t\r\n";
  for (int f = 1; f < 20; ++f)
    profile += "Tool.exe\t01\tHigh\tC:\\Program Files\\Tool " + std::to_string(f) + "\\t.exe\t\r\n";
  fs.Put("C:\\Bench\\My Favs 1", profile);
  morv::companion::CompanionApp app(pa, fs, "C:\\Bench\\", {});
  CountingView view;
  app.PrepareProcess();
  app.WindowStarted(view);
  for (int i = 0; i < 10; ++i) app.Tick();  // the change and its passes

  api.calls = {};
  view.labels = view.lookups = 0;
  int64_t ticks = 0;
  for (auto _ : state) {
    app.Tick();
    ++ticks;
  }
  const double n = static_cast<double>(ticks);
  state.counters["enum"] = api.calls.enum_processes / n;
  state.counters["opens"] = api.calls.open_process / n;
  state.counters["labels"] = view.labels / n;
  state.counters["lookups"] = view.lookups / n;
}
BENCHMARK(BM_CompanionStableTick)->ArgName("P")->Arg(12)->Arg(50)->Arg(200);

// The process list's refresh as the main window does it: one sampler per
// row, the CPU and memory columns read every tick.
struct RowsHost : morv::testing::NullHost {
  ProcessAccess& pa;
  FakeSystemApi& sys;
  std::map<Pid, std::unique_ptr<morv::process::clsProcessCpuUsage>> rows;
  double sink = 0;
  RowsHost(ProcessAccess& p, FakeSystemApi& s) : pa(p), sys(s) {}
  void RebuildProcessList() override {
    rows.clear();
    for (int i = 1; i <= pa.Table().Count(); ++i) {
      auto u = std::make_unique<morv::process::clsProcessCpuUsage>(pa, sys);
      u->SetPID(pa.Table().At(i));
      rows[pa.Table().At(i)] = std::move(u);
    }
  }
  void UpdateProcessRows() override {
    for (auto& [pid, u] : rows) {
      sink += u->GetCpuUsage();
      sink += static_cast<double>(morv::process::GetProcessMemoryKB(pa, pid).size());
    }
  }
};

void BM_MainStableTick(benchmark::State& state) {
  FakeProcessApi api;
  AddProcesses(api, static_cast<int>(state.range(0)));
  FakeSystemApi sys;
  sys.machine = &api;
  morv::process::ProcessSnapshot snapshot(sys);
  ProcessAccess pa(api, Variant::kMain);
  pa.ReadSystemFacts();
  if (state.range(1) != 0) pa.AttachSnapshot(&snapshot);
  std::vector<morv::favorites::Favorite> favs;
  for (int f = 0; f < 20; ++f)
    favs.push_back({"T.exe", "01", "High", "C:\\Program Files\\Tool " + std::to_string(f) + "\\t.exe", ""});
  RowsHost host(pa, sys);
  morv::PointerHeld held;
  morv::favorites::AutoSetEngine engine(pa, favs, host, host, held);
  engine.AutoSetOn = true;
  for (int i = 0; i < 5; ++i) {
    sys.counter += sys.frequency / 2;
    engine.ProcTimer();
  }

  api.calls = {};
  sys.process_info_calls = 0;
  int64_t ticks = 0;
  for (auto _ : state) {
    sys.counter += sys.frequency / 2;  // half a second between ticks
    engine.ProcTimer();
    ++ticks;
  }
  const double n = static_cast<double>(ticks);
  state.counters["enum"] = api.calls.enum_processes / n;
  state.counters["info"] = sys.process_info_calls / n;
  state.counters["opens"] = api.calls.open_process / n;
}
BENCHMARK(BM_MainStableTick)
    ->ArgNames({"P", "snapshot"})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({200, 0})
    ->Args({200, 1});

}  // namespace
