// The list control as its row count grows (100, 1,000, 10,000 rows):
//   FullRepaint:  one ReDraw of a 540 x 262 process list (header, the
//                 visible rows, scroll bars) into a canvas that counts its
//                 drawing calls; "draw_calls" must not grow with the rows
//   AddItemLocked: AddItem of every row in a loop while Locked, then one
//                 unlock (the hosts' bulk pattern)
//   SortNumeric / SortText: SortCol by the PID column (numbers) and by the
//                 file-name column (text)
//   WheelStorm:   100 wheel messages and the one deferred repaint they cost
//   RefreshOneCell: the process list's stable tick with incremental repaint
//                 (every row cleared and added again, one CPU cell changed,
//                 unlocked): "draw_calls" is one row's, whatever the rows
#include <benchmark/benchmark.h>

#include <string>

#include "controls/list/list_control.h"
#include "fake_list_host.h"

namespace {

using namespace morv::controls::list;

std::string Row(int i) {
  return "proc" + std::to_string((i * 7919) % 100000) + ".exe\t01\tNormal\t" +
         std::to_string(1000 + (i * 104729) % 90000) + "\t" + std::to_string(i % 100) + "\t" +
         std::to_string(1000 + i) + "\t0";
}

struct Fixture {
  FakeListCanvas canvas;
  FakeListHost host;
  ListControl ctl;
  explicit Fixture(int rows) {
    canvas.record = false;
    ctl.SetCanvas(&canvas);
    ctl.SetHost(&host);
    ctl.SetIdentity(ListInstance::kProcessList);
    ctl.LoadProperties(ListDesign(ListInstance::kProcessList));
    ctl.Resize(540, 262);
    ctl.model().SetLocked(true);
    for (int i = 0; i < rows; ++i) ctl.model().AddItem(Row(i));
    ctl.model().SetLocked(false);
  }
};

void FullRepaint(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  f.ctl.model().SetTopIndex(f.ctl.model().ListCount() / 2);
  for (auto _ : state) {
    f.canvas.calls = 0;
    f.ctl.ReDraw();
  }
  state.counters["draw_calls"] = f.canvas.calls;
}
BENCHMARK(FullRepaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void AddItemLocked(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Fixture f(0);
    state.ResumeTiming();
    f.ctl.model().SetLocked(true);
    for (int i = 0; i < rows; ++i) f.ctl.model().AddItem(Row(i));
    f.ctl.model().SetLocked(false);
    benchmark::DoNotOptimize(f.ctl.model().ListCount());
  }
}
BENCHMARK(AddItemLocked)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Sort(benchmark::State& state, int column) {
  Fixture f(static_cast<int>(state.range(0)));
  bool up = true;
  for (auto _ : state) {
    f.ctl.model().SortCol(column, up);
    up = !up;
  }
}
void SortNumeric(benchmark::State& state) { Sort(state, 3); }
void SortText(benchmark::State& state) { Sort(state, 0); }
BENCHMARK(SortNumeric)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SortText)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void WheelStorm(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  int repaints = 0;
  for (auto _ : state) {
    f.ctl.OnTimer(timers::kRepaint);
    f.host.log.clear();
    for (int i = 0; i < 100; ++i) f.ctl.OnWheel(i < 50 ? -(120 << 16) : (120 << 16));
    repaints = 0;
    for (const auto& l : f.host.log) repaints += l == "start 12 10";
    f.ctl.OnTimer(timers::kRepaint);
  }
  state.counters["repaints_per_100_wheel"] = repaints;
}
BENCHMARK(WheelStorm)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RefreshOneCell(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Fixture f(rows);
  f.ctl.SetIncrementalRepaint(true);
  f.ctl.ReDraw();
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    f.canvas.calls = 0;
    auto& m = f.ctl.model();
    m.SetLocked(true);
    m.Clear();
    for (int i = 0; i < rows; ++i) {
      std::string row = Row(i);
      if (i == 0) row = "proc0.exe\t01\tNormal\t1000\t" + std::to_string(tick % 100) + "\t1000\t0";
      m.AddItem(row);
    }
    m.SetLocked(false);
  }
  state.counters["draw_calls"] = f.canvas.calls;
}
BENCHMARK(RefreshOneCell)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
