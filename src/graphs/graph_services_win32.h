// GraphServices: what the graph windows and the meter need of the program,
// handed to GraphWindows once. Every member is a reference, so none can be
// left out; everything is borrowed and outlives the graph windows. UI
// thread only.
#pragma once

#include <windows.h>

#include "common/pointer_held.h"
#include "graphs/cpu_figures.h"
#include "graphs/graph_host.h"
#include "services/api_timers.h"
#include "settings/options.h"
#include "settings/settings_store.h"

namespace morv::graphs {

struct GraphServices {
  HINSTANCE instance;
  settings::SettingsStore& store;
  // The program's options mirror; the meter saves its place on close only
  // while its SaveOnExit is set.
  settings::SettingsMirror& settings;
  PointerHeld& pointer_held;
  // The machine's CPU figures the tray timer keeps (read by the meter,
  // zeroed by its reset).
  CpuFigures& figures;
  // The numbered timers (1 the tray, 4 the meter).
  services::ApiTimers& timers;
  GraphHost& host;
};

}  // namespace morv::graphs
