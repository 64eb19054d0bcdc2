/*
 * Builds the program's windows around app_ and ties them together in two stages. The constructor
 * makes app_ and the form; Create then makes the main window and the parts that need its children,
 * and connects them. Afterwards app_ calls back through the view interfaces, and this object
 * passes each call to the form, dialogs, graphs or tray painter. Those calls use pointers that
 * Create fills, so Create must succeed before Start.
 */
#include "mainwindow/main_app_win32.h"

#include "art/artwork_ids.h"
#include "common/shell_open_win32.h"
#include "common/window_handle_win32.h"
#include "favorites/icon_source_win32.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/process_list/icon_cache_win32.h"
#include "services/msgbox_win32.h"
#include "services/service_options.h"
#include "settings/colour_index.h"

namespace morv::mainwindow {

HICON IconFromBitmapResource(HINSTANCE instance, int id) {
  // Both sizes are 0 without LR_DEFAULTSIZE, so the bitmap loads at its own size. The wrapper
  // holds it only until the return; the caller owns the icon.
  win32::UniqueGdiObject bmp(::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
  return bmp ? favorites::BitmapToIcon(static_cast<HBITMAP>(bmp.Get())) : nullptr;
}

// Members are built in their declared order: deps_ first, because deps is moved from, then the
// adapters that app_ borrows, then app_, whose state form_ takes. The object passes itself as view
// and host while still under construction.
MainAppWin32::MainAppWin32(MainAppDeps32 deps)
    : deps_(std::move(deps)),
      app_(MainAppDeps{deps_.pa, deps_.sys, window_api_, names_, *this, deps_.fs, deps_.icons, shell_,
                       deps_.store, services::ProgramApiTimers(), hotkeys_.poll(),
                       deps_.app_dir},
           MainAppViews{*this, *this, *this, *this, *this}),
      form_(deps_.instance, deps_.store, app_.state(), deps_.sys, *this),
      run_(deps_.registry),
      filter_icon_(IconFromBitmapResource(deps_.instance, art::kFilterMarker)),
      tray_pictures_(deps_.instance) {}

MainAppWin32::~MainAppWin32() {
  // The window goes first: its close still asks the parts below.
  form_.DestroyWindow();
  // options_ is destroyed only after this body ends, so the services must drop their pointer to it
  // first.
  services::UseOptions(nullptr);
}

bool MainAppWin32::Create() {
  if (!form_.Create()) return false;
  tray_painter_ = std::make_unique<TrayCpuPainter>(deps_.instance, form_.tray().record(),
                                                   static_cast<TrayCommands&>(app_));
  tray_painter_->ApplyOptions(
      TrayTypeFromSetting(deps_.store.Get(settings::key::TrayNum)),
      settings::ColorFromIndex(deps_.store.Get(settings::key::TrayForeColor)),
      settings::ColorFromIndex(deps_.store.Get(settings::key::TrayBrdrIdx)));
  favorites_ = std::make_unique<FavoritesWindows>(form_);
  // On failure the main window already exists; the destructor takes it down.
  if (!favorites_->Create()) return false;
  // The steps below read settings, profiles and the engine timer from main, so it has to be
  // attached before them.
  MainWindow& main = app_.AttachMainWindow(
      MainWindowParts{form_, form_.process_list().control(), form_.favorites_list().control(),
                      form_.tray(), form_.editor(), favorites_->panel_view(),
                      favorites_->commands_view(), favorites_->commands_view(), *favorites_});
  form_.Attach(main);
  // The window services obey the options the program has in effect.
  options_ = std::make_unique<settings::MirrorOptionSource>(main.settings().options);
  services::UseOptions(options_.get());
  graphs_ = std::make_unique<graphs::GraphWindows>(
      graphs::GraphServices{deps_.instance, deps_.store, main.settings(), app_.state().pointer_held,
                            app_, services::ProgramApiTimers(), app_});
  dialogs_ = std::make_unique<ProgramDialogs>(
      DialogDeps{deps_.store, main.settings(), run_, deps_.fs, main.profiles().folders(),
                 main.engine_timer(), hook_errors_, form_.process_list().control().shared()},
      DialogHosts{app_, app_, *this});
  form_.process_panel().Connect(app_.process_panel(), app_.editor(), form_.editor(),
                                &app_.shown_favorites(), deps_.pa, *this);
  form_.editor().Connect(app_.editor());
  favorites_->Bind(app_.favorites_panel(), app_);
  return true;
}

void MainAppWin32::ShowMessage(const std::string& text, const std::string& title) {
  services::MsgBoxEx(text, services::kMsgBoxOk, title, form_.hwnd());
}

void MainAppWin32::CloseOptionsWindow() {
  if (auto* options_window = dialogs_->options_window()) options_window->CloseWindow();
}

void MainAppWin32::ShowGraphsAgain() {
  // A graph window may have been closed since it was hidden, hence the IsWindow test.
  // SW_SHOWNOACTIVATE leaves the active window as it is, and clearing the list makes a second call
  // do nothing.
  for (HWND w : hidden_for_restart_)
    if (::IsWindow(w)) ::ShowWindow(w, SW_SHOWNOACTIVATE);
  hidden_for_restart_.clear();
}

std::string MainAppWin32::BrowseForFile(const std::string& title, HWND owner) {
  return app_.commands().BrowseForFile(title, win32::ToWindowId(owner));
}

std::string MainAppWin32::ProgramPath() {
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A result of 0 means failure and MAX_PATH means a cut-off path; both give an empty string. With
  // MAX_PATH at 260, the longest path returned has 259 characters.
  return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

bool MainAppWin32::StartProgram(const std::string& path, const std::string& folder) {
  // The options window says itself that the restart failed.
  return win32::OpenWithShell(form_.hwnd(), path, "", folder, SW_SHOWNORMAL,
                              win32::ShellErrors::kCallerOnly);
}

}  // namespace morv::mainwindow
