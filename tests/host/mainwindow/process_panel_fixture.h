// A process list panel on fake processes, a fake shell and a list control
// without a window, for the host tests of the main window's panels.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "controls/list/list_control.h"
#include "fake_engine.h"
#include "fake_file_system.h"
#include "fake_list_host.h"
#include "fake_process_api.h"
#include "filter/filter_list.h"
#include "list_rows.h"
#include "mainwindow/process_list/icon_cache.h"
#include "mainwindow/process_list/process_panel.h"
#include "process/process_snapshot.h"
#include "common/text.h"
#include "favorites/file_system.h"

namespace morv::mainwindow::testing {

using morv::testing::FakeFileSystem;
using morv::testing::FakeProcessApi;
using morv::testing::FakeSystemApi;
using morv::testing::FakeTimer0;
using morv::testing::FakeWindowApi;

// Icons are numbers handed out from 1000 up; the live ones are tracked.
struct FakeShell : ShellIcons, favorites::IconSource {
  std::map<std::string, int> small_icons;  // lower-case file name -> has one (1) or not (0)
  bool generic = true;                     // SHGetFileInfo finds a generic icon
  int extracts = 0, generics = 0, renders = 0;
  std::map<IconHandle, std::string> live;
  IconHandle next = 1000;

  IconHandle Make(const std::string& what) {
    live[next] = what;
    return next++;
  }
  IconHandle ExtractSmallIcon(const std::string& path) override {
    ++extracts;
    auto it = small_icons.find(LowerAnsi(favorites::FileNameOf(path)));
    if (it != small_icons.end() && it->second == 0) return 0;
    return Make("small " + path);
  }
  IconHandle GenericSmallIcon(const std::string& path) override {
    ++generics;
    return generic ? Make("generic " + path) : 0;
  }
  std::vector<uint32_t> RenderIcon(IconHandle icon) override {
    ++renders;
    return std::vector<uint32_t>(256, static_cast<uint32_t>(icon));
  }
  void DestroyIcon(IconHandle icon) override { live.erase(icon); }
  IconHandle IconFromBitmapFile(const std::string& path) override { return Make("bmp " + path); }
  IconHandle DefaultIcon() override { return Make("default"); }
};

struct FakePanelHost : ProcessPanelHost {
  bool filter_checked = false;
  IconHandle filter_icon = 7;
  int editor_syncs = 0, status_draws = 0, hides = 0;
  std::vector<std::pair<std::string, std::string>> tips;  // text, title
  process::OleDate now = 40000.5;
  // The names the file filter holds.
  process::cList filter;
  bool FileFilterOn() override { return filter_checked; }
  bool IsFiltered(const std::string& name) override { return filter::IsFilteredName(filter, name); }
  IconHandle FilterIcon() override { return filter_icon; }
  void ShowSelectionInEditor() override { ++editor_syncs; }
  void DrawStatusStrip() override { ++status_draws; }
  void ShowRowTip(const std::string& text, const std::string& title) override {
    tips.emplace_back(text, title);
  }
  void HideTip() override { ++hides; }
  process::OleDate Now() override { return now; }
};

class PanelFixture {
 public:
  PanelFixture() {
    api.processors = 4;
    api.Add(0, "");                                  // idle, position 1
    api.Add(4, "\\SystemRoot\\System32\\smss.exe");  // system, position 2
    pa.ReadSystemFacts();
    ctl.SetCanvas(&canvas);
    ctl.SetHost(&list_host);
    ctl.SetIdentity(controls::list::ListInstance::kProcessList);
    ctl.LoadProperties(controls::list::ListDesign(controls::list::ListInstance::kProcessList));
    ctl.Resize(540, 300);
  }
  // A process at the next table position.
  morv::testing::FakeProcess& Add(process::Pid pid, const std::string& image) {
    return api.Add(pid, image);
  }
  // The per-tick snapshot of the fake machine, as the program attaches it.
  void UseSnapshot() {
    sys.machine = &api;
    pa.AttachSnapshot(&snapshot);
  }
  // The engine tick's enumeration (the snapshot when attached), then a
  // rebuild or a refresh.
  void Rebuild() {
    pa.RefreshProcessIds();
    panel.RebuildProcessList();
  }
  void Refresh() {
    pa.RefreshProcessIds();
    panel.UpdateProcessRows();
  }
  controls::ListModel& list() { return ctl.model(); }
  std::vector<std::string> Column(int c) const {
    return morv::testing::ColumnCells(ctl.model(), c);
  }
  std::vector<int> SelectedRows() const { return morv::testing::SelectedRows(ctl.model()); }
  int RowOf(process::Pid pid) const {
    return morv::testing::RowWhere(ctl.model(), kProcPid, std::to_string(pid));
  }

  FakeProcessApi api;
  FakeSystemApi sys;
  FakeWindowApi windows;
  FakeFileSystem fs;
  FakeShell shell;
  process::ProcessAccess pa{api, process::Variant::kMain};
  process::ProcessSnapshot snapshot{sys};
  morv::testing::FakeProcessNames names{api};
  MetricsRowReader reader{pa, sys, names};
  favorites::IconTable table{shell};
  IconCache icons{table, shell, fs, pa, favorites::Folders::ForAppDir("C:\\Morv\\")};
  controls::list::FakeListCanvas canvas{540, 300};
  controls::list::FakeListHost list_host;
  controls::list::ListControl ctl;
  FakeTimer0 timer;
  FakePanelHost host;
  PointerHeld pointer_held;
  ProcessPanel panel{pa, sys, windows, reader, icons, ctl, timer, host, pointer_held};
};

}  // namespace morv::mainwindow::testing
