// Fixture of the favorites panel and commands tests: an in-memory program
// folder, the favorites list model, the profile store, and fakes of the
// panel's windows and of the main window that record what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_file_system.h"
#include "list_rows.h"
#include "null_hosts.h"
#include "favorites/profiles.h"
#include "mainwindow/favorites/favorites_panel.h"

namespace morv::mainwindow::favorites_testing {

inline constexpr char kApp[] = "C:\\Morv\\";
inline const std::string kHeaderLine = std::string(favorites::kProfileHeader) + "\r\n";

// Both kinds of handle draw on one counter, so the number tells where an icon came from: after a
// default icon 1, the next bitmap icon is 1002. The ranges stay apart while fewer than a thousand
// handles are given out.
struct FakeIcons : favorites::IconSource {
  int next = 1;
  favorites::IconHandle IconFromBitmapFile(const std::string&) override { return 1000 + next++; }
  favorites::IconHandle DefaultIcon() override { return next++; }
  void DestroyIcon(favorites::IconHandle) override {}
};

// The store's host: the main window's side of loading and saving, which
// sorts through the panel.
struct FakeStoreHost : morv::testing::NullHost {
  // Filled by the fixture, since the panel that sorts is built after this host; while it is empty,
  // SortFavs does nothing.
  std::function<void()> sort;
  void SortFavs() override {
    if (sort) sort();
  }
};

struct FakeFavoritesView : FavoritesView {
  FavOptionsModel shown;
  Size panel{kPanelWidth, kPanelHeight};
  Size client{878, 431};
  bool panel_visible = false;
  // The starting value marks a panel that was not opened yet. HidePanel leaves the last position
  // in place, so a test can still read it after closing.
  Point opened_at{-1, -1};
  bool pointer_inside = false;
  bool buttons_down = false;
  Point pointer{100, 100};
  bool over_list = true;
  bool editor_visible = false;
  std::string editor_text;
  int focus_list = 0;
  std::vector<ProfileMenuEntry> copy_entries, move_entries;
  int menu_choice = 0;
  int menus = 0;
  // Called when the menu opens (a hotkey arriving meanwhile).
  std::function<void()> during_menu;

  std::vector<std::string> notes;
  void ShowPanelState(const FavOptionsModel& m) override { shown = m; }
  void ShowPanelNote(const std::string& text) override { notes.push_back(text); }
  Size PanelSize() override { return panel; }
  Size MainClientSize() override { return client; }
  void OpenPanelAt(Point at) override {
    opened_at = at;
    panel_visible = true;
  }
  void HidePanel() override { panel_visible = false; }
  bool PanelVisible() override { return panel_visible; }
  bool PointerInsidePanel() override { return pointer_inside; }
  bool AnyMouseButtonDown() override { return buttons_down; }
  Point PointerInMainWindow() override { return pointer; }
  bool PointerOverList() override { return over_list; }
  void FocusList() override { ++focus_list; }
  void ShowEditor(const std::string& text) override {
    editor_visible = true;
    editor_text = text;
  }
  void HideEditor() override { editor_visible = false; }
  bool EditorVisible() override { return editor_visible; }
  // Records the entries offered, then runs during_menu, and only then reads menu_choice, so the
  // callback can still change the answer while the menu counts as open.
  int PopupFavMenu(const std::vector<ProfileMenuEntry>& copy,
                   const std::vector<ProfileMenuEntry>& move) override {
    ++menus;
    copy_entries = copy;
    move_entries = move;
    if (during_menu) during_menu();
    return menu_choice;
  }
  // Tile t is 256 pixels of colour 0x100 * t + 1.
  std::vector<uint32_t> TilePixels(int tile) override {
    // Each tile gets its own colour, for example 0x201 for tile 2, so a test can tell which tile
    // was used.
    return std::vector<uint32_t>(256, 0x100u * static_cast<uint32_t>(tile) + 1);
  }
  std::vector<std::string> launches;  // "file|parameters|folder"
  void ShellOpen(const std::string& file, const std::string& parameters,
                 const std::string& folder) override {
    launches.push_back(file + "|" + parameters + "|" + folder);
  }
};

// The message box answers from a queue (7 when it is empty) and keeps
// every message as "title|text|buttons".
struct FakeMessageUi : MessageUi {
  std::vector<std::string> messages;
  std::deque<int> answers;
  std::function<void()> during_message;
  // The message is stored before during_message runs, and the queue is looked at after it, so the
  // callback may still add an answer. With 6 queued, the first box returns 6 and the next returns
  // 7.
  int MsgBox(const std::string& text, int buttons, const std::string& title) override {
    messages.push_back(title + "|" + text + "|" + std::to_string(buttons));
    if (during_message) during_message();
    if (answers.empty()) return 7;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void WaitCursor(bool) override {}
  void PumpMessages() override {}
};

struct FakePanelHost : FavoritesPanelHost {
  bool engine_running = true;
  bool watch_running = false;
  int engine_starts = 0;
  int resets = 0;
  bool auto_set = false;
  int set_favs = 0, rebuilds = 0, fav_matches = 0, status = 0, profile_lists = 0, redraws = 0;
  bool minimized = false;
  bool launch_fav = true;
  std::vector<std::string> icons_read;  // FileIconPixels' paths
  int closed_dialogs = 0;
  std::vector<std::string> cached_icons;

  void StopEngineTimer() override { engine_running = false; }
  void StartEngineTimer() override {
    engine_running = true;
    ++engine_starts;
  }
  void StartWatchTimer() override { watch_running = true; }
  void StopWatchTimer() override { watch_running = false; }
  void ResetProcessCount() override { ++resets; }
  std::function<void(const std::string&)> set_profile;
  // Calls set_profile without a check, so it must be filled before a profile change; the fixture's
  // constructor does that.
  void SetCurrentProfile(const std::string& name) override { set_profile(name); }
  bool AutoSetOn() override { return auto_set; }
  void SetFavs() override { ++set_favs; }
  void RebuildProcessList() override { ++rebuilds; }
  void SelectFavMatch() override { ++fav_matches; }
  void DrawStatusStrip() override { ++status; }
  void ListProfiles() override { ++profile_lists; }
  bool IsMinimized() override { return minimized; }
  void RedrawFavorites() override { ++redraws; }
  // Answers 77 whatever the path, so the path asked for is found in cached_icons, not in the
  // handle.
  favorites::IconHandle CacheFavoriteIcon(const std::string& path) override {
    cached_icons.push_back(path);
    return 77;
  }
  // A file's icon: 256 pixels of 0x00ABCDEF.
  std::vector<uint32_t> FileIconPixels(const std::string& path) override {
    icons_read.push_back(path);
    return std::vector<uint32_t>(256, 0xABCDEF);
  }
  int max_cpu = 3;
  int MaxCpuIndex() override { return max_cpu; }
  std::string AllCpusText() override {
    // Worked out from max_cpu, so a test that changes it gets a matching index and text.
    return process::CpusToAffinityText(process::CpusUpTo(max_cpu));
  }
  bool LaunchFavOn() override { return launch_fav; }
  void CloseDialogsAndMinimize() override { ++closed_dialogs; }
};

class FavoritesFixture : public ::testing::Test {
 protected:
  FavoritesFixture() {
    list.SetColumnCount(6);
    list.SetColumnMaxSeen(5);
    // These callbacks reach panel and store, which exist by now because the constructor body runs
    // after the members are built. They close the loop: the store sorts through its host, and the
    // panel's host changes the profile through the store.
    store_host.sort = [this] { panel.SortFavs(); };
    host.set_profile = [this](const std::string& name) { store.SetCurrentProfile(name); };
  }

  static std::string ProfilePath(int n) { return kApp + favorites::ProfileName(n); }
  void Exe(const std::string& path) { fs.Put(path, "MZ"); }
  // Writes profile n with the lines (each without its CR LF) and makes
  // their files exist.
  void Profile(int n, const std::vector<std::string>& lines) {
    std::string bytes = kHeaderLine;
    for (const auto& l : lines) {
      bytes += l + "\r\n";
      Exe(SplitPath(l));
    }
    fs.Put(ProfilePath(n), bytes);
  }
  // Skips kFavPath tabs and takes the text up to the next one, or to the end of the line if there
  // is none. With an index of 3, "a\tb\tc\tp\tx" would give "p". The line needs at least that many
  // tabs: a failed find is npos, and adding 1 puts start back to 0.
  static std::string SplitPath(const std::string& line) {
    size_t start = 0;
    for (int i = 0; i < favorites::kFavPath; ++i) start = line.find('\t', start) + 1;
    return line.substr(start, line.find('\t', start) - start);
  }
  // The profile has to be current before loading, and sorting comes last because it works on the
  // rows just loaded. Call Profile first so that there is a file to load.
  void Load(int n = 1) {
    store.SetCurrentProfile(favorites::ProfileName(n));
    store.LoadFavorites();
    panel.SortFavs();
  }
  std::vector<std::string> Column(int c) const { return morv::testing::ColumnCells(list, c); }
  int Row(const std::string& name) const {
    return morv::testing::RowWhere(list, favorites::kFavName, name);
  }
  void Select(const std::vector<std::string>& names) {
    for (int r = 0; r < list.ListCount(); ++r) list.SelectItem(r, false);
    for (const auto& n : names) list.SelectItem(Row(n), true);
  }
  // Names come in row order, not in the order they were selected.
  std::vector<std::string> SelectedNames() const {
    std::vector<std::string> out;
    for (int r = 0; r < list.ListCount(); ++r)
      if (list.Selected(r)) out.push_back(list.List(r, favorites::kFavName));
    return out;
  }

  // The order matters: members are built from top to bottom and later ones are handed earlier
  // ones, so icons follows icon_source, store follows fs, list, icons and store_host, and panel
  // comes last.
  morv::testing::FakeFileSystem fs;
  FakeIcons icon_source;
  favorites::IconTable icons{icon_source};
  FakeStoreHost store_host;
  controls::ListModel list;
  favorites::ProfileStore store{fs, favorites::Folders::ForAppDir(kApp), list, icons, store_host};
  FakeFavoritesView view;
  FakePanelHost host;
  FakeMessageUi ui;
  PointerHeld pointer_held;
  ListSort sort;
  FavoritesPanel panel{store, list, fs, view, host, ui, pointer_held, sort};
};

}  // namespace morv::mainwindow::favorites_testing
