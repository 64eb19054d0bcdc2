#include "mainwindow/main_window.h"

#include <algorithm>

#include "common/text.h"
#include "mainwindow/process_list/process_panel.h"
#include "services/tray_busy.h"
#include "settings/stored_values.h"

namespace morv::mainwindow {

namespace key = settings::key;
using controls::list::ListControl;

namespace {

constexpr int kProcessListColumns = 6;  // the widths stored: columns 0..5
constexpr int kFavoritesListColumns = 5;

int WholeNumber(const std::string& text, int def) {
  const auto v = settings::ParseNumber(text);
  if (!v || *v < -32768.0 || *v > 32767.0) return def;
  return static_cast<int>(*v);
}

int NonNegative(int v) {
  return v < 0 ? 0 : v;
}

}  // namespace

std::string ColumnWidthsText(const ListControl& list, int count) {
  std::string out;
  const controls::ListModel& model = list.model();
  for (int c = 0; c < count && c < model.ColumnCount(); ++c)
    out += std::to_string(model.Column(c).header_width) + ",";
  return out;
}

MainLayout ComputeLayout(int client_w, int client_h, int splitter_left, int lists_height,
                         bool launch_fav) {
  MainLayout l;
  l.header = {0, 0, NonNegative(client_w), kHeaderHeight};
  l.toolbar2 = {kToolBar2Left, kListsTop, kToolBar2Width, kToolBar2Height};
  l.process_list = {kProcessListLeft, kListsTop, NonNegative(splitter_left - kProcessListLeft),
                    NonNegative(lists_height)};
  l.splitter = {splitter_left, kListsTop, kSplitterWidth, NonNegative(lists_height)};
  const int fav_left = splitter_left + kSplitterWidth;
  l.favorites_list = {
      fav_left, kListsTop,
      NonNegative(client_w - (kSplitterWidth + splitter_left) - kFavoritesRightMargin),
      NonNegative(lists_height)};
  l.status = {0, client_h - kStatusHeight, NonNegative(client_w), kStatusHeight};
  l.icon_default = {fav_left + kIconDefaultOffset, kIconDefaultTop, kIconDefaultSize,
                    kIconDefaultSize};
  l.icon_default_visible = launch_fav;
  return l;
}

MainWindow::MainWindow(MainWindowDeps deps, MainParts parts, ProgramState& state, MainView& view,
                       ListControl& process_list, ListControl& favorites_list, TrayIcon& tray)
    : pa_(deps.pa),
      sys_(deps.sys),
      fs_(deps.fs),
      icons_(deps.icons),
      store_(deps.store),
      timers_(deps.timers),
      hotkeys_(deps.hotkeys),
      app_dir_(std::move(deps.app_dir)),
      state_(state),
      view_(view),
      process_list_(process_list),
      favorites_list_(favorites_list),
      tray_(tray),
      panels_(parts.panels),
      commands_(parts.commands),
      tray_painter_(parts.tray_painter),
      windows_(parts.windows),
      engine_timer_(std::make_unique<EngineTimerOnApiTimers>(timers_)) {
  if (!app_dir_.empty() && app_dir_.back() != '\\') app_dir_ += '\\';
  favorites::EngineHost& engine_host = *this;
  favorites::FavoritesHost& favorites_host = *this;
  // The store holds the favorites and writes the favorites list; the
  // engine reads the store's records.
  profiles_ =
      std::make_unique<favorites::ProfileStore>(fs_, favorites::Folders::ForAppDir(app_dir_),
                                                favorites_list_.model(), icons_, favorites_host);
  engine_ = std::make_unique<favorites::AutoSetEngine>(pa_, profiles_->favorites(), engine_host,
                                                       *engine_timer_, state_.pointer_held);
  timers_.Bind(kEngineTimer, [this] { ProcTimer(); });
  timers_.Bind(kTrayTimer, [this] { TrayTimer(); });
  timers_.Bind(kMemoryTimer, [this] { panels_.UpdateMemoryMeter(); });
}

MainWindow::~MainWindow() {
  // Ticks must never reach a destroyed window.
  for (int t = 0; t < services::ApiTimers::kCount; ++t) timers_.Stop(t);
  hotkeys_.Stop();
  for (int t = 0; t <= kMemoryTimer; ++t) timers_.Bind(t, {});
}

// ---------------------------------------------------------------- start-up

bool MainWindow::Load() {
  if (CheckSingleInstance()) {  // 2
    view_.DestroyWindow();
    return false;
  }
  RaiseOwnProcess();          // 3
  PaintHeader();              // 4
  ApplyShadowOption();        // 5
  PrepareCpuControls();       // 6
  ApplySystemColors();        // 7
  ResetSaveOnExit();          // 9
  PrepareFolders();           // 11
  PrepareProcessSort();       // 12
  ReadCurrentProfile();       // 13
  LoadFavoritesAndSort();     // 14
  FillProcessList();          // 16
  ReadOptions();              // 17
  PlaceWindow();              // 18
  ApplyStoredLayout();        // 19
  DisableEnforceButton();     // 20
  StartEngine();              // 21
  ZeroCpuMeter();             // 22
  // Everything a close writes is read by now. The shown window answers from
  // its first pump on, so the tray's "Exit" can come while the start still
  // runs: it writes the settings, and the start stops there.
  loaded_ = true;
  ShowOrStartHidden();        // 23
  if (unloaded_) return true;
  AddTrayIcon();
  StartHotkeys();             // 25
  HookWindowProc();           // 26
  ResetCpuSampling();         // 27
  OpenMeterOnStart();         // 28
  if (unloaded_) return true;
  StartTrayTimerAndDrops();   // 29
  SuggestWideBuild();
  LoadDeferredIcons();        // with the engine's first pass and tick (24)
  return true;
}

bool MainWindow::CheckSingleInstance() {
  view_.ClearWakeUpBox();
  switch (view_.CreateInstanceMutex()) {
    case MutexResult::kAlreadyExists:
      already_running_ = true;
      // Not found: this copy still ends, showing nothing.
      view_.WakeOtherCopy();
      return true;
    case MutexResult::kOwned:
      mutex_held_ = true;
      view_.MarkInstance();
      return false;
    case MutexResult::kFailed:
      // No mutex at all: run as the only copy, holding none.
      view_.MarkInstance();
      return false;
  }
  return false;
}

void MainWindow::RaiseOwnProcess() {
  pa_.EnableDebugPrivilege(true);
  pa_.SetPriority(pa_.api().GetCurrentProcessId(), process::priority::kAbove);
  // A refused change of the own priority is nobody's failure to report.
  pa_.errors().Reset();
}

void MainWindow::PaintHeader() {
  view_.PaintHeader();
}

void MainWindow::ApplyShadowOption() {
  if (store_.Get(key::Shadow) == 1) view_.AddWindowShadow();
}

void MainWindow::PrepareCpuControls() {
  pa_.ReadSystemFacts();
  panels_.PrepareEditor();
}

void MainWindow::ApplySystemColors() {
  const SystemColors colors = view_.ReadSystemColors();
  const controls::Color light = controls::ShadeResolvedColor(colors.highlight, 48);
  for (ListControl* list : {&process_list_, &favorites_list_}) {
    if (controls::list::ListShared* shared = list->shared()) {
      shared->pointer_held = &state_.pointer_held;
      shared->sys_highlight = colors.highlight;
      shared->sys_highlight_text = colors.highlight_text;
      shared->sys_highlight_light = light;
    }
    list->SetHighlightColor(colors.highlight);
    list->SetHighlightTextColor(colors.highlight_text);
  }
}

void MainWindow::ResetSaveOnExit() {
  mirror_.SaveOnExit = true;
  view_.ClearWakeUpBox();
}

void MainWindow::PrepareFolders() {
  profiles_->CreateFolders();
}

void MainWindow::PrepareProcessSort() {
  panels_.ResetProcessSort();
  // Extensions are hidden at every start ("Show File Extensions" is off).
  for (ListControl* list : {&process_list_, &favorites_list_})
    if (controls::list::ListShared* shared = list->shared()) shared->show_extensions = false;
  pa_.GetWinDir();
}

void MainWindow::ReadCurrentProfile() {
  // The key's range (0..4) turns any other stored value into profile 1.
  mirror_.options.fav_name = store_.Get(key::FavName);
  SetCurrentProfile(favorites::ProfileName(mirror_.options.fav_name + 1));
}

void MainWindow::LoadFavoritesAndSort() {
  // The favorites' icons come after the window is shown (LoadDeferredIcons).
  profiles_->LoadFavoritesIconsLater();
  state_.fav_sort.column = store_.Get(key::FavColSort);
  state_.fav_sort.ascending = store_.Get(key::FavSortDir);
  SortFavs();
}

void MainWindow::FillProcessList() {
  panels_.DeferRowIcons();
  ProcTimer();
  timers_.Stop(kEngineTimer);
}

void MainWindow::ReadOptions() {
  mirror_.options = settings::LoadOptions(store_);
  TrayTimer();
}

void MainWindow::PlaceWindow() {
  if (!view_.RestoreWindowPos()) view_.PlaceDefault(kDefaultWindowWidth, kDefaultWindowHeight);
  int w = 0, h = 0;
  view_.ClientSize(&w, &h);
  if (h > kMinHeightForLists) lists_height_ = h - kStatusHeight - kListsHeightLoss;
}

void MainWindow::ApplyStoredLayout() {
  ApplyLayout(settings::ReadNormalLayout(store_), kDefaultSplitter);
  StoreNormalLayout();
  mirror_.ColumnWidthsMax = settings::ReadMaxLayout(store_, mirror_.ColumnWidths);
}

void MainWindow::DisableEnforceButton() {
  view_.SetToolbarButton(1, button::kEnforce, false, false);
}

void MainWindow::StartEngine() {
  engine_->EnforceOn = mirror_.options.re_enforce;
  // Through the key's range: an index outside 0..5 reads as 60 seconds.
  engine_->EnforceIntervalSeconds =
      static_cast<int16_t>(favorites::EnforceIntervalFromIndex(mirror_.options.enforce_interval));
  engine_->Start(mirror_.options.auto_set == 1);
}

void MainWindow::ZeroCpuMeter() {
  panels_.SetCpuMeter(0);
}

void MainWindow::ShowOrStartHidden() {
  if (mirror_.options.mini_me == 1) {
    // The window is never shown: it starts where a minimized one goes.
    minimized_ = true;
    return;
  }
  panels_.UpdateMemoryMeter();
  timers_.Start(kMemoryTimer, kMemoryIntervalMs);
  view_.Show();
  view_.PumpMessages();
  view_.Focus();
}

void MainWindow::AddTrayIcon() {
  tray_.Add();
  tray_added_ = true;
  // What the start's TrayTimer sampled: the icon it would have sent.
  tray_painter_.DrawUsage(state_.CpuNow);
  if (balloon_before_tray_) {
    tray_.Balloon(balloon_before_tray_->fields, balloon_before_tray_->icon);
    balloon_before_tray_.reset();
  }
}

void MainWindow::StartEngineTick() {
  timers_.Start(kEngineTimer, favorites::kEngineIntervalMs);
}

void MainWindow::StartHotkeys() {
  if (mirror_.options.hotkey == 1) hotkeys_.Start(kHotkeyIntervalMs);
}

void MainWindow::HookWindowProc() {
  view_.HookWindowProc(true);
}

void MainWindow::ResetCpuSampling() {
  state_.ZeroCpu();
  windows_.ResetCpuSampling();
}

void MainWindow::OpenMeterOnStart() {
  if (mirror_.options.ttl_on_start != 1) return;
  windows_.OpenTotalCpuMeter();
  if (!minimized_) {
    view_.Show();
    view_.PumpMessages();
    view_.Focus();
  }
}

void MainWindow::LoadDeferredIcons() {
  // What the first paint did without: the process rows' paths, settings
  // and icons, then the favorites' icons, in batches, letting the window
  // answer between them (a close, a click). Auto Set's pass over the
  // processes running at the start needs their paths; the engine ticks
  // from then on (a tick before would read every path at once).
  // A process's path or icon costs milliseconds under Wine: a few rows
  // per batch keep the window's answers within about fifteen of them.
  constexpr int kRowsPerBatch = 5;
  constexpr int kIconsPerBatch = 50;
  while (!unloaded_ && panels_.LoadPendingRowIcons(kRowsPerBatch)) view_.PumpMessages();
  if (unloaded_) return;
  engine_->FirstPass();
  StartEngineTick();
  bool any = false;
  while (!unloaded_ && profiles_->LoadPendingIcons(kIconsPerBatch)) {
    any = true;
    view_.PumpMessages();
  }
  // Process rows of a favorite's file took its icon from the table: they
  // are read again with the favorite's own.
  if (any) ForceProcessRefresh();
}

void MainWindow::StartTrayTimerAndDrops() {
  timers_.Start(kTrayTimer, kTrayIntervalMs);
  view_.AcceptFileDrops();
}

void MainWindow::SuggestWideBuild() {
  process::ProcessApi& api = pa_.api();
  const uint32_t processors = api.MachineProcessorCount();
  if (!process::WiderBuildHandlesMoreCpus(api.AffinityMaskBits(), api.RunsUnderWow64(), processors))
    return;
  TrayBalloon(kWideBuildBalloonStart + std::to_string(processors) + kWideBuildBalloonEnd,
              kBalloonTitle, favorites::BalloonIcon::kInfo);
}

// ------------------------------------------------------------ wake-up

void MainWindow::WakeUpTextChanged(const std::string& text) {
  if (text != kWakeUpText) return;
  TrayBalloon(kWakeUpBalloonText, kBalloonTitle, favorites::BalloonIcon::kInfo);
  ForceProcessRefresh();
  RestoreMainWindow();
  view_.ClearWakeUpBox();
}

void MainWindow::RestoreMainWindow() {
  if (services::TrayBusy()) {
    view_.Beep();
  } else {
    view_.WaitCursor(true);
    timers_.Stop(kEngineTimer);
    pa_.RefreshProcessIds();
    // Hidden, the list kept the settings it read before; other programs
    // may have changed them meanwhile. The window shown again reads each
    // row's once more.
    if (restore_requested_ && minimized_) panels_.ReadAllRowsAgain();
    panels_.RebuildProcessList();
    if (restore_requested_) {
      restore_requested_ = false;
      view_.ShowNormal();
      minimized_ = false;
      view_.PumpMessages();
      view_.Foreground();
    }
    if (layout_reset_pending_) {
      layout_reset_pending_ = false;
      SetColW(process_list_, mirror_.ColumnWidths[settings::kProcessListEntry]);
      SetColW(favorites_list_, mirror_.ColumnWidths[settings::kFavoritesListEntry]);
      splitter_left_ = kDefaultSplitter;
      UpdateSplitter();
    }
    // The rebuild stopped and restarted timer 0; make sure it runs.
    timers_.Start(kEngineTimer, favorites::kEngineIntervalMs);
  }
  panels_.UpdateMemoryMeter();
  timers_.Start(kMemoryTimer, kMemoryIntervalMs);
  view_.WaitCursor(false);
}

void MainWindow::KillMutex() {
  if (!mutex_held_) return;
  view_.ReleaseInstanceMutex();
  mutex_held_ = false;
}

void MainWindow::RetakeMutex() {
  if (mutex_held_) return;
  mutex_held_ = view_.CreateInstanceMutex() == MutexResult::kOwned;
}

// ------------------------------------------------------------ closing

bool MainWindow::QueryClose(bool user) {
  if (already_running_ || !user) return true;
  StoreCurrentLayout();
  view_.Minimize();
  return false;
}

void MainWindow::StoreCurrentLayout() {
  // A minimized window's lists are no layout of its own: what they showed
  // was stored when it left its normal or maximized state. The system calls
  // an iconic window neither, so the state is the one the window kept.
  if (minimized_) return;
  if (was_maximized_)
    StoreMaxLayout();
  else
    StoreNormalLayout();
}

void MainWindow::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  view_.DestroyBalloon();
  view_.FreeShellLibrary();
  if (!already_running_) {
    // No tick may run on what the close releases, whichever way the
    // program ends (the tray's "Exit", a restart, the session ending).
    for (int t = 0; t < services::ApiTimers::kCount; ++t) timers_.Stop(t);
    hotkeys_.Stop();
    view_.HookWindowProc(false);
    windows_.CloseFilterDialog();
    if (mirror_.SaveOnExit && loaded_) SaveOnClose();
    panels_.ReleaseRows();
    if (tray_added_) tray_.Remove();
    tray_added_ = false;
    cpu_usage_.reset();
    icons_.ClearIconCache();
  }
  windows_.CloseAll();
}

void MainWindow::SaveOnClose() {
  StoreCurrentLayout();
  store_.Set(key::FavColSort, state_.fav_sort.column);
  store_.Set(key::FavSortDir, state_.fav_sort.ascending);
  view_.SaveWindowPos();
  store_.Set(key::TransLevel, mirror_.options.trans_level);
  settings::WriteLayouts(store_, mirror_.ColumnWidths, mirror_.ColumnWidthsMax);
}

void MainWindow::ExitProgram() {
  for (int t : {kTrayTimer, kEngineTimer, kMemoryTimer, kFavOptionsTimer}) timers_.Stop(t);
  view_.DestroyWindow();
}

// ------------------------------------------------------------ resizing

void MainWindow::Resize(WindowState state) {
  if (state == WindowState::kMinimized) {
    StoreCurrentLayout();
    minimized_ = true;
    view_.Hide();
    view_.PumpMessages();
    timers_.Stop(kMemoryTimer);
    view_.DestroyBalloon();
    if (windows_.OptionsWindowOpen()) windows_.ShowOptionsWindowOwned();
    return;
  }
  minimized_ = false;
  timers_.Stop(kEngineTimer);
  int w = 0, h = 0;
  view_.ClientSize(&w, &h);
  if (h > kMinHeightForLists) lists_height_ = h - kStatusHeight - kListsHeightLoss;
  if (state != WindowState::kNormal || !was_maximized_) {
    if (w > kMinWidthForSplitter)
      UpdateSplitter();
    else
      PlaceControls();
  } else {
    FrmRestore();
  }
  timers_.Start(kEngineTimer, favorites::kEngineIntervalMs);
  if (windows_.FavOptionsVisible()) windows_.CloseFavOptions();
}

void MainWindow::OnMoving() {
  state_.pointer_held.Set(true);
}

void MainWindow::OnExitSizeMove() {
  state_.pointer_held.Set(false);
}

void MainWindow::OnTaskbarCreated() {
  tray_.Add();
  tray_added_ = true;
}

void MainWindow::FrmMax() {
  // A maximized window told again that it is maximized (the work area
  // changed) keeps the stored normal layout.
  if (was_maximized_) return;
  was_maximized_ = true;
  StoreNormalLayout();
  ApplyLayout(mirror_.ColumnWidthsMax, splitter_left_);
}

void MainWindow::FrmRestore() {
  if (!was_maximized_) return;
  was_maximized_ = false;
  StoreMaxLayout();
  ApplyLayout(mirror_.ColumnWidths, splitter_left_);
}

void MainWindow::ApplyLayout(const settings::ColumnWidthSet& from, int splitter_fallback) {
  SetColW(process_list_, from[settings::kProcessListEntry]);
  SetColW(favorites_list_, from[settings::kFavoritesListEntry]);
  view_.BringSplitterToFront();
  splitter_left_ = WholeNumber(from[settings::kSplitterEntry], splitter_fallback);
  UpdateSplitter();
}

void MainWindow::StoreNormalLayout() {
  StoreLayout(mirror_.ColumnWidths);
}

void MainWindow::StoreMaxLayout() {
  StoreLayout(mirror_.ColumnWidthsMax);
}

void MainWindow::StoreLayout(settings::ColumnWidthSet& into) {
  controls::ListModel& procs = process_list_.model();
  controls::ListModel& favs = favorites_list_.model();
  const bool procs_locked = procs.Locked(), favs_locked = favs.Locked();
  procs.SetLocked(true);
  favs.SetLocked(true);
  into[settings::kProcessListEntry] = ColumnWidthsText(process_list_, kProcessListColumns);
  into[settings::kFavoritesListEntry] = ColumnWidthsText(favorites_list_, kFavoritesListColumns);
  into[settings::kSplitterEntry] = std::to_string(splitter_left_);
  // Both lists are unfrozen again (unless they were frozen before).
  favs.SetLocked(favs_locked);
  procs.SetLocked(procs_locked);
}

void MainWindow::UpdateSplitter() {
  int w = 0, h = 0;
  view_.ClientSize(&w, &h);
  if (splitter_left_ < kSplitterMin) splitter_left_ = kSplitterMin;
  // On a narrow window this rule wins.
  if (w - kSplitterRightRoom < splitter_left_) splitter_left_ = w - kSplitterRightRoom;
  PlaceControls();
}

void MainWindow::PlaceControls() {
  int w = 0, h = 0;
  view_.ClientSize(&w, &h);
  view_.PlaceControls(
      ComputeLayout(w, h, splitter_left_, lists_height_, mirror_.options.launch_fav == 1));
}

void MainWindow::ResetColumnWidths() {
  mirror_.ColumnWidths = settings::DefaultColumnWidths();
  mirror_.ColumnWidthsMax = settings::DefaultColumnWidths();
  if (minimized_) {
    layout_reset_pending_ = true;
    return;
  }
  ApplyLayout(was_maximized_ ? mirror_.ColumnWidthsMax : mirror_.ColumnWidths, splitter_left_);
}

// ------------------------------------------------------------ splitter

void MainWindow::SplitterDown(int x) {
  view_.SetSplitterColor(kSplitterDragColor);
  dragging_ = true;
  grab_x_ = x;
}

void MainWindow::SplitterMove(int x) {
  if (!dragging_) return;
  // Only the bar follows the pointer; the lists are laid out, inside the
  // splitter's limits, when it is let go.
  splitter_left_ += x - grab_x_;
  view_.MoveSplitterBar(
      Box{splitter_left_, kListsTop, kSplitterWidth, lists_height_ < 0 ? 0 : lists_height_});
}

void MainWindow::SplitterUp() {
  if (!dragging_) return;
  dragging_ = false;
  view_.SetSplitterColor(kSplitterColor);
  UpdateSplitter();
  panels_.DrawStatusStrip();
}

// ------------------------------------------------------------ surface

void MainWindow::SurfacePressed() {
  panels_.CloseComboDropDown();
}

void MainWindow::SurfaceMoved() {
  view_.DestroyBalloon();
}

// ------------------------------------------------------------ tray

void MainWindow::TrayBalloon(const std::string& text, const std::string& title,
                             favorites::BalloonIcon icon) {
  if (!tray_added_) {
    balloon_before_tray_ = PendingBalloon{CutBalloon(text, title), icon};
    return;
  }
  tray_.Balloon(CutBalloon(text, title), icon);
}

void MainWindow::TrayMouse(int message) {
  if (services::TrayBusy()) {
    if (message == tray_mouse::kLeftUp || message == tray_mouse::kRightUp) {
      view_.Foreground();
      view_.Beep();
    }
    return;
  }
  switch (message) {
    case tray_mouse::kLeftDoubleClick:
      restore_requested_ = true;
      RestoreMainWindow();
      break;
    case tray_mouse::kRightUp:
      MnuTraySel(tray_.TrackMenu());
      break;
    case tray_mouse::kBalloonUserClick:
      if (!minimized_) view_.Foreground();
      break;
    default:
      break;
  }
}

void MainWindow::MnuTraySel(int id) {
  if (id == kTrayExit) {
    ExitProgram();
    return;
  }
  if (id != 0) tray_painter_.MenuCommand(id);
}

void MainWindow::TrayTimer() {
  if (!cpu_usage_) cpu_usage_ = std::make_unique<process::clsCPUUsage>(sys_);
  const int usage = cpu_usage_->CurrentCPUUsage();
  state_.RecordCpu(usage);
  if (!minimized_) panels_.SetCpuMeter(usage);
  // Before the start adds the icon there is none to change.
  if (tray_added_) tray_painter_.DrawUsage(usage);
}

// ------------------------------------------------------------ engine

void MainWindow::ProcTimer() {
  // The engine keeps its own copy of LastPidCount: in before the tick, out
  // after it (commands clear the program's one).
  engine_->LastPidCount = state_.LastPidCount;
  engine_->ProcTimer();
  state_.LastPidCount = engine_->LastPidCount;
}

void MainWindow::SetFileFilter(bool enabled, bool checked) {
  state_.file_filter_on = checked;
  view_.SetToolbarButton(1, button::kFileFilter, enabled, checked);
}

void MainWindow::SetToolbarButton(favorites::EngineButton button, bool enabled, bool checked) {
  int index = button::kSetFavsNow;
  if (button == favorites::EngineButton::kAutoSet) index = button::kAutoSet;
  if (button == favorites::EngineButton::kEnforce) index = button::kEnforce;
  view_.SetToolbarButton(1, index, enabled, checked);
}

void MainWindow::WriteReEnforce(int value) {
  store_.Set(key::ReEnforce, value);
  mirror_.options.re_enforce = static_cast<int16_t>(value);
}

void MainWindow::SetCurrentProfile(const std::string& name) {
  state_.current_profile = name;
  profiles_->SetCurrentProfile(name);
}

// ------------------------------------------------------------ commands

void MainWindow::ToolBar1Click(int button) {
  if (button < 0 || button >= button::kToolBar1Count) return;
  commands_.ToolBar1Click(button);
}

void MainWindow::ToolBar2Click(int button) {
  // Each button runs its MnuMainSel command.
  if (button < 0 || button >= button::kToolBar2Count) return;
  MnuMainSel(kToolBar2Commands[button]);
}

void MainWindow::MnuMainSel(int command) {
  commands_.MnuMainSel(command);
}

void MainWindow::ProcessListMenu() {
  commands_.ProcessListMenu();
}

void MainWindow::MnuFavPick(int index) {
  if (index < 0 || index >= favorites::kProfileCount) return;
  commands_.MnuFavPick(index);
}

void MainWindow::SortFavs() {
  commands_.SortFavs();
}

}  // namespace morv::mainwindow
