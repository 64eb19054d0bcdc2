// Morvane2.exe: the main program. This file builds the OS adapters, the
// settings store and the icon table, hands them to the program's windows
// and their program object (MainAppWin32 over MainApp), runs its start-up
// and then the message loop. Everything is
// destroyed in the reverse order of its making.
#include <windows.h>

#include <string>

#include "art/artwork_ids.h"
#include "common/handles_win32.h"
#include "favorites/file_system_win32.h"
#include "favorites/icon_source_win32.h"
#include "mainwindow/main_app_win32.h"
#include "process/process_api_win32.h"
#include "process/process_snapshot.h"
#include "process/system_api_win32.h"
#include "settings/settings_store.h"
#include "settings/user_registry_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  namespace mw = morv::mainwindow;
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

  mw::MainAppWin32 app(mw::MainAppDeps32{instance, pa, sys, fs, icons, registry, store,
                                         morv::favorites::ExecutableFolder()});
  if (!app.Create()) return 1;
  if (app.Start()) {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  return 0;
}
