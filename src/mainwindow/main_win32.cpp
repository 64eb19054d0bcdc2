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
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/window_self_win32.h"
#include "process/process_api_win32.h"
#include "process/process_snapshot.h"
#include "process/system_api_win32.h"
#include "services/service_options.h"
#include "services/timers_win32.h"
#include "settings/settings_store.h"
#include "settings/user_registry_win32.h"

namespace {

namespace mw = morv::mainwindow;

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

  mw::MainForm form(instance, store, state);
  if (!form.Create()) return 1;
  mw::MainWindow main(
      mw::MainWindowDeps{pa, sys, fs, icons, store, morv::services::ProgramApiTimers(),
                         morv::services::ProgramHotkeyPoll(), morv::favorites::ExecutableFolder()},
      state, form, form.process_list().control(), form.favorites_list().control(), form.tray());
  form.Attach(main);
  // The window services obey the options the program has in effect.
  morv::settings::MirrorOptionSource options(main.settings().options);
  morv::services::UseOptions(&options);
  form.tray().on_mouse = [&main](int message) { main.TrayMouse(message); };
  morv::services::SetHotkeyActions(
      {[&main] { main.engine().SetFavs(); }, [&main](int index) { main.MnuFavPick(index); }});

  if (main.Load()) {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  mw::DestroyProgramOwner();
  morv::services::SetHotkeyActions({});
  morv::services::UseOptions(nullptr);
  return 0;
}
