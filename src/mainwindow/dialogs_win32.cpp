/*
 * Opens, shows and closes the options window and the filter dialog, and turns the requests those
 * windows make of their host into calls of the hooks the program supplied. Each window is built on
 * demand and held in a unique_ptr. Closing one destroys only its native window; the object stays
 * until the next open or the end of this class, so users of a window test both the pointer and
 * IsOpen(). The filter list is filled by LoadFilterList, passed to the filter dialog and written
 * out by SaveFilterList.
 */
#include "mainwindow/dialogs_win32.h"

#include "common/shell_open_win32.h"
#include "filter/filter_list.h"
#include "mainwindow/handover_win32.h"
#include "options/show_help_win32.h"
#include "services/window_services_win32.h"

namespace morv::mainwindow {

namespace {

// Calling an empty std::function throws std::bad_function_call, so the test is what lets a hook
// stay unset.
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// With its hook unset, a predicate gives its caller a definite state: the main window counts as
// not minimized, always-on-top and enforcing as off.
template <class F>
bool Ask(const F& f) {
  return f ? f() : false;
}

}  // namespace

ProgramDialogs::ProgramDialogs(DialogDeps deps, DialogHooks hooks)
    : deps_(std::move(deps)), hooks_(std::move(hooks)) {}

ProgramDialogs::~ProgramDialogs() {
  // The native windows must go while hooks_ and filter_list_ still exist, since messages sent
  // during their destruction can call back into this host. Members are destroyed only after this
  // body.
  CloseAll();
}

HWND ProgramDialogs::Main() const {
  return hooks_.main_window ? hooks_.main_window() : nullptr;
}

void ProgramDialogs::LoadFilterList() {
  // Entries of an earlier load must not remain beside those read now.
  filter_list_.Clear();
  const bool exists = filter::LoadFilterList(deps_.fs, deps_.folders.app_dir, filter_list_);
  SetFilterToggle(exists, exists);
}

void ProgramDialogs::OpenOptionsWindow() {
  // A non-null pointer is not enough, because the object outlives its window once that is closed.
  // A window still open skips this block and keeps its place and contents.
  if (!options_ || !options_->IsOpen()) {
    // Released before the new form is constructed; the assignment alone would build the second
    // form while the first still existed.
    options_.reset();
    options_ = std::make_unique<options::FrmOptions>(
        options::OptionsDeps{deps_.store, deps_.mirror, deps_.run, deps_.fs, deps_.folders.app_dir,
                             *this, last_options_page_});
    // A form without a window is dropped at once, so options_window() gives null after a failure
    // and the next call starts afresh.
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
    // The lambda asks for the always-on-top state when it is called, so the dialog sees the
    // present state and not the one at its creation. It holds this, so the dialog must not outlive
    // the host.
    filter_ = std::make_unique<filter::DlgHides>(filter::FilterDialogDeps{
        deps_.fs, deps_.folders, filter_list_, deps_.timer, *this, hooks_.browse,
        [this] { return AlwaysOnTop(); }, deps_.hook_errors, deps_.shared});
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
  // Nothing is closed here: options::ShowHelp decides if and when the callback makes room.
  options::Win32HelpEnv env(owner, [this] { MakeRoomForHelp(); });
  options::ShowHelp(deps_.fs, deps_.folders.app_dir, env);
}

void ProgramDialogs::MakeRoomForHelp() {
  // Only the window is destroyed. The request for help can come from the form itself, and
  // resetting options_ here would delete an object whose method is still running.
  if (options_ && options_->IsOpen()) ::DestroyWindow(options_->hwnd());
  CloseFilterDialog();
  Call(hooks_.minimize_main);
}

void ProgramDialogs::CompanionMenu(int x, int y) {
  // Zero means that no profile was chosen.
  const int profile = ShowJrMenu(Main(), x, y, deps_.fs, deps_.folders.app_dir);
  if (profile != 0) LaunchCompanion(profile);
}

void ProgramDialogs::LaunchCompanion(int profile) {
  Win32HandoverEnv env(Main(), deps_.fs, [this] { PumpMessages(); }, [this] { CloseMainWindow(); });
  // The namespace qualifier is needed: the member function of the same name would otherwise hide
  // the free one. An unset enforce_seconds hook yields 60.
  mainwindow::LaunchCompanion(profile, Ask(hooks_.enforce_on),
                              hooks_.enforce_seconds ? hooks_.enforce_seconds() : 60,
                              deps_.folders.app_dir, env);
}

bool ProgramDialogs::OptionsWindowOpen() const {
  return options_ && options_->IsOpen();
}

// For a top-level window GWLP_HWNDPARENT sets the owner, not a parent. An owned window stays above
// its owner and is hidden when the owner is minimized.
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

// Can be called repeatedly, as the destructor may follow an earlier call: a window already gone
// fails its IsOpen test.
void ProgramDialogs::CloseAll() {
  CloseFilterDialog();
  if (OptionsWindowOpen()) ::DestroyWindow(options_->hwnd());
}

// ---- OptionsHost

std::string ProgramDialogs::ProgramPath() {
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path too long for the buffer is cut and reported as n == MAX_PATH. That case gives an empty
  // string like any other failure, so a caller never gets half a path; 259 characters is the
  // longest accepted.
  return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

void ProgramDialogs::SetEnforceIntervalSeconds(int seconds) {
  Call(hooks_.set_enforce_seconds, seconds);
}
void ProgramDialogs::SetTrayType(int type) {
  Call(hooks_.set_tray_type, type);
}
void ProgramDialogs::SetTrayColor(uint32_t colour) {
  Call(hooks_.set_tray_color, colour);
}
void ProgramDialogs::TrayIconOff() {
  Call(hooks_.tray_icon_off);
}
void ProgramDialogs::SetTrayBorderColor(uint32_t colour) {
  Call(hooks_.set_tray_border_color, colour);
}
void ProgramDialogs::SetGraphPlotColor(uint32_t colour) {
  Call(hooks_.set_graph_plot_color, colour);
}
void ProgramDialogs::SetGraphCaptionColor(uint32_t colour) {
  Call(hooks_.set_graph_caption_color, colour);
}
void ProgramDialogs::SetTranslucentAll(int level) {
  Call(hooks_.set_translucent_all, level);
}
void ProgramDialogs::SetSeeThroughAll(bool on) {
  Call(hooks_.set_see_through_all, on);
}
void ProgramDialogs::KeepGraphsOnScreen() {
  Call(hooks_.keep_graphs_on_screen);
}
void ProgramDialogs::ApplyHotkeys(bool on) {
  Call(hooks_.apply_hotkeys, on);
}
void ProgramDialogs::UpdateSplitter() {
  Call(hooks_.update_splitter);
}
bool ProgramDialogs::MainWindowMinimized() {
  return Ask(hooks_.main_minimized);
}
void ProgramDialogs::ApplyColumnWidths(const settings::ColumnWidthSet&) {
  // The main window applies the defaults the form has put into the mirror.
  Call(hooks_.reset_column_widths);
}
void ProgramDialogs::SetLayoutResetPending() {
  Call(hooks_.reset_column_widths);
}
void ProgramDialogs::ShowTotalMeter() {
  Call(hooks_.show_total_meter);
}
bool ProgramDialogs::AlwaysOnTop() {
  return Ask(hooks_.always_on_top);
}
void ProgramDialogs::ShowHelp() {
  // The help belongs to the options window while that is open, otherwise to the main window.
  ShowHelp(OptionsWindowOpen() ? options_->hwnd() : Main());
}
void ProgramDialogs::StopProgramTimers() {
  Call(hooks_.stop_program_timers);
}
void ProgramDialogs::HideProgramWindows() {
  if (filter_ && filter_->IsOpen()) ::ShowWindow(filter_->hwnd(), SW_HIDE);
  if (Main() != nullptr) ::ShowWindow(Main(), SW_HIDE);
  Call(hooks_.hide_program_windows);
  // Messages run once more after the hiding, before the caller goes on.
  PumpMessages();
}
void ProgramDialogs::PumpMessages() {
  Call(hooks_.pump);
}
void ProgramDialogs::SaveSettingsNow() {
  Call(hooks_.save_settings_now);
}
void ProgramDialogs::KillMutex() {
  Call(hooks_.kill_mutex);
}
bool ProgramDialogs::StartProgram(const std::string& path, const std::string& folder) {
  return win32::OpenWithShell(Main(), path, "", folder, SW_SHOWNORMAL);
}
void ProgramDialogs::ResumeRunning() {
  Call(hooks_.resume_running);
}
void ProgramDialogs::CloseMainWindow() {
  Call(hooks_.exit_program);
}

// ---- FilterHost

void ProgramDialogs::SetFilterToggle(bool enabled, bool checked) {
  Call(hooks_.filter_toggle, enabled, checked);
}
void ProgramDialogs::ResetProcessCount() {
  Call(hooks_.reset_process_count);
}
void ProgramDialogs::CacheFilterIcon(const std::string& path) {
  Call(hooks_.cache_filter_icon, path);
}

}  // namespace morv::mainwindow
