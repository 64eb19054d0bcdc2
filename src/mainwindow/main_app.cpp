/*
 * Joins the program's parts: most methods pass a request from one panel, menu or dialog to the
 * part or view that can answer it. AttachMainWindow builds the parts in order of dependence and
 * must run before Start and before the methods that use them. Start then loads the filter and the
 * main window. For a restart, StopProgramTimers and HideProgramWindows put the program to rest and
 * remember what was running, and ResumeRunning brings it back when the restart fails.
 */
#include "mainwindow/main_app.h"

#include <cstdlib>

#include "filter/filter_list.h"
#include "graphs/metrics_sampler.h"
#include "mainwindow/commands/command_ids.h"
#include "mainwindow/process_list/select_fav_match.h"
#include "process/metrics.h"

namespace morv::mainwindow {

MainApp::MainApp(MainAppDeps deps, MainAppViews views)
    : deps_(std::move(deps)), views_(views), reader_(deps_.pa, deps_.sys, deps_.names) {}

// Runs before the members are destroyed, so panel_, which the timer's callback uses through this
// object, still exists when the timer stops.
MainApp::~MainApp() {
  // The panel's watch must not tick into a destroyed panel.
  deps_.timers.Stop(kFavOptionsTimer);
}

MainWindow& MainApp::AttachMainWindow(MainWindowParts parts) {
  // The parts struct holds references and cannot be made empty and filled later, so a copy is made
  // on the heap once the windows exist.
  parts_ = std::make_unique<MainWindowParts>(parts);
  // Made first, because the parts below take its profiles, engine and engine timer by reference.
  // The same need sets the rest of the order: the process panel takes the icon cache, the editor
  // takes the process panel, and the commands take the favorites panel.
  main_ = std::make_unique<MainWindow>(
      MainWindowDeps{deps_.pa, deps_.sys, deps_.fs, deps_.icons, deps_.store, deps_.timers,
                     deps_.hotkeys, deps_.app_dir},
      MainParts{*this, *this, views_.tray, *this}, state_, parts.view, parts.process_list,
      parts.favorites_list, parts.tray);
  icon_cache_ = std::make_unique<IconCache>(deps_.icons, deps_.shell, deps_.fs, deps_.pa,
                                            main_->profiles().folders());
  process_panel_ = std::make_unique<ProcessPanel>(
      deps_.pa, deps_.sys, deps_.windows, reader_, *icon_cache_, parts.process_list,
      main_->engine_timer(), static_cast<ProcessPanelHost&>(*this), state_.pointer_held);
  editor_ = std::make_unique<EditorPanel>(deps_.pa, parts.editor, *this, main_->engine_timer(),
                                          *process_panel_, main_->profiles().favorites());
  shown_favorites_ = std::make_unique<ShownFavorites>(
      ShownFavorites{main_->profiles().favorites(), parts.favorites_list.model()});
  panel_ = std::make_unique<FavoritesPanel>(main_->profiles(), parts.favorites_list.model(),
                                            deps_.fs, parts.favorites, *this, parts.ui,
                                            state_.pointer_held, state_.fav_sort);
  commands_ =
      std::make_unique<Commands>(*this, parts.commands, parts.ui, *panel_, main_->engine(),
                                 main_->engine_timer(), deps_.pa, *this, state_, deps_.app_dir);
  return *main_;
}

bool MainApp::Start() {
  // The file filter is read before the first tick lists the processes.
  views_.dialogs.LoadFilterList();
  return main_->Load();
}

std::vector<TrayMenuEntry> MainApp::TrayMenu() {
  return TrayMenuEntries(main_->engine().AutoSetOn, views_.graphs.GraphCount() > 0);
}

// ------------------------------------------------------------ panels

void MainApp::ResetProcessSort() {
  process_panel_->sort_column = 0;
  process_panel_->sort_ascending = true;
}

void MainApp::RefreshProcessList() {
  // The rows are marked for reading before the refresh is forced, so the forced refresh finds them
  // marked.
  process_panel_->ReadAllAgain();
  main_->ForceProcessRefresh();
}

void MainApp::ReleaseRows() {
  process_panel_->ReleaseRows();
  reader_.Release();
}

void MainApp::DrawStatusStrip() {
  views_.panels.DrawStatusStrip(process_panel_->ListedCount(), deps_.pa.Table().Count(),
                                main_->profiles().FavoriteCount(), main_->FavoritesListLeft());
}

void MainApp::SetApplyButtonEnabled(bool enabled) {
  parts_->lists.EnableToolbarButton(Toolbar::kMain, button::kApply, enabled);
}

std::vector<uint32_t> MainApp::FileIconPixels(const std::string& path) {
  // ExtractFileIcon goes past the icon table, so this handle belongs to the caller and is
  // destroyed after rendering. A handle from GetFileIcon must not be treated so, since the table
  // would keep handing it out.
  const IconHandle icon = icon_cache_->ExtractFileIcon(path);
  if (icon == 0) return {};
  std::vector<uint32_t> pixels = deps_.shell.RenderIcon(icon);
  deps_.shell.DestroyIcon(icon);
  return pixels;
}

// ------------------------------------------------------------ commands

void MainApp::ProcessListMenu() {
  const int chosen =
      parts_->lists.PopupListMenu(commands_->ListMenu(parts_->lists.ProcessListHasRows()));
  // A chosen command takes the same path as one from the main menu; 0 means the menu was
  // dismissed.
  if (chosen != 0) MnuMainSel(chosen);
}

void MainApp::StartEngineTimer() {
  main_->engine_timer().StartTimer0(favorites::kEngineIntervalMs);
}

void MainApp::StartWatchTimer() {
  // The callback holds a plain pointer to this object, which is why the destructor stops this
  // timer.
  deps_.timers.Start(kFavOptionsTimer, kWatchMs, [this] { panel_->WatchTick(); });
}

void MainApp::StopWatchTimer() {
  deps_.timers.Stop(kFavOptionsTimer);
}

void MainApp::SelectFavMatch() {
  // The namespace is needed: inside the class the bare name would find this member, which takes no
  // arguments, instead of the free function.
  mainwindow::SelectFavMatch(process_panel_->SelectedProcesses(), *shown_favorites_);
}

void MainApp::CloseDialogsAndMinimize() {
  // The dialogs are closed first, then the main window is minimized.
  CloseDialogs();
  parts_->view.Minimize();
}

void MainApp::CompanionMenu() {
  int x = 0, y = 0;
  parts_->lists.CompanionMenuAnchor(&x, &y);
  views_.dialogs.CompanionMenu(x, y);
}

// ------------------------------------------------------------ windows

void MainApp::CloseAll() {
  views_.dialogs.CloseAll();
  views_.graphs.CloseAllGraphs();
}

void MainApp::CloseDialogs() {
  views_.dialogs.CloseOptionsWindow();
  views_.dialogs.CloseFilterDialog();
}

void MainApp::ToggleAutoSet() {
  // The command flips the program's state; the button shows it.
  main_->ToolBar1Click(button::kAutoSet);
}

// ------------------------------------------------------------ graphs

bool MainApp::ShowExisting(const std::string& tag) {
  // The tag is the process id in decimal: "1234" gives 1234, and text without a leading number
  // gives 0.
  const auto pid = static_cast<process::Pid>(std::strtoul(tag.c_str(), nullptr, 10));
  // Asked first because ShowGraphFor opens a new graph when there is none, and here it would get
  // an empty name and no start time. For an existing graph those two arguments are not used.
  if (!views_.graphs.HasGraph(pid)) return false;
  views_.graphs.ShowGraphFor(pid, "", 0);
  return true;
}

void MainApp::Open(const std::string&, const std::string& name, process::Pid pid) {
  // The start time is read here, at opening, since the caller gives only the name and the id.
  views_.graphs.ShowGraphFor(pid, name, process::GetProcessStartTime(deps_.pa, deps_.sys, pid));
}

std::unique_ptr<graphs::ProcessCpuSampler> MainApp::MakeSampler(process::Pid pid) {
  return std::make_unique<graphs::MetricsCpuSampler>(deps_.pa, deps_.sys, pid);
}

std::string MainApp::WindowCaption(process::Pid pid) {
  return process::GetWindowCaption(deps_.windows, pid);
}

std::string MainApp::MemoryKb(process::Pid pid) {
  return process::GetProcessMemoryKB(deps_.pa, pid);
}

// ------------------------------------------------------------ filter

void MainApp::SetFilterToggle(bool enabled, bool checked) {
  main_->SetFileFilter(enabled, checked);
}

bool MainApp::FilterHolds(const std::string& name) {
  return filter::IsFilteredName(views_.dialogs.filter_list(), name);
}

void MainApp::AddToFilter(const std::string& name, process::Pid pid) {
  // The icon is cached by process id, the list entry is made by name. Writing the list to its file
  // is a separate step, SaveFilter.
  icon_cache_->CacheFilterIconForPid(pid);
  views_.dialogs.filter_list().AddItem(name, true);
}

// ------------------------------------------------------------ options

void MainApp::SetEnforceIntervalSeconds(int seconds) {
  main_->engine().EnforceIntervalSeconds = static_cast<int16_t>(seconds);
}

void MainApp::SetTrayType(int type) {
  // The setting is a plain number; TrayTypeFromSetting turns it into the type the tray view takes.
  views_.tray.SetTrayType(TrayTypeFromSetting(type));
}

// ------------------------------------------------------------ a restart

void MainApp::StopProgramTimers() {
  // Keeps which timers were paused, for ResumeRunning. A second call before that would overwrite
  // the record.
  paused_timers_ = deps_.timers.PauseProgramTimers();
  // Must be read before Stop, or ResumeRunning could not tell a hotkey poll that was running from
  // one the user had off.
  hotkeys_paused_ = deps_.hotkeys.Running();
  deps_.hotkeys.Stop();
}

void MainApp::HideProgramWindows() {
  views_.dialogs.HideForRestart();
  views_.graphs.HideGraphsForRestart();
  // Lets the messages caused by the hiding run before the caller goes on.
  views_.program.PumpMessages();
}

void MainApp::SaveSettingsNow() {
  main_->SaveSettingsNow();
  // The new copy reads the meter's place at its start.
  views_.graphs.SaveMeterPosition();
}

void MainApp::ResumeRunning() {
  // Undoes KillMutex first, so this copy holds the mutex again before its timers and windows come
  // back.
  main_->RetakeMutex();
  deps_.timers.ResumeProgramTimers(paused_timers_);
  // Both records are cleared once used, so a later call does not start timers or hotkeys from an
  // old restart.
  paused_timers_ = {};
  if (hotkeys_paused_) deps_.hotkeys.Start(kHotkeyIntervalMs);
  hotkeys_paused_ = false;
  views_.graphs.ShowGraphsAgain();
  views_.dialogs.ShowAgainAfterRestart();
}

}  // namespace morv::mainwindow
