#include "mainwindow/dialogs/dialogs_win32.h"

#include "common/shell_open_win32.h"
#include "filter/filter_list.h"
#include "mainwindow/dialogs/handover_win32.h"
#include "options/show_help_win32.h"
#include "services/window_services_win32.h"

namespace morv::mainwindow {

ProgramDialogs::ProgramDialogs(DialogDeps deps, DialogsHost& host)
    : deps_(std::move(deps)), host_(host) {}

ProgramDialogs::~ProgramDialogs() {
  CloseAll();
}

HWND ProgramDialogs::Main() const {
  return host_.MainWindowHandle();
}

void ProgramDialogs::LoadFilterList() {
  filter_list_.Clear();
  const bool exists = filter::LoadFilterList(deps_.fs, deps_.folders.app_dir, filter_list_);
  SetFilterToggle(exists, exists);
}

void ProgramDialogs::OpenOptionsWindow() {
  if (!options_ || !options_->IsOpen()) {
    options_.reset();
    options_ = std::make_unique<options::FrmOptions>(
        options::OptionsDeps{deps_.store, deps_.mirror, deps_.run, deps_.fs, deps_.folders.app_dir,
                             *this, last_options_page_});
    if (!options_->Create(Main())) {
      options_.reset();
      return;
    }
    // Over the desktop while the main window lives in the tray.
    services::CenterWindowOn(options_->hwnd(), MainWindowMinimized() ? nullptr : Main());
  }
  options_->Show();
}

void ProgramDialogs::OpenFilterDialog() {
  if (!filter_ || !filter_->IsOpen()) {
    filter_.reset();
    filter_ = std::make_unique<filter::DlgHides>(
        filter::FilterDialogDeps{deps_.fs, deps_.folders, filter_list_, deps_.timer, *this, *this,
                                 deps_.hook_errors, deps_.shared});
    if (!filter_->Create(Main())) {
      filter_.reset();
      return;
    }
    services::CenterWindowOn(filter_->hwnd(), Main());
  }
  filter_->Show();
}

void ProgramDialogs::ReloadFilterDialog() {
  if (filter_ && filter_->IsOpen()) filter_->ReLoad();
}

void ProgramDialogs::SaveFilterList() {
  filter::SaveFilterList(deps_.fs, deps_.folders.app_dir, filter_list_, deps_.timer);
}

void ProgramDialogs::ShowHelp(HWND owner) {
  options::Win32HelpEnv env(owner, [this] { MakeRoomForHelp(); });
  options::ShowHelp(deps_.fs, deps_.folders.app_dir, env);
}

void ProgramDialogs::MakeRoomForHelp() {
  if (options_ && options_->IsOpen()) ::DestroyWindow(options_->hwnd());
  CloseFilterDialog();
  host_.MinimizeMain();
}

void ProgramDialogs::CompanionMenu(int x, int y) {
  const int profile = ShowJrMenu(Main(), x, y, deps_.fs, deps_.folders.app_dir);
  if (profile != 0) LaunchCompanion(profile);
}

void ProgramDialogs::LaunchCompanion(int profile) {
  Win32HandoverEnv env(Main(), deps_.fs, *this);
  mainwindow::LaunchCompanion(profile, host_.EnforceOn(), host_.EnforceSeconds(),
                              deps_.folders.app_dir, env);
}

bool ProgramDialogs::OptionsWindowOpen() const {
  return options_ && options_->IsOpen();
}

void ProgramDialogs::ShowOptionsWindowOwned() {
  if (!OptionsWindowOpen()) return;
  ::SetWindowLongPtrA(options_->hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Main()));
  options_->Show();
}

void ProgramDialogs::RefreshProfileLists() {
  if (OptionsWindowOpen()) options_->form().ListProfiles();
}

void ProgramDialogs::CloseFilterDialog() {
  if (filter_ && filter_->IsOpen()) ::DestroyWindow(filter_->hwnd());
}

void ProgramDialogs::CloseAll() {
  CloseFilterDialog();
  if (OptionsWindowOpen()) ::DestroyWindow(options_->hwnd());
}

// ---- OptionsHost

std::string ProgramDialogs::ProgramPath() {
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

void ProgramDialogs::SetEnforceIntervalSeconds(int seconds) {
  host_.SetEnforceSeconds(seconds);
}
void ProgramDialogs::SetTrayType(int type) {
  host_.SetTrayType(type);
}
void ProgramDialogs::SetTrayColor(uint32_t colour) {
  host_.SetTrayColor(colour);
}
void ProgramDialogs::TrayIconOff() {
  host_.TrayIconOff();
}
void ProgramDialogs::SetTrayBorderColor(uint32_t colour) {
  host_.SetTrayBorderColor(colour);
}
void ProgramDialogs::SetGraphPlotColor(uint32_t colour) {
  host_.SetGraphPlotColor(colour);
}
void ProgramDialogs::SetGraphCaptionColor(uint32_t colour) {
  host_.SetGraphCaptionColor(colour);
}
void ProgramDialogs::SetTranslucentAll(int level) {
  host_.SetTranslucentAll(level);
}
void ProgramDialogs::SetSeeThroughAll(bool on) {
  host_.SetSeeThroughAll(on);
}
void ProgramDialogs::KeepGraphsOnScreen() {
  host_.KeepGraphsOnScreen();
}
void ProgramDialogs::ApplyHotkeys(bool on) {
  host_.ApplyHotkeys(on);
}
void ProgramDialogs::UpdateSplitter() {
  host_.UpdateSplitter();
}
bool ProgramDialogs::MainWindowMinimized() {
  return host_.MainMinimized();
}
void ProgramDialogs::ApplyColumnWidths(const settings::ColumnWidthSet&) {
  // The main window applies the defaults the form has put into the mirror.
  host_.ResetColumnWidths();
}
void ProgramDialogs::SetLayoutResetPending() {
  host_.ResetColumnWidths();
}
void ProgramDialogs::ShowTotalMeter() {
  host_.ShowTotalMeter();
}
bool ProgramDialogs::AlwaysOnTop() {
  return host_.AlwaysOnTop();
}
void ProgramDialogs::ShowHelp() {
  ShowHelp(OptionsWindowOpen() ? options_->hwnd() : Main());
}
void ProgramDialogs::StopProgramTimers() {
  host_.StopProgramTimers();
}
void ProgramDialogs::HideProgramWindows() {
  hidden_.clear();
  for (HWND w : {filter_ && filter_->IsOpen() ? filter_->hwnd() : nullptr, Main()}) {
    if (w == nullptr || !::IsWindowVisible(w)) continue;
    hidden_.push_back(w);
    ::ShowWindow(w, SW_HIDE);
  }
  host_.HideProgramWindows();
  PumpMessages();
}
void ProgramDialogs::PumpMessages() {
  host_.PumpMessages();
}
void ProgramDialogs::SaveSettingsNow() {
  host_.SaveSettingsNow();
}
void ProgramDialogs::KillMutex() {
  host_.KillMutex();
}
bool ProgramDialogs::StartProgram(const std::string& path, const std::string& folder) {
  // The options window says itself that the restart failed.
  return win32::OpenWithShell(Main(), path, "", folder, SW_SHOWNORMAL,
                              win32::ShellErrors::kCallerOnly);
}
void ProgramDialogs::ResumeRunning() {
  host_.ResumeRunning();
  for (HWND w : hidden_)
    if (::IsWindow(w)) ::ShowWindow(w, SW_SHOW);
  hidden_.clear();
}
void ProgramDialogs::CloseMainWindow() {
  host_.ExitProgram();
}

// ---- FilterHost

void ProgramDialogs::SetFilterToggle(bool enabled, bool checked) {
  host_.SetFilterToggle(enabled, checked);
}
void ProgramDialogs::ResetProcessCount() {
  host_.ResetProcessCount();
}
void ProgramDialogs::CacheFilterIcon(const std::string& path) {
  host_.CacheFilterIcon(path);
}

// ---- FilterWindowHost

std::string ProgramDialogs::BrowseForFile(const std::string& title, HWND owner) {
  return host_.BrowseForFile(title, owner);
}

}  // namespace morv::mainwindow
