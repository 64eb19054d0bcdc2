// The process list panel as the process count grows (100, 1,000 rows), on
// the fake machine and a list control that counts its drawing calls:
//   PanelRefresh: the stable tick (the tick's enumeration, then
//                 UpdateProcessRows), without and with the per-tick
//                 snapshot, with no cell changed or one memory cell
//                 changed per tick. "draw_calls" (the repaint at its end
//                 and the deferred one) must not grow with the rows: 0
//                 when nothing changed, one row's when one cell did;
//                 "opens_per_row" must be 0 with the snapshot
//   PanelRebuild: the tick's enumeration and RebuildProcessList of an
//                 unchanged machine; "paths_resolved" must be 0 (paths are
//                 resolved once per process life), "opens_per_row" 1 with
//                 the snapshot
//   PanelRefreshNoOs: the refresh with a reader that costs nothing, i.e.
//                 the panel's own work per tick
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/host/mainwindow/process_panel_fixture.h"

namespace {

using morv::mainwindow::RowReader;
using morv::mainwindow::testing::PanelFixture;

struct Machine : PanelFixture {
  explicit Machine(int rows, bool snapshot = false) {
    canvas.record = false;
    if (snapshot) UseSnapshot();
    for (int i = 0; i < rows; ++i)
      Add(static_cast<morv::process::Pid>(1000 + 4 * i),
          "C:\\Fleet\\member" + std::to_string(i) + ".exe")
          .working_set = 1024ull * (i + 1);
    Rebuild();
  }
};

void PanelRefresh(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Machine m(rows, state.range(1) != 0);
  const bool change = state.range(2) != 0;
  int opens = 0, draws = 0;
  for (auto _ : state) {
    if (change) m.api.At(1000).working_set += 1024;  // the first row's memory cell
    m.canvas.calls = 0;
    const int before = m.api.calls.open_process;
    m.Refresh();
    m.ctl.OnTimer(morv::controls::list::timers::kRepaint);
    opens = m.api.calls.open_process - before;
    draws = m.canvas.calls;
  }
  state.counters["draw_calls"] = draws;
  state.counters["opens_per_row"] = static_cast<double>(opens) / rows;
}
BENCHMARK(PanelRefresh)
    ->ArgsProduct({{100, 1000}, {0, 1}, {0, 1}})
    ->ArgNames({"rows", "snapshot", "changed"})
    ->Unit(benchmark::kMicrosecond);

void PanelRebuild(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Machine m(rows, state.range(1) != 0);
  int opens = 0, paths = 0, draws = 0;
  for (auto _ : state) {
    m.canvas.calls = 0;
    const auto before = m.api.calls;
    m.Rebuild();
    opens = m.api.calls.open_process - before.open_process;
    paths = m.api.calls.module_file_name - before.module_file_name;
    draws = m.canvas.calls;
  }
  state.counters["draw_calls"] = draws;
  state.counters["opens_per_row"] = static_cast<double>(opens) / rows;
  state.counters["paths_resolved"] = paths;
}
BENCHMARK(PanelRebuild)
    ->ArgsProduct({{100, 1000}, {0, 1}})
    ->ArgNames({"rows", "snapshot"})
    ->Unit(benchmark::kMicrosecond);

// Figures already at hand, as the per-tick snapshot gives them.
struct FreeReader : RowReader {
  void BeginPass(bool) override {}
  std::string Path(morv::process::Pid pid) override {
    return "C:\\Fleet\\m" + std::to_string(pid) + ".exe";
  }
  void Settings(morv::process::Pid, std::string* affinity, std::string* priority) override {
    *affinity = "0123";
    *priority = "Normal";
  }
  void ReadAllAgain() override {}
  double CpuUsage(size_t row, morv::process::Pid) override { return static_cast<double>(row % 7); }
  std::string MemoryKB(morv::process::Pid pid) override { return std::to_string(pid); }
};

void PanelRefreshNoOs(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Machine m(rows);
  FreeReader reader;
  morv::mainwindow::ProcessPanel panel(m.pa, m.sys, m.windows, reader, m.icons, m.ctl, m.timer,
                                       m.host, m.pointer_held);
  panel.RebuildProcessList();
  for (auto _ : state) panel.UpdateProcessRows();
}
BENCHMARK(PanelRefreshNoOs)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
