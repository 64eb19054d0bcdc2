#include "mainwindow/main_app_win32.h"

#include <cstdlib>

#include "common/shell_open_win32.h"
#include "common/window_handle_win32.h"
#include "filter/filter_list.h"
#include "graphs/metrics_sampler.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/process_list/icon_cache_win32.h"
#include "process/metrics.h"
#include "services/service_options.h"
#include "services/timers_win32.h"
#include "settings/colour_index.h"

namespace morv::mainwindow {

MainApp::MainApp(MainAppDeps deps)
    : deps_(std::move(deps)),
      form_(deps_.instance, deps_.store, state_, deps_.sys, *this),
      run_(deps_.registry),
      tray_pictures_(deps_.instance) {}

MainApp::~MainApp() {
  // The window goes first: its close still asks the parts below.
  form_.DestroyWindow();
  services::SetHotkeyActions({});
  services::UseOptions(nullptr);
}

bool MainApp::Create() {
  if (!form_.Create()) return false;
  TrayCommands& tray_commands = *this;
  tray_painter_ =
      std::make_unique<TrayCpuPainter>(deps_.instance, form_.tray().record(), tray_commands);
  tray_painter_->ApplyOptions(
      TrayTypeFromSetting(deps_.store.Get(settings::key::TrayNum)),
      settings::ColorFromIndex(deps_.store.Get(settings::key::TrayForeColor)),
      settings::ColorFromIndex(deps_.store.Get(settings::key::TrayBrdrIdx)));
  main_ = std::make_unique<MainWindow>(
      MainWindowDeps{deps_.pa, deps_.sys, deps_.fs, deps_.icons, deps_.store,
                     services::ProgramApiTimers(), services::ProgramHotkeyPoll(), deps_.app_dir},
      MainParts{*this, *this, *tray_painter_, *this}, state_, form_, form_.process_list().control(),
      form_.favorites_list().control(), form_.tray());
  form_.Attach(*main_);
  // The window services obey the options the program has in effect.
  options_ = std::make_unique<settings::MirrorOptionSource>(main_->settings().options);
  services::UseOptions(options_.get());
  graphs_ = std::make_unique<graphs::GraphWindows>(graphs::GraphServices{
      deps_.instance, deps_.store, main_->settings(), state_.pointer_held, *this,
      services::ProgramApiTimers(), *this});
  dialogs_ = std::make_unique<ProgramDialogs>(
      DialogDeps{deps_.store, main_->settings(), run_, deps_.fs, main_->profiles().folders(),
                 main_->engine_timer(), hook_errors_, form_.process_list().control().shared()},
      static_cast<DialogsHost&>(*this));
  panels_ = std::make_unique<Form1Panels>(form_, *main_, deps_.pa, deps_.sys, deps_.fs, deps_.icons,
                                          main_->profiles().folders(), dialogs_->filter_list());
  favorites_ = std::make_unique<FavoritesCommands>(form_, *main_, deps_.fs, deps_.pa, deps_.app_dir,
                                                   static_cast<FavoritesLinks&>(*this));
  if (!favorites_->Create()) return false;
  services::SetHotkeyActions(
      {[this] { main_->engine().SetFavs(); }, [this](int index) { main_->MnuFavPick(index); }});
  return true;
}

bool MainApp::Start() {
  // The file filter is read before the first tick lists the processes.
  dialogs_->LoadFilterList();
  return main_->Load();
}

std::unique_ptr<graphs::ProcessCpuSampler> MainApp::MakeSampler(process::Pid pid) {
  return std::make_unique<graphs::MetricsCpuSampler>(deps_.pa, deps_.sys, pid);
}

std::string MainApp::WindowCaption(process::Pid pid) {
  return process::GetWindowCaption(window_api_, pid);
}

std::string MainApp::MemoryKb(process::Pid pid) {
  return process::GetProcessMemoryKB(deps_.pa, pid);
}

// ------------------------------------------------------------ windows

void MainApp::CloseAll() {
  dialogs_->CloseAll();
  graphs_->CloseAll();
}

void MainApp::CloseDialogs() {
  if (auto* options_window = dialogs_->options_window()) options_window->CloseWindow();
  dialogs_->CloseFilterDialog();
}

// ------------------------------------------------------------ tray

void MainApp::ToggleAutoSet() {
  // The command flips the program's state; the button shows it.
  main_->ToolBar1Click(button::kAutoSet);
}

void MainApp::FillTrayMenu(HMENU menu) {
  tray_pictures_.Fill(menu, TrayMenuEntries(main_->engine().AutoSetOn, graphs_->AnyGraphOpen()));
}

void MainApp::SetTrayType(int type) {
  tray_painter_->SetTrayType(TrayTypeFromSetting(type));
}

// ------------------------------------------------------------ graphs

bool MainApp::ShowExisting(const std::string& tag) {
  const auto pid = static_cast<process::Pid>(std::strtoul(tag.c_str(), nullptr, 10));
  if (graphs_->GraphOf(pid) == nullptr) return false;
  graphs_->ShowGraphFor(pid, "", 0);
  return true;
}

void MainApp::Open(const std::string&, const std::string& name, process::Pid pid) {
  graphs_->ShowGraphFor(pid, name, process::GetProcessStartTime(deps_.pa, deps_.sys, pid));
}

void MainApp::SetGraphPlotColor(uint32_t) {
  // Nothing to pass on: every graph reads the plot colour from the options
  // mirror, which the options window has set, at each drawing.
}

// ------------------------------------------------------------ filter

void MainApp::SetFilterToggle(bool enabled, bool checked) {
  state_.file_filter_on = checked;
  form_.SetToolbarButton(1, button::kFileFilter, enabled, checked);
}

void MainApp::CacheFilterIcon(const std::string& path) {
  panels_->icon_cache().CacheFilterIcon(path);
}

bool MainApp::FilterHolds(const std::string& name) {
  return filter::IsFilteredName(dialogs_->filter_list(), name);
}

void MainApp::AddToFilter(const std::string& name, process::Pid pid) {
  panels_->icon_cache().CacheFilterIconForPid(pid);
  dialogs_->filter_list().AddItem(name, true);
}

std::string MainApp::BrowseForFile(const std::string& title, HWND owner) {
  return favorites_->commands().BrowseForFile(title, win32::ToWindowId(owner));
}

// ------------------------------------------------------------ icons

favorites::IconHandle MainApp::CacheFavoriteIcon(const std::string& path) {
  return panels_->icon_cache().CacheFavoriteIcon(path);
}

std::vector<uint32_t> MainApp::FileIconPixels(const std::string& path) {
  const IconHandle icon = panels_->icon_cache().ExtractFileIcon(path);
  if (icon == 0) return {};
  Win32ShellIcons& shell = panels_->shell_icons();
  std::vector<uint32_t> pixels = shell.RenderIcon(icon);
  shell.DestroyIcon(icon);
  return pixels;
}

// ------------------------------------------------------------ a restart

void MainApp::StopProgramTimers() {
  paused_timers_ = services::ProgramApiTimers().PauseProgramTimers();
  services::HotkeyPoll& hotkeys = services::ProgramHotkeyPoll();
  hotkeys_paused_ = hotkeys.Running();
  hotkeys.Stop();
}

void MainApp::HideProgramWindows() {
  dialogs_->HideForRestart();
  hidden_for_restart_ = graphs_->HideAll();
  form_.PumpMessages();
}

void MainApp::SaveSettingsNow() {
  main_->SaveSettingsNow();
  // The meter writes its own place only at its close; the new copy reads
  // it at its start.
  graphs_->SaveMeterPosition();
}

void MainApp::ResumeRunning() {
  main_->RetakeMutex();
  services::ProgramApiTimers().ResumeProgramTimers(paused_timers_);
  paused_timers_ = {};
  if (hotkeys_paused_) services::ProgramHotkeyPoll().Start(kHotkeyIntervalMs);
  hotkeys_paused_ = false;
  for (HWND w : hidden_for_restart_)
    if (::IsWindow(w)) ::ShowWindow(w, SW_SHOWNOACTIVATE);
  hidden_for_restart_.clear();
  dialogs_->ShowAgainAfterRestart();
}

std::string MainApp::ProgramPath() {
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

bool MainApp::StartProgram(const std::string& path, const std::string& folder) {
  // The options window says itself that the restart failed.
  return win32::OpenWithShell(form_.hwnd(), path, "", folder, SW_SHOWNORMAL,
                              win32::ShellErrors::kCallerOnly);
}

// ------------------------------------------------------------ engine

void MainApp::SetEnforceIntervalSeconds(int seconds) {
  main_->engine().EnforceIntervalSeconds = static_cast<int16_t>(seconds);
}

void MainApp::ApplyHotkeys(bool on) {
  services::ProgramHotkeyPoll().ApplyOption(on);
}

}  // namespace morv::mainwindow
