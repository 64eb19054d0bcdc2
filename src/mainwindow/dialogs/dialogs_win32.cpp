/*
 * Opens, reuses and closes the options window and the filter dialog, and starts the help and the
 * companion hand-over with the main window as their base. A window can be destroyed while its C++
 * object lives on in options_ or filter_, so methods test both the pointer and IsOpen before they
 * touch a handle. The next open replaces such a leftover object. The main window's handle is asked
 * of the host at each use and not stored.
 */
#include "mainwindow/dialogs/dialogs_win32.h"

#include "filter/filter_list.h"
#include "mainwindow/dialogs/handover_win32.h"
#include "options/show_help_win32.h"
#include "services/window_services_win32.h"

namespace morv::mainwindow {

ProgramDialogs::ProgramDialogs(DialogDeps deps, DialogHosts hosts)
    : deps_(std::move(deps)), hosts_(hosts) {}

// The windows go while deps_, hosts_ and filter_list_ still exist; the members are destroyed only
// after this body has run.
ProgramDialogs::~ProgramDialogs() {
  CloseAll();
}

HWND ProgramDialogs::Main() const {
  return hosts_.program.MainWindowHandle();
}

void ProgramDialogs::LoadFilterList() {
  // Emptied first, so that a repeated load does not add to the earlier entries.
  filter_list_.Clear();
  const bool exists = filter::LoadFilterList(deps_.fs, deps_.folders.app_dir, filter_list_);
  hosts_.filter.SetFilterToggle(exists, exists);
}

void ProgramDialogs::OpenOptionsWindow() {
  if (!options_ || !options_->IsOpen()) {
    // Frees the object of a closed window before the new one is constructed; assignment alone
    // would build the new one while the old still existed.
    options_.reset();
    options_ = std::make_unique<options::FrmOptions>(
        options::OptionsDeps{deps_.store, deps_.mirror, deps_.run, deps_.fs, deps_.folders.app_dir,
                             hosts_.options, last_options_page_});
    // A failed Create leaves options_ null, so the next command tries again from the start.
    if (!options_->Create(Main())) {
      options_.reset();
      return;
    }
    // Over the desktop while the main window lives in the tray.
    services::CenterWindowOn(options_->hwnd(),
                             hosts_.options.MainWindowMinimized() ? nullptr : Main());
  }
  options_->Show();
}

void ProgramDialogs::OpenFilterDialog() {
  // Same pattern as the options window: an open dialog is only shown again and keeps its position,
  // while a new one is centred.
  if (!filter_ || !filter_->IsOpen()) {
    filter_.reset();
    filter_ = std::make_unique<filter::DlgHides>(
        filter::FilterDialogDeps{deps_.fs, deps_.folders, filter_list_, deps_.timer, hosts_.filter,
                                 hosts_.program, deps_.hook_errors, deps_.shared});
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
  // The callback captures this and is held by env, which lives only for this call.
  options::Win32HelpEnv env(owner, [this] { MakeRoomForHelp(); });
  options::ShowHelp(deps_.fs, deps_.folders.app_dir, env);
}

void ProgramDialogs::MakeRoomForHelp() {
  // Only the window is destroyed here; the object stays in options_ until the next open or the
  // destructor frees it.
  if (options_ && options_->IsOpen()) ::DestroyWindow(options_->hwnd());
  CloseFilterDialog();
  hosts_.program.MinimizeMain();
}

void ProgramDialogs::CompanionMenu(int x, int y) {
  const int profile = ShowJrMenu(Main(), x, y, deps_.fs, deps_.folders.app_dir);
  // 0 means that the menu was dismissed or could not be made.
  if (profile != 0) LaunchCompanion(profile);
}

void ProgramDialogs::LaunchCompanion(int profile) {
  Win32HandoverEnv env(Main(), deps_.fs, hosts_.program);
  // The qualifier is needed: inside the class the plain name finds this one-argument member and
  // hides the free function.
  mainwindow::LaunchCompanion(profile, hosts_.program.EnforceOn(), hosts_.program.EnforceSeconds(),
                              deps_.folders.app_dir, env);
}

bool ProgramDialogs::OptionsWindowOpen() const {
  return options_ && options_->IsOpen();
}

void ProgramDialogs::ShowOptionsWindowOwned() {
  // Does not create the window: without an open one there is nothing to give an owner.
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

HWND ProgramDialogs::HelpOwner() const {
  return OptionsWindowOpen() ? options_->hwnd() : Main();
}

// Records only the windows it hides itself, so one that was already hidden, such as a main window
// in the tray, stays hidden afterwards. Each call starts a new record, so ShowAgainAfterRestart
// must come before another call.
void ProgramDialogs::HideForRestart() {
  hidden_.clear();
  for (HWND w : {filter_ && filter_->IsOpen() ? filter_->hwnd() : nullptr, Main()}) {
    if (w == nullptr || !::IsWindowVisible(w)) continue;
    hidden_.push_back(w);
    ::ShowWindow(w, SW_HIDE);
  }
}

void ProgramDialogs::ShowAgainAfterRestart() {
  // A handle may have died since it was recorded, hence the IsWindow test.
  for (HWND w : hidden_)
    if (::IsWindow(w)) ::ShowWindow(w, SW_SHOW);
  hidden_.clear();
}

}  // namespace morv::mainwindow
