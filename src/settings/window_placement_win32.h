// Win32 adapter of WindowPlacementApi (save_position.h), and the running
// program's path for its start-with-Windows entry. Call on the thread that
// owns the window.
#pragma once

#include <string>
#include <vector>

#include "settings/save_position.h"

namespace morv::settings {

class Win32WindowPlacementApi final : public WindowPlacementApi {
 public:
  bool NormalRect(WindowHandle window, int* left, int* top, int* right, int* bottom) override;
  bool MoveWindowTo(WindowHandle window, int left, int top, int width, int height) override;
  bool IsToolWindow(WindowHandle window) override;
  void WorkAreaOffset(WindowHandle window, int* dx, int* dy) override;
  std::vector<ScreenRect> WorkAreas() override;
};

// The work area of every monitor in screen pixels (EnumDisplayMonitors,
// GetMonitorInfoA rcWork); the primary one (SPI_GETWORKAREA) when the
// monitors cannot be listed.
std::vector<ScreenRect> MonitorWorkAreas();

// GetModuleFileNameA(NULL): the full path of the running executable; empty
// on failure. Feed to MainProgramEntry (start_with_windows.h).
std::string RunningProgramPath();

}  // namespace morv::settings
