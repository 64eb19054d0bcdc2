// The process list panel, the editor and the status strip as windows under
// Wine, on the real process layer: a fixture process changed through the
// editor's own controls, real icons from the system folder's shell
// library, 1,000 rows from a fake machine, and pictures of the panels for
// review (screenshots\ beside the test executable).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bitmap_capture_win32.h"
#include "common/text.h"
#include "test_window_win32.h"
#include "fake_engine.h"
#include "fake_list_host.h"
#include "fake_process_api.h"
#include "list_rows.h"
#include "favorites/file_system_win32.h"
#include "favorites/icon_source_win32.h"
#include "fixture_process_win32.h"
#include "mainwindow/editor/editor_panel_win32.h"
#include "mainwindow/process_list/icon_cache_win32.h"
#include "mainwindow/process_list/process_panel_win32.h"
#include "mainwindow/status/status_strip_win32.h"
#include "process/process_api_win32.h"
#include "process/process_names_win32.h"
#include "process/system_api_win32.h"
#include "services/balloon_win32.h"

namespace morv::mainwindow {
namespace {

using morv::testing::FixtureExe;
using morv::testing::FixtureProcess;
using morv::testing::PumpMessages;
using morv::testing::SendMouse;
using morv::testing::TestHostWindow;

// The main window's part, as Form1 plays it: the editor, the strip and the
// tooltip of the panel windows.
struct Host : ProcessPanelHost, EditorHost, ProcessListCommands {
  int menus = 0, graphs = 0, refreshes = 0;
  void ProcessListMenu() override { ++menus; }
  void OpenSelectedInGraphs() override { ++graphs; }
  void RefreshProcessList() override { ++refreshes; }
  ProcessPanelWindow* window = nullptr;
  EditorPanel* editor = nullptr;
  ProcessPanel* panel = nullptr;
  StatusStripWindow* strip = nullptr;
  process::ProcessAccess* pa = nullptr;
  std::vector<std::string> messages;

  bool FileFilterOn() override { return false; }
  bool IsFiltered(const std::string&) override { return false; }
  IconHandle FilterIcon() override { return 0; }
  void ShowSelectionInEditor() override {
    if (editor != nullptr) editor->SyncEditorFromProcess();
  }
  void DrawStatusStrip() override {
    if (strip != nullptr && panel != nullptr)
      strip->Draw(panel->ListedCount(), pa->Table().Count(), 3, 420);
  }
  void ShowRowTip(const std::string& text, const std::string& title) override {
    window->ShowRowTip(text, title);
  }
  void HideTip() override { window->HideTip(); }
  process::OleDate Now() override { return process::LocalNow(); }
  void ShowMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title + "|" + text);
  }
  void SetApplyButtonEnabled(bool) override {}
  void SetBusyCursor(bool) override {}
  void PumpMessages() override { morv::testing::PumpMessages(); }
  bool AutoSetOn() override { return false; }
  void RebuildProcessList() override {
    pa->EnumProcessIds();
    panel->RebuildProcessList();
  }
};

// Every part of the panel on one host window, laid out as the main window
// lays them out at its design size.
struct Panels {
  static constexpr int kW = 560, kH = 330;
  explicit Panels(process::ProcessApi& api, process::SystemApi& sys)
      : pa(api, process::Variant::kMain), reader(pa, sys, names), strip(sys), sys_(sys) {
    pa.ReadSystemFacts();
  }
  void Build() {
    window.Create(host_window.hwnd());
    editor_window.Create(host_window.hwnd(), window.list_hwnd());
    strip.Create(host_window.hwnd(), 0, kH - StatusStripWindow::kHeight, kW);
    window.list().Move(30, 4, 526, 260);
    editor_window.PlaceRow(30, 272);
    window.refresh_button().Move(kW - 104, 272, 100, 21);
    window.Connect(panel, editor, editor_window, nullptr, pa, host);
    editor_window.Connect(editor);
    editor.Prepare();
    host.window = &window;
    host.editor = &editor;
    host.panel = &panel;
    host.strip = &strip;
    host.pa = &pa;
    strip.UpdateMemoryMeter();
    strip.SetCpuValue(37);
  }
  void Rebuild() {
    pa.EnumProcessIds();
    panel.RebuildProcessList();
    PumpMessages();
  }
  int RowOf(process::Pid pid) {
    return morv::testing::RowWhere(window.list().model(), kProcPid, std::to_string(pid));
  }
  void Shot(const std::string& name) {
    window.list().model().ReDraw();
    PumpMessages();
    const std::string dir = morv::testing::ExeDir() + "screenshots\\";
    ::CreateDirectoryA(dir.c_str(), nullptr);
    morv::testing::SaveClientArea(host_window.hwnd(), dir + name + ".bmp");
  }

  process::ProcessAccess pa;
  process::Win32ProcessNames names;
  MetricsRowReader reader;
  process::Win32WindowApi windows;
  favorites::Win32IconSource icon_source{nullptr};
  favorites::IconTable table{icon_source};
  Win32ShellIcons shell;
  favorites::Win32FileSystem fs;
  IconCache icons{table, shell, fs, pa, favorites::Folders::ForAppDir("C:\\morv-test\\")};
  TestHostWindow host_window{kW, kH};
  controls::list::FakeHookErrors hook_errors;
  ProcessPanelWindow window{nullptr, hook_errors};
  EditorPanelWindow editor_window;
  StatusStripWindow strip;
  std::vector<favorites::Favorite> no_favorites;
  morv::testing::FakeTimer0 timer;
  Host host;
  PointerHeld pointer_held;
  process::SystemApi& sys_;
  ProcessPanel panel{pa,    sys_, windows,     reader, icons, window.list().control(),
                     timer, host, pointer_held};
  EditorPanel editor{pa, editor_window, host, timer, panel, no_favorites};
};

TEST(ProcessPanelWin32, ShellLibraryComesFromTheSystemFolder) {
  Win32ShellIcons shell;
  ASSERT_TRUE(shell.Loaded());
  char loaded[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameA(shell.module(), loaded, MAX_PATH), 0u);
  char system[MAX_PATH] = {};
  ASSERT_GT(::GetSystemDirectoryA(system, MAX_PATH), 0u);
  EXPECT_EQ(LowerAnsi(loaded), LowerAnsi(std::string(system) + "\\shell32.dll"));
  EXPECT_EQ(LowerAnsi(win32::SystemLibraryPath(kShellLibrary)),
            LowerAnsi(std::string(system) + "\\shell32.dll"));
  // The test program has Shell32 already, so the above holds for any load;
  // a library beside the program only tells a load by full path from one by
  // bare name, which would find it in the program's folder.
  const std::string decoy = "morv_decoy.dll";
  ASSERT_NE(::GetFileAttributesA((morv::testing::ExeDir() + decoy).c_str()),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(win32::LoadSystemLibrary(decoy)) << "loaded from the program's folder";
}

TEST(ProcessPanelWin32, IconsOfRealFilesAndTheirBitmapFiles) {
  process::Win32ProcessApi api;
  process::Win32SystemApi sys;
  Panels p(api, sys);
  const std::string folder = morv::testing::MakeTempFolder("morv_icons");
  const favorites::Folders folders = favorites::Folders::ForAppDir(folder);
  ::CreateDirectoryA(folders.cache_dir.c_str(), nullptr);
  IconCache icons(p.table, p.shell, p.fs, p.pa, folders);
  char win[MAX_PATH] = {};
  ::GetWindowsDirectoryA(win, MAX_PATH);
  const std::string notepad = std::string(win) + "\\notepad.exe";
  const IconHandle icon = icons.CacheFavoriteIcon(notepad);
  EXPECT_NE(icon, 0u);
  const std::string bmp = folders.cache_dir + "notepad.exe.bmp";
  // The file is a picture the favorites loader can turn back into an icon.
  const IconHandle back = p.icon_source.IconFromBitmapFile(bmp);
  EXPECT_NE(back, 0u);
  p.icon_source.DestroyIcon(back);
  // A file of no known type still gets the generic icon.
  EXPECT_NE(icons.GetFileIcon(folder + "nothing-here.exe"), 0u);
  EXPECT_EQ(icons.GetFileIcon("D:\\elsewhere\\NOTEPAD.EXE"), icon);
}

TEST(ProcessPanelWin32, EditorChangesAFixturesAffinityAndPriorityAndItsRowHasATip) {
  FixtureProcess fixture(FixtureExe(), "--window EditorFixture");
  ASSERT_TRUE(fixture.Started());
  process::Win32ProcessApi api;
  process::Win32SystemApi sys;
  Panels p(api, sys);
  p.Build();
  p.Rebuild();
  const int row = p.RowOf(fixture.Pid());
  ASSERT_GE(row, 0);
  controls::ListModel& m = p.window.list().model();
  EXPECT_EQ(LowerAnsi(m.List(row, kProcFile)), "morv_fixture.exe");
  EXPECT_NE(m.List(row, kProcIcon), "0") << m.List(row, -1);
  for (int i = 0; i < m.ListCount(); ++i) m.SelectItem(i, i == row);
  p.editor.SyncEditorFromProcess();
  p.Shot("procpanel_normal");
  // Row 0's icon is drawn (a file without its own icon shows its type's).
  int icon_pixels = 0;
  for (int y = 21; y < 37; ++y)
    for (int x = 2; x < 18; ++x)
      if (p.window.list().PixelAt(x, y) != 0xFFFFFF) ++icon_pixels;
  EXPECT_GT(icon_pixels, 20);
  // Resting on the row shows its tooltip at the list; leaving removes it.
  p.panel.show_file_tips = true;
  p.panel.MouseTip(row);
  EXPECT_EQ(services::BalloonTarget(), p.window.list_hwnd());
  p.panel.MouseTip(-1);
  EXPECT_EQ(services::BalloonWindow(), nullptr);

  // One box per CPU of the machine (at least eight), each enabled when the
  // machine has its CPU, each where a user sees it whole.
  const int boxes = p.editor.BoxCount();
  EXPECT_EQ(boxes, std::max(8, p.pa.MaxCpuIndex() + 1));
  EXPECT_EQ(p.editor_window.ShownCpuBoxes(), boxes);
  for (int i = 0; i < kMaxCpuBoxes; ++i) {
    controls::GradColorChk& box = p.editor_window.cpu_box(i);
    EXPECT_EQ((::GetWindowLongA(box.hwnd(), GWL_STYLE) & WS_VISIBLE) != 0, i < boxes) << i;
    if (i < boxes) {
      EXPECT_EQ(box.Enabled(), (p.pa.MachineCpus() >> i & 1) != 0) << i;
    }
  }
  // A user's clicks: every CPU box but 0 unchecked, "Below" picked.
  for (int i = 0; i < boxes; ++i) {
    if (!p.editor_window.cpu_box(i).Enabled()) continue;
    controls::GradColorChk& box = p.editor_window.cpu_box(i);
    if ((box.Value() == 1) != (i == 0)) SendMouse(box.hwnd(), WM_LBUTTONUP, 5, 5);
  }
  controls::FlatTinyCombo& combo = p.editor_window.priority_combo();
  const int w = combo.ClientWidth(), h = combo.model().row_height();
  SendMouse(combo.hwnd(), WM_LBUTTONDOWN, w - 5, 5, MK_LBUTTON);
  SendMouse(combo.hwnd(), WM_LBUTTONUP, w - 5, 5);
  ASSERT_TRUE(combo.model().IsOpen());
  p.Shot("procpanel_priority_open");
  SendMouse(combo.hwnd(), WM_LBUTTONUP, 20, 6 * h + 1);  // row 6: entry 5, "Below"
  ASSERT_EQ(combo.GetIndex(), 5);
  EXPECT_EQ(p.editor.AffinityText(), "0");

  p.editor.ApplyToSelection();
  EXPECT_TRUE(p.host.messages.empty());
  DWORD_PTR mask = 0, system_mask = 0;
  ASSERT_TRUE(::GetProcessAffinityMask(fixture.Handle(), &mask, &system_mask));
  EXPECT_EQ(mask, 1u);
  EXPECT_EQ(::GetPriorityClass(fixture.Handle()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  const int after = p.RowOf(fixture.Pid());
  ASSERT_GE(after, 0);
  EXPECT_EQ(m.List(after, kProcAffinity), "0");
  EXPECT_EQ(m.List(after, kProcPriority), "Below");
  EXPECT_TRUE(m.Selected(after));

  // Invert: every other enabled CPU.
  SendMouse(p.editor_window.invert_button().hwnd(), WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  SendMouse(p.editor_window.invert_button().hwnd(), WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(p.editor.AffinityText(), process::CpusToAffinityText(p.pa.MachineCpus() & ~1u));
  p.Shot("procpanel_after_apply");
  // Invert of none: every CPU of the machine ("0-14" on fifteen).
  for (int i = 0; i < boxes; ++i) p.editor_window.cpu_box(i).SetValue(0);
  SendMouse(p.editor_window.invert_button().hwnd(), WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  SendMouse(p.editor_window.invert_button().hwnd(), WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(p.editor.AffinityText(), p.pa.AllCpusText());
  if (p.pa.MachineCpus() == 0x7FFF) {
    EXPECT_EQ(boxes, 15);
    EXPECT_EQ(p.editor.AffinityText(), "0-14");
  }
}

TEST(ProcessPanelWin32, ThousandRowsListAndRefreshWithoutLoss) {
  morv::testing::FakeProcessApi api;
  morv::testing::FakeSystemApi sys;
  api.Add(0, "");
  api.Add(4, "C:\\WINDOWS\\System32\\smss.exe");
  for (uint32_t i = 0; i < 1000; ++i)
    api.Add(1000 + 4 * i, "C:\\Fleet\\member" + std::to_string(i) + ".exe").working_set =
        (i + 1) * 1024ull;
  Panels p(api, sys);
  p.Build();
  p.Rebuild();
  controls::ListModel& m = p.window.list().model();
  ASSERT_EQ(m.ListCount(), 1000);
  p.panel.UpdateProcessRows();
  ASSERT_EQ(m.ListCount(), 1000);
  // The last row can be scrolled to and shows its own figures.
  m.SetTopIndex(1000);
  PumpMessages();
  EXPECT_GT(m.TopIndex(), 900);
  int last = -1;
  for (int i = 0; i < m.ListCount(); ++i)
    if (m.List(i, kProcPid) == std::to_string(1000 + 4 * 999)) last = i;
  ASSERT_GE(last, 0);
  EXPECT_EQ(m.List(last, kProcMemory), "1,000");
  EXPECT_EQ(p.strip.texts().processes, "Processes: 1000 of 1000");
  p.Shot("procpanel_1000_rows");
  EXPECT_EQ(api.OpenHandles(), 0);
}

}  // namespace
}  // namespace morv::mainwindow
