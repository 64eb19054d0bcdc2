// FavoritesLinks: what the favorites' panels and the commands ask of the
// panels and windows the program object owns beside them. The program
// object (main_app.h) implements every member. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "favorites/icon_table.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/process_list/process_panel.h"
#include "process/process_types.h"

namespace morv::mainwindow {

class FavoritesLinks {
 public:
  virtual ~FavoritesLinks() = default;
  // The process list panel: RebuildProcessList and ShowFileTips.
  virtual ProcessPanel& ProcessListPanel() = 0;
  // The status strip's DrawStatusStrip and the editor's ApplyToSelection.
  virtual void DrawStatusStrip() = 0;
  virtual void ApplyToSelection() = 0;
  // The icon cache: CacheFavoriteIcon, and a file's small icon as pixels
  // for the icon strip (empty when it has none).
  virtual favorites::IconHandle CacheFavoriteIcon(const std::string& path) = 0;
  virtual std::vector<uint32_t> FileIconPixels(const std::string& path) = 0;
  // The file filter.
  virtual bool FilterHolds(const std::string& name) = 0;
  virtual void AddToFilter(const std::string& name, process::Pid pid) = 0;
  virtual void SaveFilter() = 0;
  virtual void ReloadFilterDialog() = 0;
  // Other windows.
  virtual void OpenOptionsWindow() = 0;
  virtual void OpenFilterDialog() = 0;
  // The help file, the main window asking.
  virtual void ShowMainHelp() = 0;
  virtual void RefreshProfileLists() = 0;
  // MnuPopupJR at screen x, y and the hand-over to the companion.
  virtual void CompanionMenu(int x, int y) = 0;
  // Before a launch: the options window and the filter dialog closed.
  virtual void CloseDialogs() = 0;
  // The CPU graph windows.
  virtual CpuGraphs& Graphs() = 0;
};

}  // namespace morv::mainwindow
