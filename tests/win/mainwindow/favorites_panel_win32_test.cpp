// The favorites panels in real windows: the options panel's boxes, label
// and shadow, the parameter editor's keys, the icon strip's bitmaps,
// with the profile written to a real temporary folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/text.h"
#include "controls/colors_win32.h"
#include "controls/list/list_control_win32.h"
#include "favorites/file_system_win32.h"
#include "favorites/icon_source_win32.h"
#include "fixture_process_win32.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/favorites/favorites_panel_win32.h"
#include "mainwindow/hook_errors_win32.h"
#include "mainwindow/process_list/icon_cache_win32.h"
#include "mainwindow/favorites/panel_shadow.h"
#include "null_hosts.h"
#include "process/process_access.h"
#include "process/process_api_win32.h"
#include "test_window_win32.h"

namespace morv::mainwindow {
namespace {

using controls::list::ListDesign;
using controls::list::ListInstance;
using controls::list::UcList1;
using morv::testing::PumpMessages;
using morv::testing::ReadWholeFile;
using morv::testing::TestHostWindow;

// The store needs this host in its constructor and the panel needs the store, so the pointer can
// only be filled in once both exist. Until the fixture sets it, a SortFavs call would go through
// null.
struct StoreHost : morv::testing::NullHost {
  FavoritesPanel* panel = nullptr;
  void PumpMessages() override { morv::testing::PumpMessages(); }
  void SortFavs() override { panel->SortFavs(); }
};

// One object plays two parts and is passed to the panel twice, as its host and as its message box.
// No real box opens: the text is recorded and a fixed answer returned at once, so a test never
// blocks waiting for a click.
struct PanelHost : FavoritesPanelHost, MessageUi {
  std::vector<std::string> messages;
  int MsgBox(const std::string& text, int, const std::string&) override {
    messages.push_back(text);
    return 7;
  }
  void WaitCursor(bool) override {}
  void PumpMessages() override { morv::testing::PumpMessages(); }
  void StopEngineTimer() override {}
  void StartEngineTimer() override {}
  void StartWatchTimer() override {}
  void StopWatchTimer() override {}
  void ResetProcessCount() override {}
  void SetCurrentProfile(const std::string&) override {}
  bool AutoSetOn() override { return false; }
  void SetFavs() override {}
  void RebuildProcessList() override {}
  void SelectFavMatch() override {}
  void DrawStatusStrip() override {}
  void ListProfiles() override {}
  bool IsMinimized() override { return false; }
  void RedrawFavorites() override {}
  favorites::IconHandle CacheFavoriteIcon(const std::string&) override { return 0; }
  Win32ShellIcons shell;
  // Real shell icons are used here. The handle from ExtractSmallIcon belongs to this function, so
  // the pixels are rendered before it is destroyed. A file without an icon gives an empty vector.
  std::vector<uint32_t> FileIconPixels(const std::string& path) override {
    const IconHandle icon = shell.ExtractSmallIcon(path);
    if (icon == 0) return {};
    std::vector<uint32_t> pixels = shell.RenderIcon(icon);
    shell.DestroyIcon(icon);
    return pixels;
  }
  // The index of the last CPU, not a count: 3 leaves boxes 0 to 3 usable and turns box 4 off. A
  // test that wants another machine sets it before it opens the options panel.
  int max_cpu = 3;
  int MaxCpuIndex() override { return max_cpu; }
  std::string AllCpusText() override { return "0123"; }
  // Off unless a test turns it on; the double-click test does so before its ListDblClick.
  bool launch_fav = false;
  bool LaunchFavOn() override { return launch_fav; }
  void CloseDialogsAndMinimize() override {}
};

// Each test starts with a fresh folder, a profile of one favorite and that favorite selected in a
// visible list. The objects refer to one another, so the order in the constructor and the order of
// the members both matter.
class FavoritesPanelWin32 : public ::testing::Test {
 protected:
  FavoritesPanelWin32() : host_window(700, 420) {
    app = morv::testing::MakeTempFolder("morv favorites panel test");
    exe = app + "tool.exe";
    // Two bytes are enough, since the tests need the file to exist but never start it.
    fs.WriteFileAtomic(exe, "MZ");
    // The fields are split by tabs: name, CPUs, priority, path, parameter. In this short form each
    // digit is a CPU, so "01" means CPUs 0 and 1, not CPU 1.
    fs.WriteFileAtomic(app + "My Favs 1", std::string(favorites::kProfileHeader) +
                                              "\r\nTool.exe\t01\tHigh\t" + exe + "\t-a\r\n");
    list.Create(host_window.hwnd(), 10, 10, 500, 380, ListDesign(ListInstance::kFavoritesList));
    window = std::make_unique<FavoritesPanelWindow>(host_window.hwnd(), list);
    EXPECT_TRUE(window->Create());
    store = std::make_unique<favorites::ProfileStore>(fs, favorites::Folders::ForAppDir(app),
                                                      list.model(), icons, store_host);
    store->CreateFolders();
    panel = std::make_unique<FavoritesPanel>(*store, list.model(), fs, *window, host, host,
                                             pointer_held, sort);
    // This closes the circle between store and panel and comes before Reload, so that a sort asked
    // for during loading finds its panel.
    store_host.panel = panel.get();
    // The window was built before the panel, which takes it by reference, so the way back from
    // window to panel is joined here in a second step.
    window->Bind(panel.get());
    panel->Reload();
    // The options panel and the editor work on the selected favorite. A test that rewrites the
    // profile has to repeat this pair, Reload and then SelectItem.
    list.model().SelectItem(0, true);
    ::ShowWindow(host_window.hwnd(), SW_SHOWNORMAL);
    PumpMessages();
  }

  // Members are destroyed from the last to the first: the panel goes before the store, the hosts
  // and the windows it refers to, and the list before the shared state and error hooks it was
  // given.
  TestHostWindow host_window;
  std::string app, exe;
  favorites::Win32FileSystem fs;
  win32::UniqueIcon default_icon{::LoadIconA(nullptr, IDI_APPLICATION)};
  favorites::Win32IconSource icon_source{default_icon.Get()};
  favorites::IconTable icons{icon_source};
  controls::list::ListShared shared;
  MsgBoxHookErrors hook_errors;
  UcList1 list{ListInstance::kFavoritesList, &shared, hook_errors};
  std::unique_ptr<FavoritesPanelWindow> window;
  PointerHeld pointer_held;
  ListSort sort;
  StoreHost store_host;
  PanelHost host;
  std::unique_ptr<favorites::ProfileStore> store;
  std::unique_ptr<FavoritesPanel> panel;
};

TEST_F(FavoritesPanelWin32, BoxesLabelAndShadow) {
  FavOptsWindow& w = window->options_window();
  EXPECT_FALSE(::IsWindowVisible(w.hwnd()));
  panel->OpenOptionsPanel();
  PumpMessages();
  ASSERT_TRUE(::IsWindowVisible(w.hwnd()));
  RECT r{};
  ::GetWindowRect(w.hwnd(), &r);
  // The shadow is part of the panel's own window, which grows to the right and downwards while
  // open and shrinks back when closed.
  EXPECT_EQ(r.right - r.left, kPanelWidth + kShadowDepth);
  EXPECT_EQ(r.bottom - r.top, kPanelHeight + kShadowDepth);
  // The union of the favorite's CPUs, and the boxes beyond MaxCpuIndex off.
  EXPECT_EQ(::SendMessageA(w.check(0), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessageA(w.check(1), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessageA(w.check(FavOptionsModel::kNoSetBox), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(::IsWindowEnabled(w.check(4)));
  EXPECT_TRUE(w.label().enabled());
  // The shadow: the covered background darkened, fading in at the top.
  ::MapWindowPoints(nullptr, host_window.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  const int W = kPanelWidth + kShadowDepth;
  const int H = kPanelHeight + kShadowDepth;
  // The rectangle is in the host's client coordinates by now. Three pixels past the panel's right
  // edge, in the same row, lies uncovered background to compare the shadow with.
  const COLORREF under = morv::testing::ScreenPixel(host_window.hwnd(), r.left + W + 3, r.top + 40);
  // Column W - 1 is the outermost of the shadow, where the shade is weakest: -15.
  const COLORREF deep = morv::testing::ScreenPixel(window->options_window().hwnd(), W - 1, 40);
  const COLORREF top = morv::testing::ScreenPixel(window->options_window().hwnd(), W - 1, 1);
  EXPECT_EQ(deep, controls::ShadeColor(under, -15)) << std::hex << under << " " << deep;
  EXPECT_EQ(top, morv::testing::ScreenPixel(host_window.hwnd(), r.left + W + 3, r.top + 1));
  // No real colour has all bits set, so this only shows that the bottom strip can be read, not how
  // dark it is.
  EXPECT_NE(morv::testing::ScreenPixel(window->options_window().hwnd(), 40, H - 1), 0xFFFFFFFFu);

  // Clicks through the real buttons: "No Set" then "Low", and Apply.
  ::SendMessageA(w.check(FavOptionsModel::kNoSetBox), BM_CLICK, 0, 0);
  // "No Set" and the CPU boxes exclude each other: checking it clears the CPUs.
  EXPECT_EQ(::SendMessageA(w.check(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(w.label().enabled()) << "both No Set: Apply disabled";
  ::SendMessageA(w.option(5), BM_CLICK, 0, 0);
  // One of the two choices is enough: a priority alone enables Apply while the CPUs stay at "No
  // Set".
  EXPECT_TRUE(w.label().enabled());
  // Hover look: the highlight colour behind the text.
  morv::testing::SendMouse(w.label().hwnd(), WM_MOUSEMOVE, 2, 2);
  PumpMessages();
  EXPECT_TRUE(w.label().hot());
  EXPECT_EQ(morv::testing::ScreenPixel(w.label().hwnd(), 1, 1), ::GetSysColor(COLOR_HIGHLIGHT));
  // The label acts on the release; no button-down is sent to it.
  morv::testing::SendMouse(w.label().hwnd(), WM_LBUTTONUP, 2, 2);
  PumpMessages();
  // The CPUs are still "01" although their boxes were cleared: "No Set" leaves the stored value
  // alone and only the priority changes from High to Low.
  EXPECT_NE(ReadWholeFile(app + "My Favs 1").find("Tool.exe\t01\tLow\t"), std::string::npos);
  // Closed: hidden and back to its plain size.
  EXPECT_FALSE(::IsWindowVisible(w.hwnd()));
  ::GetWindowRect(w.hwnd(), &r);
  EXPECT_EQ(r.right - r.left, kPanelWidth);
  EXPECT_EQ(r.bottom - r.top, kPanelHeight);
  EXPECT_FALSE(w.label().enabled());
}

// 32 CPUs leave no room for captions: numbered badges stand in for the
// check boxes, show the favorite's CPUs and change them like the boxes.
TEST_F(FavoritesPanelWin32, ThirtyTwoCpusAreNumberedBadges) {
  // Set before the panel opens, because the layout depends on it.
  host.max_cpu = 31;
  fs.WriteFileAtomic(app + "My Favs 1", std::string(favorites::kProfileHeader) +
                                            "\r\nTool.exe\t0-3,20-23\tHigh\t" + exe + "\t-a\r\n");
  panel->Reload();
  list.model().SelectItem(0, true);
  FavOptsWindow& w = window->options_window();
  panel->OpenOptionsPanel();
  PumpMessages();
  ASSERT_TRUE(w.ShowsBadges());
  EXPECT_FALSE(::IsWindowVisible(w.check(20)));
  // "No Set" has no CPU number and remains an ordinary check box.
  EXPECT_TRUE(::IsWindowVisible(w.check(FavOptionsModel::kNoSetBox)));
  // Both ends of each range count as inside. The next line takes the neighbours just outside, 4,
  // 19 and 24, and the last CPU, 31.
  for (int cpu : {0, 3, 20, 23}) EXPECT_EQ(w.badge(cpu).Value(), 1) << cpu;
  for (int cpu : {4, 19, 24, 31}) EXPECT_EQ(w.badge(cpu).Value(), 0) << cpu;
  ASSERT_TRUE(::IsWindowVisible(w.badge(31).hwnd()));
  // Column four, row eight, beside the priority options.
  RECT r{};
  ::GetWindowRect(w.badge(31).hwnd(), &r);
  ::MapWindowPoints(nullptr, w.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 51);
  EXPECT_EQ(r.right - r.left, 13);
  // The number is drawn: "20" dark on its green badge, "24" white on red.
  auto ink = [&](int cpu, COLORREF c) {
    // Counts exact matches only, so blended edge pixels of a digit are left out.
    int n = 0;
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) n += w.badge(cpu).PixelAt(x, y) == c ? 1 : 0;
    return n;
  };
  EXPECT_GT(ink(20, RGB(0, 0, 0)), 10);
  EXPECT_GT(ink(24, RGB(255, 255, 255)), 10);
  // A click on CPU 4's badge, then Apply: the favorite's list form grows.
  morv::testing::SendMouse(w.badge(4).hwnd(), WM_LBUTTONDOWN, 5, 5);
  morv::testing::SendMouse(w.badge(4).hwnd(), WM_LBUTTONUP, 5, 5);
  PumpMessages();
  EXPECT_EQ(w.badge(4).Value(), 1);
  morv::testing::SendMouse(w.label().hwnd(), WM_MOUSEMOVE, 2, 2);
  morv::testing::SendMouse(w.label().hwnd(), WM_LBUTTONUP, 2, 2);
  PumpMessages();
  // CPU 4 touches the range 0-3, so the two are written as 0-4 and not as a separate entry; 20-23
  // is unchanged.
  EXPECT_NE(ReadWholeFile(app + "My Favs 1").find("Tool.exe\t0-4,20-23\tHigh\t"), std::string::npos)
      << ReadWholeFile(app + "My Favs 1");
}

TEST_F(FavoritesPanelWin32, ParameterEditorKeys) {
  HWND edit = window->editor();
  panel->OpenEditor();
  PumpMessages();
  ASSERT_TRUE(::IsWindowVisible(edit));
  // The editor must really hold the focus, since losing it is what closes the editor at the end of
  // this test.
  EXPECT_EQ(::GetFocus(), edit);
  char text[64] = {};
  ::GetWindowTextA(edit, text, sizeof(text));
  EXPECT_STREQ(text, "-a");
  // TAB typed into it is refused.
  ::SendMessageA(edit, WM_CHAR, '\t', 0);
  ::SendMessageA(edit, WM_CHAR, 'b', 0);
  ::GetWindowTextA(edit, text, sizeof(text));
  // The letter lands behind "-a", so the editor opens with the caret at the end and the old text
  // not selected. A tab would split the profile line into one field too many.
  EXPECT_STREQ(text, "-ab");
  // Esc: nothing written.
  ::SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  // The edit window is hidden, not destroyed, so the same handle serves each later opening.
  EXPECT_FALSE(::IsWindowVisible(edit));
  EXPECT_NE(ReadWholeFile(app + "My Favs 1").find("\t-a\r\n"), std::string::npos);
  // Enter writes the text; the list gets the focus back.
  panel->OpenEditor();
  ::SetWindowTextA(edit, "-x\ty");  // as a paste could leave it
  ::SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  PumpMessages();
  EXPECT_FALSE(::IsWindowVisible(edit));
  // SetWindowText does not pass through the key check, so the tab has to be dropped on writing as
  // well: "-x", tab, "y" becomes "-xy".
  EXPECT_NE(ReadWholeFile(app + "My Favs 1").find("\t-xy\r\n"), std::string::npos);
  EXPECT_EQ(::GetFocus(), list.hwnd());
  // Losing the focus closes it without writing.
  panel->OpenEditor();
  ::SetWindowTextA(edit, "-lost");
  ::SetFocus(list.hwnd());
  // SetFocus delivers the focus loss before it returns, so no messages need pumping first.
  EXPECT_FALSE(::IsWindowVisible(edit));
  EXPECT_EQ(ReadWholeFile(app + "My Favs 1").find("-lost"), std::string::npos);
}

TEST_F(FavoritesPanelWin32, IconStripWritesTheTileOrTheFilesIcon) {
  panel->OpenOptionsPanel();
  IconStripWindow& strip = window->options_window().strip();
  // Tiles are stacked downwards and counted from 0; this point is three pixels into tile 2.
  morv::testing::SendMouse(strip.hwnd(), WM_MOUSEMOVE, 5, 2 * kTileSize + 3);
  morv::testing::SendMouse(strip.hwnd(), WM_LBUTTONUP, 5, 2 * kTileSize + 3);
  PumpMessages();
  const std::string bmp = app + "Cache\\Tool.exe.bmp";
  const std::string bytes = ReadWholeFile(bmp);
  // A 24-bit bitmap: 14 + 40 bytes of headers, then 16 rows of 48 bytes, which need no padding,
  // 822 in all.
  ASSERT_EQ(bytes.size(), 54u + 16 * 16 * 3);
  // The icon made from it is 16 x 16 and the tile's pixels came through.
  win32::UniqueGdiObject loaded(
      ::LoadImageA(nullptr, bmp.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_TRUE(loaded);
  BITMAP b{};
  ::GetObjectA(loaded.Get(), sizeof(b), &b);
  EXPECT_EQ(b.bmWidth, 16);
  EXPECT_EQ(b.bmHeight, 16);
  EXPECT_EQ(StripTilePixels(2).size(), 256u);
  // An index without a tile picture gives an empty result, not an error.
  EXPECT_TRUE(StripTilePixels(10).empty());
  EXPECT_FALSE(::IsWindowVisible(window->options_window().hwnd()));
  // Tile 9 writes the file's own icon (Notepad's), which differs from the
  // tile just written.
  char windows[MAX_PATH] = {};
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  panel->OpenOptionsPanel();
  // Only the path changes. The name stays Tool.exe, and the bitmap is named after it, so the
  // second write replaces the file read above.
  fs.WriteFileAtomic(app + "My Favs 1", std::string(favorites::kProfileHeader) +
                                            "\r\nTool.exe\t01\tHigh\t" + windows +
                                            "\\notepad.exe\t-a\r\n");
  panel->Reload();
  list.model().SelectItem(0, true);
  morv::testing::SendMouse(strip.hwnd(), WM_MOUSEMOVE, 5, 9 * kTileSize + 3);
  morv::testing::SendMouse(strip.hwnd(), WM_LBUTTONUP, 5, 9 * kTileSize + 3);
  PumpMessages();
  const std::string own = ReadWholeFile(bmp);
  EXPECT_EQ(own.size(), bytes.size());
  EXPECT_NE(own, bytes);
}

TEST_F(FavoritesPanelWin32, DoubleClickLaunchesTheFavoritesOwnFileWithItsParameter) {
  // A favorite named like a program beside the test (the search path and
  // the current folder hold another morv_fixture.exe).
  const std::string own = app + "morv_fixture.exe";
  // The copy has the same file name as the original, so only its full path can show which of the
  // two was started.
  ASSERT_TRUE(
      ::CopyFileA((morv::testing::ExeDir() + "morv_fixture.exe").c_str(), own.c_str(), FALSE));
  fs.WriteFileAtomic(app + "My Favs 1", std::string(favorites::kProfileHeader) +
                                            "\r\nMorv_fixture.exe\t01\tHigh\t" + own +
                                            "\t--window LaunchedFavorite --exit-after 20000\r\n");
  panel->Reload();
  list.model().SelectItem(0, true);
  host.launch_fav = true;
  panel->ListDblClick(1);
  HWND launched = nullptr;
  // Waits at most 200 times 50 ms, ten seconds, and stops as soon as the window is found. Its
  // title comes from the parameter, so finding it proves both the start and the parameter.
  for (int i = 0; i < 200 && launched == nullptr; ++i) {
    ::Sleep(50);
    launched = ::FindWindowA("MorvFixtureWnd", "LaunchedFavorite");
  }
  ASSERT_NE(launched, nullptr) << "the parameter reached the program";
  DWORD pid = 0;
  ::GetWindowThreadProcessId(launched, &pid);
  process::Win32ProcessApi api;
  process::ProcessAccess pa(api, process::Variant::kMain);
  // The decisive check: a start by bare name could have found the other copy, which would open the
  // same window.
  EXPECT_TRUE(EqualsNoCase(pa.GetProcessPath(pid), own)) << pa.GetProcessPath(pid);
  // The launched program is not owned by the fixture, so the test ends it itself.
  pa.KillProcess(pid);
}

}  // namespace
}  // namespace morv::mainwindow
