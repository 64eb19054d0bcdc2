// What a MainWindow is built on in the host tests: fake processes (the
// program's own, the system's and one application), an in-memory registry
// and file system, numbered timers and the hotkey poll on a virtual clock,
// and the two lists without windows. Test code only.
#pragma once

#include "controls/list/list_control.h"
#include "fake_file_system.h"
#include "fake_list_host.h"
#include "fake_process_api.h"
#include "fake_timers.h"
#include "process/process_access.h"
#include "services/api_timers.h"
#include "services/hotkey_poll.h"
#include "settings/memory_user_registry.h"
#include "settings/settings_store.h"

namespace morv::mainwindow::testing {

// No key is ever down and no window titled.
struct NoKeys final : services::HotkeyEnvironment {
  bool KeyDown(int) override { return false; }
  bool WindowTitled(const char*) override { return false; }
};

// With no key ever down, no hotkey acts.
struct NoHotkeyActions final : services::HotkeyActions {
  void HotkeyApplyFavorites() override {}
  void HotkeyPickProfile(int) override {}
};

struct MainWindowWorld {
  MainWindowWorld()
      : pa(api, process::Variant::kMain),
        store(registry),
        timers(timer_api),
        hotkeys(timer_api, keys, no_actions) {
    for (controls::list::ListControl* l : {&procs, &favs}) {
      l->SetShared(&shared);
      l->SetHost(&list_host);
      l->SetCanvas(&canvas);
    }
    canvas.SetSize(400, 300);
    procs.SetIdentity(controls::list::ListInstance::kProcessList);
    favs.SetIdentity(controls::list::ListInstance::kFavoritesList);
    procs.LoadProperties(controls::list::ListDesign(controls::list::ListInstance::kProcessList));
    favs.LoadProperties(controls::list::ListDesign(controls::list::ListInstance::kFavoritesList));
    api.current_pid = 4000;
    api.Add(0, "");
    api.Add(4, "System");
    api.Add(4000, "C:\\Progs\\Morv\\Morvane2.exe");
    api.Add(100, "C:\\Apps\\app.exe");
    timer_api.on_numbered = [this](services::SystemTimerId id) { timers.OnTimer(id); };
    timer_api.on_poll = [this](services::SystemTimerId id) { hotkeys.OnTimer(id); };
  }

  morv::testing::FakeProcessApi api;
  morv::testing::FakeSystemApi sys;
  process::ProcessAccess pa;
  morv::testing::FakeFileSystem fs;
  settings::MemoryUserRegistry registry;
  settings::SettingsStore store;
  services::testing::FakeTimerApi timer_api;
  services::ApiTimers timers;
  NoKeys keys;
  NoHotkeyActions no_actions;
  services::HotkeyPoll hotkeys;
  controls::list::FakeListCanvas canvas;
  controls::list::FakeListHost list_host;
  controls::list::ListShared shared;
  controls::list::ListControl procs, favs;
};

}  // namespace morv::mainwindow::testing
