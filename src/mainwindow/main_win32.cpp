// Morvane2.exe: the main program. The creation of the main window is the
// program's start and its destruction the program's end: this file builds
// the OS adapters, the settings store, the program's state and the window,
// hands them to MainWindow, runs its start-up and then the message loop.
// Everything outlives the window's decisions: they are destroyed in the
// reverse order of their making.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "art/artwork_ids.h"
#include "common/handles_win32.h"
#include "favorites/file_system_win32.h"
#include "favorites/icon_source_win32.h"
#include "filter/filter_list.h"
#include "graphs/graph_windows_win32.h"
#include "graphs/metrics_sampler.h"
#include "mainwindow/dialogs_win32.h"
#include "mainwindow/favorites_commands_win32.h"
#include "mainwindow/hook_errors_win32.h"
#include "mainwindow/icon_cache_win32.h"
#include "mainwindow/main_panels_win32.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/process_panel_win32.h"
#include "mainwindow/tray_menu_win32.h"
#include "mainwindow/tray_timer_win32.h"
#include "mainwindow/panel_shadow_win32.h"
#include "process/metrics.h"
#include "process/process_api_win32.h"
#include "process/process_snapshot.h"
#include "process/system_api_win32.h"
#include "services/service_options.h"
#include "services/timers_win32.h"
#include "settings/colour_index.h"
#include "settings/settings_store.h"
#include "settings/start_with_windows.h"
#include "settings/user_registry_win32.h"

namespace {

namespace mw = morv::mainwindow;

// The machine's CPU figures of the program's state, as the total CPU meter
// reads and resets them.
class StateCpuFigures final : public morv::graphs::CpuFigures {
 public:
  explicit StateCpuFigures(mw::ProgramState& state) : state_(state) {}
  int32_t CpuNow() const override { return state_.CpuNow; }
  double CpuSum() const override { return state_.CpuSum; }
  double CpuSamples() const override { return state_.CpuSamples; }
  void Record(int32_t usage) override { state_.RecordCpu(usage); }
  void Zero() override { state_.ZeroCpu(); }

 private:
  mw::ProgramState& state_;
};

// What the tray menu's entries do.
class MainTrayCommands final : public mw::TrayCommands {
 public:
  // "Set Options" is the third button of the main toolbar.
  static constexpr int kSetOptionsButton = 2;

  MainTrayCommands(mw::MainWindow& main, mw::MainForm& form,
                   morv::graphs::GraphWindows& graphs)
      : main_(main), form_(form), graphs_(graphs) {}
  void SetFavs() override { main_.engine().SetFavs(); }
  void ToggleAutoSet() override {
    const bool on = !form_.ToolbarButtonChecked(1, mw::kAutoSetButton);
    form_.SetToolbarButton(1, mw::kAutoSetButton, true, on);
    main_.ToolBar1Click(mw::kAutoSetButton);
  }
  void OpenOptions() override { main_.ToolBar1Click(kSetOptionsButton); }
  void ShowGraphWindows() override { graphs_.ShowGraphWindows(false); }
  void Exit() override { main_.ExitProgram(); }

 private:
  mw::MainWindow& main_;
  mw::MainForm& form_;
  morv::graphs::GraphWindows& graphs_;
};

// "Open Selected in CPU Graph" on the graph windows: an existing window of
// the process is only shown; a new one opens with the process's start time.
class CommandGraphs final : public mw::CpuGraphs {
 public:
  CommandGraphs(morv::graphs::GraphWindows& graphs, morv::process::ProcessAccess& pa,
                morv::process::SystemApi& sys)
      : graphs_(graphs), pa_(pa), sys_(sys) {}
  int OpenCount() override { return graphs_.GraphCount(); }
  bool ShowExisting(const std::string& tag) override {
    const morv::process::Pid pid = PidOf(tag);
    if (graphs_.GraphOf(pid) == nullptr) return false;
    graphs_.ShowGraphFor(pid, "", 0);
    return true;
  }
  void Open(const std::string& tag, const std::string& name, morv::process::Pid pid) override {
    (void)tag;
    graphs_.ShowGraphFor(pid, name, morv::process::GetProcessStartTime(pa_, sys_, pid));
  }

 private:
  static morv::process::Pid PidOf(const std::string& tag) {
    return static_cast<morv::process::Pid>(std::strtoul(tag.c_str(), nullptr, 10));
  }
  morv::graphs::GraphWindows& graphs_;
  morv::process::ProcessAccess& pa_;
  morv::process::SystemApi& sys_;
};

// The options window, the filter dialog, the graph windows, the total CPU
// meter and the favorite options panel as the main window's other windows.
class ProgramWindows final : public mw::OtherWindows {
 public:
  ProgramWindows(mw::ProgramDialogs& dialogs, morv::graphs::GraphWindows& graphs,
                 mw::FavoritesCommands& favorites)
      : dialogs_(dialogs), graphs_(graphs), favorites_(favorites) {}
  bool OptionsWindowOpen() override { return dialogs_.OptionsWindowOpen(); }
  void ShowOptionsWindowOwned() override { dialogs_.ShowOptionsWindowOwned(); }
  void RefreshProfileLists() override { dialogs_.RefreshProfileLists(); }
  void CloseFilterDialog() override { dialogs_.CloseFilterDialog(); }
  void OpenTotalCpuMeter() override { graphs_.ShowMeter(); }
  void ResetCpuSampling() override { graphs_.ResetCpuSampling(); }
  void CloseAll() override {
    dialogs_.CloseAll();
    graphs_.CloseAll();
  }
  bool FavOptionsVisible() override { return favorites_.FavOptionsVisible(); }
  void CloseFavOptions() override { favorites_.CloseFavOptions(); }

 private:
  mw::ProgramDialogs& dialogs_;
  morv::graphs::GraphWindows& graphs_;
  mw::FavoritesCommands& favorites_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  morv::process::Win32ProcessApi api;
  morv::process::ProcessAccess pa(api, morv::process::Variant::kMain);
  morv::process::Win32SystemApi sys;
  // One look at every process per engine tick, for the engine and the lists.
  morv::process::ProcessSnapshot snapshot(sys);
  pa.AttachSnapshot(&snapshot);
  morv::favorites::Win32FileSystem fs;
  morv::win32::UniqueIcon default_icon(
      mw::IconFromBitmapResource(instance, morv::art::kDefaultFavIcon));
  morv::favorites::Win32IconSource icon_source(default_icon.Get());
  morv::favorites::IconTable icons(icon_source);
  morv::settings::Win32UserRegistry registry;
  morv::settings::SettingsStore store(registry);
  mw::ProgramState state;
  const std::string app_dir = morv::favorites::ExecutableFolder();

  mw::MainForm form(instance, store, state, sys);
  if (!form.Create()) return 1;
  mw::MainWindow main(
      mw::MainWindowDeps{pa, sys, fs, icons, store, morv::services::ProgramApiTimers(),
                         morv::services::ProgramHotkeyPoll(), app_dir},
      state, form, form.process_list().control(), form.favorites_list().control(), form.tray());
  mw::Form1Panels panels(form, main, pa, sys, fs, icons, main.profiles().folders());
  main.SetPanels(&panels);
  form.Attach(main);
  // The window services obey the options the program has in effect.
  morv::settings::MirrorOptionSource options(main.settings().options);
  morv::services::UseOptions(&options);
  form.tray().on_mouse = [&main](int message) { main.TrayMouse(message); };

  // The CPU graphs, the total CPU meter and the tray icon's CPU drawing.
  StateCpuFigures figures(state);
  morv::process::Win32WindowApi window_api;
  morv::graphs::GraphServices graph_services;
  graph_services.instance = instance;
  graph_services.store = &store;
  graph_services.settings = &main.settings();
  graph_services.pointer_held = &state.pointer_held;
  graph_services.figures = &figures;
  graph_services.timers = &morv::services::ProgramApiTimers();
  graph_services.process_ids = [&pa]() -> const morv::process::ProcessIdTable& {
    return pa.Table();
  };
  graph_services.make_sampler = [&pa, &sys](morv::process::Pid pid) {
    return std::unique_ptr<morv::graphs::ProcessCpuSampler>(
        std::make_unique<morv::graphs::MetricsCpuSampler>(pa, sys, pid));
  };
  graph_services.window_caption = [&window_api](morv::process::Pid pid) {
    return morv::process::GetWindowCaption(window_api, pid);
  };
  graph_services.memory_kb = [&pa](morv::process::Pid pid) {
    return morv::process::GetProcessMemoryKB(pa, pid);
  };
  graph_services.now = morv::process::LocalNow;
  morv::graphs::GraphWindows graphs(graph_services);
  MainTrayCommands tray_commands(main, form, graphs);
  mw::TrayCpuPainter tray_painter(instance, form.tray().record(), tray_commands);
  tray_painter.ApplyOptions(
      mw::TrayTypeFromSetting(store.Get(morv::settings::key::TrayNum)),
      morv::settings::ColorFromIndex(store.Get(morv::settings::key::TrayForeColor)),
      morv::settings::ColorFromIndex(store.Get(morv::settings::key::TrayBrdrIdx)));
  main.SetTrayPainter(&tray_painter);
  const mw::TrayMenuPictures tray_pictures(instance);
  form.tray().build_menu = [&](HMENU menu) {
    tray_pictures.Fill(menu, mw::TrayMenuEntries(main.engine().AutoSetOn, graphs.AnyGraphOpen()));
  };
  morv::services::SetHotkeyActions(
      {[&main] { main.engine().SetFavs(); }, [&main](int index) { main.MnuFavPick(index); }});

  // The options window, the file filter, the help file and the hand-over.
  morv::settings::StartWithWindows run(registry);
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
  hooks.resume_running = [&form, &main] {
    main.RetakeMutex();
    morv::services::ApiTimers& timers = morv::services::ProgramApiTimers();
    timers.Start(mw::kEngineTimer, morv::favorites::kEngineIntervalMs);
    timers.Start(mw::kTrayTimer, mw::kTrayIntervalMs);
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
  hooks.hide_program_windows = [&graphs] { graphs.HideAll(); };
  hooks.set_tray_type = [&tray_painter](int type) {
    tray_painter.SetTrayType(mw::TrayTypeFromSetting(type));
  };
  hooks.set_tray_color = [&tray_painter](uint32_t colour) { tray_painter.SetTrayColor(colour); };
  hooks.tray_icon_off = [&tray_painter, &form] { tray_painter.IconOff(form.tray().own_icon()); };
  hooks.set_tray_border_color = [&tray_painter](uint32_t colour) {
    tray_painter.SetBorderColor(colour);
  };
  hooks.set_graph_caption_color = [&graphs](uint32_t colour) { graphs.SetCaptionColour(colour); };
  hooks.set_translucent_all = [&graphs](int level) { graphs.SetTranslucency(level); };
  hooks.set_see_through_all = [&graphs](bool on) { graphs.SetSeeThrough(on); };
  hooks.keep_graphs_on_screen = [&graphs] { graphs.EdgeDetectionTurnedOn(); };
  hooks.show_total_meter = [&graphs] { graphs.ShowMeter(); };
  mw::ProgramDialogs dialogs(
      mw::DialogDeps{store, main.settings(), run, fs, main.profiles().folders(),
                     main.engine_timer(), hook_errors, form.process_list().control().shared()},
      hooks);
  // The favorites list's panels and the toolbars' and menus' commands: the
  // process list, the editor, the status strip and the icon cache are the
  // panels', the filter and the other windows the dialogs'.
  mw::IconCache& icon_cache = panels.icon_cache();
  mw::Win32ShellIcons& shell_icons = panels.shell_icons();
  mw::FavoritesCommands favorites(form, main, fs, pa, app_dir);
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
  CommandGraphs command_graphs(graphs, pa, sys);
  links.graphs = &command_graphs;
  if (!favorites.Create()) return 1;
  main.SetCommands(&favorites);
  ProgramWindows windows(dialogs, graphs, favorites);
  main.SetOtherWindows(&windows);
  // Start-up step 11's file filter: FilterList and the "File Filter" toggle;
  // the process list hides (or marks) the whole names it holds.
  dialogs.LoadFilterList();
  panels.process_panel().is_filtered = [&dialogs](const std::string& file_name) {
    return morv::filter::IsFilteredName(dialogs.filter_list(), file_name);
  };

  if (main.Load()) {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  form.tray().build_menu = nullptr;
  main.SetTrayPainter(nullptr);
  panels.process_panel().is_filtered = nullptr;
  main.SetOtherWindows(nullptr);
  main.SetCommands(nullptr);
  main.SetPanels(nullptr);
  morv::services::SetHotkeyActions({});
  morv::services::UseOptions(nullptr);
  return 0;
}
