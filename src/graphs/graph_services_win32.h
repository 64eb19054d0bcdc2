// GraphServices: what the graph windows and the meter need of the program,
// handed to GraphWindows once. Everything is borrowed and outlives the
// graph windows. UI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "common/pointer_held.h"
#include "graphs/cpu_figures.h"
#include "graphs/cpu_graph.h"
#include "process/process_access.h"
#include "services/api_timers.h"
#include "settings/options.h"
#include "settings/settings_store.h"

namespace morv::graphs {

struct GraphServices {
  HINSTANCE instance = nullptr;
  settings::SettingsStore* store = nullptr;
  // The program's options mirror; the meter saves its place on close only
  // while its SaveOnExit is set.
  settings::SettingsMirror* settings = nullptr;
  PointerHeld* pointer_held = nullptr;
  // The machine's CPU figures the tray timer keeps (read by the meter,
  // zeroed by its reset).
  CpuFigures* figures = nullptr;
  // The numbered timers (1 the tray, 4 the meter).
  services::ApiTimers* timers = nullptr;
  // The engine's id table of the last enumeration.
  std::function<const process::ProcessIdTable&()> process_ids;
  // A sampler of one process's CPU usage.
  std::function<std::unique_ptr<ProcessCpuSampler>(Pid)> make_sampler;
  // Main window caption (GetWindowCaption) and working set KB text
  // (GetProcessMemoryKB) of a process, for the balloon.
  std::function<std::string(Pid)> window_caption;
  std::function<std::string(Pid)> memory_kb;
  // Local date-time now.
  std::function<OleDate()> now;
};

}  // namespace morv::graphs
