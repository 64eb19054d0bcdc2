// Cost of one favorites pass as processes (P) and favorites (F) grow:
// process opens and path resolutions (OS calls counted by the fake) and
// wall time, for the engine's pass and for the plain favorites-times-
// processes loop it replaces.
//   cold: the pass right after a change (no path seen before)
//   warm: the two passes after it (every process already seen)
#include <benchmark/benchmark.h>

#include "fake_process_api.h"
#include "favorites/engine.h"
#include "null_hosts.h"
#include "reference_engine.h"

namespace {

using morv::favorites::AutoSetEngine;
using morv::process::ProcessAccess;
using morv::process::Variant;
using morv::testing::FakeProcessApi;

using morv::testing::NullHost;

struct Machine {
  FakeProcessApi api;
  ProcessAccess pa{api, Variant::kMain};
  std::vector<morv::favorites::Favorite> favs;
  Machine(int processes, int favorites) {
    api.processors = 8;
    api.Add(0, "");
    api.Add(4, "");
    for (int i = 0; i < processes; ++i)
      api.Add(100 + 4 * i, "C:\\Apps\\app" + std::to_string(i % 400) + ".exe").affinity = 0x3;
    for (int f = 0; f < favorites; ++f)
      favs.push_back({"App.exe", "01", "Normal", "C:\\Apps\\app" + std::to_string(f * 3) + ".exe", ""});
    pa.ReadSystemFacts();
    pa.EnumProcessIds();
  }
};

void Report(benchmark::State& state, const FakeProcessApi& api, const morv::testing::CallCounts& c0,
            int passes) {
  const double n = passes;
  state.counters["opens"] = (api.calls.open_process - c0.open_process) / n;
  state.counters["paths"] = (api.calls.long_path - c0.long_path) / n;
}

void BM_EnginePass(benchmark::State& state) {
  const bool warm = state.range(2) != 0;
  Machine m(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  NullHost host;
  morv::PointerHeld held;
  AutoSetEngine engine(m.pa, m.favs, host, host, held);
  engine.SetFavs();  // processes now match their favorites
  const auto c0 = m.api.calls;
  int passes = 0;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      AutoSetEngine fresh(m.pa, m.favs, host, host, held);
      state.ResumeTiming();
      benchmark::DoNotOptimize(fresh.SetFavs());
    } else {
      benchmark::DoNotOptimize(engine.SetFavs());
    }
    ++passes;
  }
  Report(state, m.api, c0, passes);
}

void BM_PlainLoopPass(benchmark::State& state) {
  Machine m(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  morv::testing::ReferenceSetFavs(m.pa, m.favs);
  const auto c0 = m.api.calls;
  int passes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(morv::testing::ReferenceSetFavs(m.pa, m.favs));
    ++passes;
  }
  Report(state, m.api, c0, passes);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int p : {50, 300, 1000})
    for (int f : {1, 10, 100})
      for (int warm : {0, 1}) b->Args({p, f, warm});
  b->ArgNames({"P", "F", "warm"});
}

void PlainSizes(benchmark::internal::Benchmark* b) {
  for (int p : {50, 300, 1000})
    for (int f : {1, 10, 100}) b->Args({p, f});
  b->ArgNames({"P", "F"});
}

BENCHMARK(BM_EnginePass)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopPass)->Apply(PlainSizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
