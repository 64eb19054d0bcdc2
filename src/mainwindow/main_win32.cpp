// Morvane2.exe: the main program. The creation of the main window is the
// program's start and its destruction the program's end: this file builds
// the OS adapters, the settings store, the program's state and the window,
// hands them to MainWindow, runs its start-up and then the message loop.
// Everything outlives the window's decisions: they are destroyed in the
// reverse order of their making.
#include <windows.h>

#include <string>

#include "art/artwork_ids.h"
#include "common/handles_win32.h"
#include "favorites/file_system_win32.h"
#include "favorites/icon_source_win32.h"
#include "filter/filter_list.h"
#include "mainwindow/dialogs_win32.h"
#include "mainwindow/engine_timer.h"
#include "mainwindow/favorites_commands_win32.h"
#include "mainwindow/hook_errors_win32.h"
#include "mainwindow/icon_cache_win32.h"
#include "mainwindow/main_panels_win32.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/window_self_win32.h"
#include "process/process_api_win32.h"
#include "process/process_snapshot.h"
#include "process/system_api_win32.h"
#include "services/service_options.h"
#include "services/timers_win32.h"
#include "settings/settings_store.h"
#include "settings/start_with_windows.h"
#include "settings/user_registry_win32.h"

namespace {

namespace mw = morv::mainwindow;

// The options window, the filter dialog and the favorite options panel as
// the main window's other windows (the graph windows and the meter join
// here as they come).
class ProgramWindows final : public mw::OtherWindows {
 public:
  ProgramWindows(mw::ProgramDialogs& dialogs, mw::FavoritesCommands& favorites)
      : dialogs_(dialogs), favorites_(favorites) {}
  bool OptionsWindowOpen() override { return dialogs_.OptionsWindowOpen(); }
  void ShowOptionsWindowOwned() override { dialogs_.ShowOptionsWindowOwned(); }
  void RefreshProfileLists() override { dialogs_.RefreshProfileLists(); }
  void CloseFilterDialog() override { dialogs_.CloseFilterDialog(); }
  void CloseAll() override { dialogs_.CloseAll(); }
  bool FavOptionsVisible() override { return favorites_.FavOptionsVisible(); }
  void CloseFavOptions() override { favorites_.CloseFavOptions(); }

 private:
  mw::ProgramDialogs& dialogs_;
  mw::FavoritesCommands& favorites_;
};

HICON DefaultFavoriteIcon(HINSTANCE instance) {
  morv::win32::UniqueGdiObject bmp(
      ::LoadImageA(instance, MAKEINTRESOURCEA(morv::art::kDefaultFavIcon), IMAGE_BITMAP, 0, 0, 0));
  return bmp ? morv::favorites::BitmapToIcon(static_cast<HBITMAP>(bmp.Get())) : nullptr;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  morv::process::Win32ProcessApi api;
  morv::process::ProcessAccess pa(api, morv::process::Variant::kMain);
  morv::process::Win32SystemApi sys;
  // One look at every process per engine tick, for the engine and the lists.
  morv::process::ProcessSnapshot snapshot(sys);
  pa.AttachSnapshot(&snapshot);
  morv::favorites::Win32FileSystem fs;
  morv::win32::UniqueIcon default_icon(DefaultFavoriteIcon(instance));
  morv::favorites::Win32IconSource icon_source(default_icon.Get());
  morv::favorites::IconTable icons(icon_source);
  morv::settings::Win32UserRegistry registry;
  morv::settings::SettingsStore store(registry);
  mw::ProgramState state;

  mw::MainForm form(instance, store, state, sys);
  if (!form.Create()) return 1;
  mw::MainWindow main(
      mw::MainWindowDeps{pa, sys, fs, icons, store, morv::services::ProgramApiTimers(),
                         morv::services::ProgramHotkeyPoll(), morv::favorites::ExecutableFolder()},
      state, form, form.process_list().control(), form.favorites_list().control(), form.tray());
  mw::Form1Panels panels(form, main, pa, sys, fs, icons,
                         morv::favorites::Folders::ForAppDir(morv::favorites::ExecutableFolder()));
  main.SetPanels(&panels);
  form.Attach(main);
  // The window services obey the options the program has in effect.
  morv::settings::MirrorOptionSource options(main.settings().options);
  morv::services::UseOptions(&options);
  form.tray().on_mouse = [&main](int message) { main.TrayMouse(message); };
  morv::services::SetHotkeyActions(
      {[&main] { main.engine().SetFavs(); }, [&main](int index) { main.MnuFavPick(index); }});

  // The options window, the file filter, the help file and the hand-over.
  morv::settings::StartWithWindows run(registry);
  mw::EngineTimerOnApiTimers engine_timer(morv::services::ProgramApiTimers());
  mw::MsgBoxHookErrors hook_errors;
  mw::DialogHooks hooks;
  hooks.main_window = [&form] { return form.hwnd(); };
  hooks.main_minimized = [&main] { return main.Minimized(); };
  hooks.minimize_main = [&form] { form.Minimize(); };
  hooks.always_on_top = [&form] { return form.ToolbarButtonChecked(1, mw::kOnTopButton); };
  hooks.filter_toggle = [&form](bool enabled, bool checked) {
    form.SetToolbarButton(1, mw::kFileFilterButton, enabled, checked);
  };
  hooks.reset_process_count = [&main] { main.ForceProcessRefresh(); };
  hooks.update_splitter = [&main] { main.UpdateSplitter(); };
  hooks.reset_column_widths = [&main] { main.ResetColumnWidths(); };
  hooks.stop_program_timers = [] { morv::services::ProgramApiTimers().StopProgramTimers(); };
  hooks.resume_running = [&form] {
    form.CreateInstanceMutex();
    morv::services::ApiTimers& timers = morv::services::ProgramApiTimers();
    timers.Start(mw::kEngineTimer, 500);
    timers.Start(mw::kTrayTimer, 500);
    form.ShowNormal();
    form.Show();
  };
  hooks.pump = [&form] { form.PumpMessages(); };
  hooks.kill_mutex = [&main] { main.KillMutex(); };
  hooks.save_settings_now = [&main] { main.SaveSettingsNow(); };
  hooks.exit_program = [&main] { main.ExitProgram(); };
  hooks.set_enforce_seconds = [&main](int s) {
    main.engine().EnforceIntervalSeconds = static_cast<int16_t>(s);
  };
  hooks.enforce_on = [&main] { return main.engine().EnforceOn == 1; };
  hooks.enforce_seconds = [&main] { return static_cast<int>(main.engine().EnforceIntervalSeconds); };
  hooks.apply_hotkeys = [](bool on) { morv::services::ProgramHotkeyPoll().ApplyOption(on); };
  mw::ProgramDialogs dialogs(
      mw::DialogDeps{store, main.settings(), state, run, fs,
                     morv::favorites::Folders::ForAppDir(morv::favorites::ExecutableFolder()),
                     engine_timer, hook_errors, form.process_list().control().shared()},
      hooks);
  // The favorites list's panels and the toolbars' and menus' commands: the
  // process list, the editor, the status strip and the icon cache are the
  // panels', the filter and the other windows the dialogs'.
  mw::Win32ShellIcons shell_icons;
  mw::IconCache& icon_cache = panels.icon_cache();
  mw::FavoritesCommands favorites(form, main, fs, pa, morv::favorites::ExecutableFolder());
  mw::FavoritesCommands::Links& links = favorites.links;
  links.process_panel = &panels.process_panel();
  links.draw_status_strip = [&panels] { panels.DrawStatusStrip(); };
  links.apply_to_selection = [&panels] { panels.ApplyToSelection(); };
  links.cache_favorite_icon = [&icon_cache](const std::string& path) {
    return icon_cache.CacheFavoriteIcon(path);
  };
  links.file_icon_pixels = [&icon_cache, &shell_icons](const std::string& path) {
    const mw::IconHandle icon = icon_cache.ExtractFileIcon(path);
    if (icon == 0) return std::vector<uint32_t>();
    std::vector<uint32_t> pixels = shell_icons.RenderIcon(icon);
    shell_icons.DestroyIcon(icon);
    return pixels;
  };
  links.list_profiles = [&dialogs] { dialogs.RefreshProfileLists(); };
  links.filter_holds = [&dialogs](const std::string& name) {
    return morv::filter::IsFilteredName(dialogs.filter_list(), name);
  };
  links.add_to_filter = [&dialogs, &icon_cache](const std::string& name, morv::process::Pid pid) {
    icon_cache.CacheFilterIconForPid(pid);
    dialogs.filter_list().AddItem(name, true);
  };
  links.save_filter = [&dialogs] { dialogs.SaveFilterList(); };
  links.reload_filter_dialog = [&dialogs] { dialogs.ReloadFilterDialog(); };
  links.open_options_window = [&dialogs] { dialogs.OpenOptionsWindow(); };
  links.open_filter_dialog = [&dialogs] { dialogs.OpenFilterDialog(); };
  links.show_help = [&dialogs, &form] { dialogs.ShowHelp(form.hwnd()); };
  links.companion_menu = [&dialogs](int x, int y) { dialogs.CompanionMenu(x, y); };
  links.close_dialogs = [&dialogs] {
    if (auto* options_window = dialogs.options_window()) options_window->CloseWindow();
    dialogs.CloseFilterDialog();
  };
  if (!favorites.Create()) return 1;
  main.SetCommands(&favorites);
  ProgramWindows windows(dialogs, favorites);
  main.SetOtherWindows(&windows);
  // Start-up step 11's file filter: FilterList and the "File Filter" toggle;
  // the process list hides (or marks) the whole names it holds.
  dialogs.LoadFilterList();
  panels.process_panel().is_filtered = [&dialogs](const std::string& file_name) {
    return mw::FilterHoldsName(dialogs.filter_list(), file_name);
  };

  if (main.Load()) {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  panels.process_panel().is_filtered = nullptr;
  main.SetOtherWindows(nullptr);
  main.SetCommands(nullptr);
  main.SetPanels(nullptr);
  mw::DestroyProgramOwner();
  morv::services::SetHotkeyActions({});
  morv::services::UseOptions(nullptr);
  return 0;
}
