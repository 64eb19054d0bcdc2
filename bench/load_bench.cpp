// Start-up loading as the files grow: a profile of N favorites (every file
// there, every icon bitmap cached), the same profile with one favorite gone
// (the rewrite and the icon cache's tidying follow), and a filter file of N
// names, for N = 0, 1,000 and 10,000, side by side in one run. The files
// live in the in-memory file system, so the figures are the portable
// loaders' own work; what the OS adds per favorite (one existence check,
// one bitmap read) is the Wine start-up bench's (bench/startup_load.sh).
#include <benchmark/benchmark.h>

#include <string>

#include "controls/list_model.h"
#include "fake_file_system.h"
#include "favorites/icon_table.h"
#include "favorites/profiles.h"
#include "filter/filter_list.h"
#include "null_hosts.h"
#include "process/clist.h"

namespace {

using morv::favorites::Folders;
using morv::favorites::IconHandle;
using morv::favorites::IconTable;
using morv::favorites::ProfileStore;
using morv::testing::FakeFileSystem;
using morv::testing::NullHost;

constexpr char kApp[] = "C:\\Morv\\";

struct CountingIcons : morv::favorites::IconSource {
  IconHandle next = 1;
  IconHandle IconFromBitmapFile(const std::string&) override { return next++; }
  IconHandle DefaultIcon() override { return next++; }
  void DestroyIcon(IconHandle) override {}
};

std::string Name(int i) {
  return "Program" + std::to_string(i) + ".exe";
}

// A program folder with a profile of n favorites, their files and their
// cached bitmaps; with `gone`, one more favorite whose file is not there.
void FillProfile(FakeFileSystem& fs, int n, bool gone) {
  std::string bytes = std::string(morv::favorites::kProfileHeader) + "\r\n";
  for (int i = 0; i < n; ++i) {
    const std::string path = "C:\\Apps\\" + Name(i);
    bytes += Name(i) + "\t01\tHigh\t" + path + "\t\r\n";
    fs.Put(path, "MZ");
    fs.Put(std::string(kApp) + "Cache\\program" + std::to_string(i) + ".exe.bmp", "BM");
  }
  if (gone) bytes += "Gone.exe\t0\tLow\tC:\\Apps\\Gone.exe\t\r\n";
  fs.Put(std::string(kApp) + "My Favs 1", bytes);
}

void BM_LoadProfile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool gone = state.range(1) != 0;
  FakeFileSystem fs;
  FillProfile(fs, n, gone);
  const std::string original = fs.Get(std::string(kApp) + "My Favs 1");
  CountingIcons source;
  IconTable icons(source);
  NullHost host;
  morv::controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  ProfileStore store(fs, Folders::ForAppDir(kApp), list, icons, host);
  for (auto _ : state) {
    if (gone) {
      state.PauseTiming();
      fs.Put(std::string(kApp) + "My Favs 1", original);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(store.LoadFavorites());
  }
  state.counters["favorites"] = list.ListCount();
}
BENCHMARK(BM_LoadProfile)
    ->ArgsProduct({{0, 1000, 10000}, {0, 1}})
    ->ArgNames({"favorites", "one_gone"})
    ->Unit(benchmark::kMillisecond);

void BM_LoadFilterFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FakeFileSystem fs;
  std::string bytes;
  // Not in order, as a file edited by hand can be.
  for (int i = 0; i < n; ++i) bytes += Name((i * 7919) % (n > 0 ? n : 1)) + "\r\n";
  if (n > 0) fs.Put(std::string(kApp) + "FileFilter", bytes);
  for (auto _ : state) {
    morv::process::cList list;
    benchmark::DoNotOptimize(morv::filter::LoadFilterList(fs, kApp, list));
    state.counters["names"] = list.ListCount();
  }
}
BENCHMARK(BM_LoadFilterFile)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("names")
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The process list asks once per process row whether its file is filtered.
void BM_FilteredNameLookup(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  morv::process::cList list;
  for (int i = 0; i < n; ++i) list.AddItem(Name(i), false);
  list.RebuildSearch();
  list.Sort();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        morv::filter::IsFilteredName(list, "notfiltered" + std::to_string(i++ % 50) + ".exe"));
  }
}
BENCHMARK(BM_FilteredNameLookup)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("names")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The favorites are sorted by the user's column once they are loaded.
void BM_SortFavorites(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  morv::controls::ListModel list;
  list.SetColumnCount(6);
  list.SetColumnMaxSeen(5);
  for (int i = 0; i < n; ++i) {
    const int k = (i * 7919) % (n > 0 ? n : 1);
    list.AddItem(Name(k) + "\t01\tHigh\tC:\\Apps\\" + Name(k) + "\t");
  }
  for (auto _ : state) list.SortCol(0, true);
}
BENCHMARK(BM_SortFavorites)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("favorites")
    ->Unit(benchmark::kMillisecond);

}  // namespace
