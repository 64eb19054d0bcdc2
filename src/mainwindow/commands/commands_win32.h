// The operating system's side of the main window's commands (decisions:
// commands.h): the program's message box, the wait cursor, the profile
// pop-up menus under the toolbar, the process list's pop-up menu with its
// bitmaps (ShowListMenu), the open-file dialog of BrowseForFile and the
// topmost switch. UI thread only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "mainwindow/commands/commands.h"

namespace morv::mainwindow {

// The profile menus open this far above the favorites list.
inline constexpr int kProfileMenuDrop = 6;
// Where they open (screen pixels): at the pointer's x, kProfileMenuDrop
// above the top of favorites_list.
POINT ProfileMenuAnchor(HWND favorites_list);

class Win32CommandsView final : public CommandsView, public MessageUi {
 public:
  // main: the main window (owner of every dialog and menu); favorites_list:
  // the favorites list, under whose top the profile menus open.
  Win32CommandsView(HWND main, HWND favorites_list)
      : main_(main), favorites_list_(favorites_list) {}

  // MessageUi
  int MsgBox(const std::string& text, int buttons, const std::string& title) override;
  void WaitCursor(bool wait) override;
  void PumpMessages() override;
  // CommandsView
  int PopupProfileMenu(const std::string& title,
                       const std::vector<ProfileMenuEntry>& entries) override;
  std::string OpenFileDialog(const std::string& title, const std::string& filter,
                             const std::string& initial_folder, WindowHandle owner) override;
  std::string ProgramFilesFolder() override;
  bool FolderExists(const std::string& path) override;
  void SetTopMost(bool on) override;
  void FocusMainWindow() override;

 private:
  HWND main_;
  HWND favorites_list_;
};

// ShowListMenu: the process list's pop-up menu at screen x, y, owned by
// `owner`, each entry with its bitmap (the checked bitmap beside it); the
// chosen command number, 0 when dismissed.
int ShowListMenu(HWND owner, int x, int y, const std::vector<ListMenuEntry>& entries);

}  // namespace morv::mainwindow
