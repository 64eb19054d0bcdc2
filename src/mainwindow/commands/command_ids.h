// The ids of Morvane2's commands, defined once: the two toolbars' buttons
// by index, the process list's commands (MnuMainSel), the tray menu's and
// the favorites menu's by number. The toolbars, the menus, the tray and
// their tests all name them from here.
#pragma once

#include <cstdint>

namespace morv::mainwindow {

enum class Toolbar { kMain, kProcess };  // ToolBar1, ToolBar2

namespace button {
// ToolBar1, left to right.
inline constexpr int kApply = 0, kFileFilter = 1, kOptions = 2, kBrowse = 3, kRemoveFavs = 4,
                     kSetFavsNow = 5, kAutoSet = 6, kEnforce = 7, kProfiles = 8, kCompanion = 9,
                     kHelp = 10, kOnTop = 11;
inline constexpr int kToolBar1Count = 12;
// ToolBar2, top down: one MnuMainSel command each (kToolBar2Commands).
inline constexpr int kAddToFavorites = 0, kAddToFilter = 1, kFilterDialog = 2, kExtensions = 3,
                     kFileTips = 4, kCpuGraph = 5, kTerminate = 6;
inline constexpr int kToolBar2Count = 7;
}  // namespace button

// MnuMainSel's command numbers: ToolBar2's buttons, the process list's menu,
// its double-click and rows dropped on the favorites or the filter list.
namespace command {
inline constexpr int16_t kAddToFavorites = 1, kAddToFilter = 2, kFilterDialog = 4, kExtensions = 5,
                         kFileTips = 6, kCpuGraph = 8, kTerminate = 10;
}  // namespace command

// The MnuMainSel command of each ToolBar2 button.
inline constexpr int16_t kToolBar2Commands[button::kToolBar2Count] = {
    command::kAddToFavorites, command::kAddToFilter, command::kFilterDialog, command::kExtensions,
    command::kFileTips,       command::kCpuGraph,    command::kTerminate};

// The tray menu's command ids (MnuTraySel).
enum TrayCommand {
  kTraySetNow = 1,
  kTrayAutoSet = 2,
  kTrayOptions = 4,
  kTrayShowGraphs = 5,
  kTrayExit = 7,
};

// The favorites list's pop-up menu (MnuFav): 1 "Change Settings", 7 "Remove
// Selected", 10 + n "copy to profile n", 20 + n "move to profile n".
inline constexpr int kFavMenuChange = 1;
inline constexpr int kFavMenuRemove = 7;
inline constexpr int kFavMenuCopyBase = 10;
inline constexpr int kFavMenuMoveBase = 20;

}  // namespace morv::mainwindow
