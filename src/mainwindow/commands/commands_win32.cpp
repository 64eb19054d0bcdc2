/*
 * Carries out the main window's commands on Windows: message box, wait cursor, pop-up menus,
 * open-file dialog, folder lookups, topmost state and focus. Win32CommandsView keeps just two
 * window handles, main_ as the usual owner of what it shows and favorites_list_ to place the
 * profile menu; it destroys neither. Both pop-up menus are built, tracked and destroyed within one
 * call, so no menu state survives it, and the choice comes back as a return value instead of a
 * command message to the owner.
 */
#include "mainwindow/commands/commands_win32.h"

#include "common/busy_cursor_win32.h"
#include "common/window_handle_win32.h"

#include <commdlg.h>
#include <shlobj.h>

#include <memory>

#include "art/artwork_ids.h"
#include "common/handles_win32.h"
#include "common/message_pump_win32.h"
#include "common/system_library_win32.h"
#include "favorites/file_system_win32.h"
#include "services/msgbox_win32.h"
#include "services/window_services_win32.h"

namespace morv::mainwindow {
namespace {

using win32::UniqueGdiObject;
using win32::UniqueMenu;

// Lets SetMenuDefaultItem find the title by id. It must differ from the entries' ids, which count
// up from 1.
constexpr UINT kProfileTitleId = 100;
constexpr int kPathChars = 260;

// Image1(n): the menu bitmaps 0..11 of the artwork.
UniqueGdiObject MenuBitmap(int n) {
  // The bitmaps are found by adding n to the first id, so their resource ids must stay
  // consecutive: n = 3 loads kMnuAddFav + 3. The caller owns the result.
  return UniqueGdiObject(
      ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(art::kMnuAddFav + n)));
}

}  // namespace

POINT ProfileMenuAnchor(HWND favorites_list) {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  RECT list{};
  ::GetWindowRect(favorites_list, &list);
  // With the pointer at x = 640 and the list's top at y = 200, the menu's top left corner lands at
  // (640, 194).
  return {pointer.x, list.top - kProfileMenuDrop};
}

int Win32CommandsView::MsgBox(const std::string& text, int buttons, const std::string& title) {
  return services::MsgBoxEx(text, buttons, title, main_);
}

void Win32CommandsView::WaitCursor(bool wait) {
  win32::SetProgramBusy(wait);
}

void Win32CommandsView::PumpMessages() {
  win32::PumpPendingMessages();
}

int Win32CommandsView::PopupProfileMenu(const std::string& title,
                                        const std::vector<ProfileMenuEntry>& entries) {
  UniqueMenu menu(::CreatePopupMenu());
  // -1 stands for a menu that could not be made; otherwise ProfileMenuChoice turns the tracked id
  // into the result.
  if (!menu) return -1;
  // The title is disabled, so it can't be chosen; being the default item only makes it bold. An
  // empty title drops the separator too.
  if (!title.empty()) {
    ::AppendMenuA(menu.Get(), MF_STRING | MF_DISABLED, kProfileTitleId, title.c_str());
    ::SetMenuDefaultItem(menu.Get(), kProfileTitleId, FALSE);
    ::AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  }
  // Ids start at 1 because TrackPopupMenuEx answers 0 for a dismissed menu: the entry at index 2
  // gets id 3.
  for (size_t i = 0; i < entries.size(); ++i) {
    const ProfileMenuEntry& e = entries[i];
    ::AppendMenuA(menu.Get(),
                  MF_STRING | (e.enabled ? 0 : MF_GRAYED) | (e.checked ? MF_CHECKED : 0),
                  static_cast<UINT_PTR>(i + 1), e.caption.c_str());
  }
  const POINT at = ProfileMenuAnchor(favorites_list_);
  const int chosen = static_cast<int>(
      ::TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, main_, nullptr));
  return ProfileMenuChoice(chosen, entries.size());
}

std::string Win32CommandsView::OpenFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& initial_folder,
                                              WindowHandle owner) {
  // The dialog writes the path into this buffer, so its size and nMaxFile must stay equal.
  std::string buffer(kPathChars, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  // An owner of 0 falls back to the main window, so that a window is disabled while the dialog is
  // up.
  ofn.hwndOwner = owner != 0 ? win32::ToHwnd(owner) : main_;
  ofn.hInstance = ::GetModuleHandleA(nullptr);
  ofn.lpstrFilter = filter.c_str();  // ends with two NULs: its own and c_str's
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = kPathChars;
  // A null folder leaves the starting folder to the system.
  ofn.lpstrInitialDir = initial_folder.empty() ? nullptr : initial_folder.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_HIDEREADONLY;
  // Cancel and a failed dialog look the same to the caller: an empty string.
  if (!win32::late::GetOpenFileNameA(&ofn)) return "";
  return buffer;
}

std::string Win32CommandsView::ProgramFilesFolder() {
  LPITEMIDLIST pidl = nullptr;
  if (FAILED(::SHGetSpecialFolderLocation(main_, CSIDL_PROGRAM_FILES, &pidl)) || pidl == nullptr)
    return "";
  char path[MAX_PATH] = {};
  // The result is kept in ok so that the item list, which the shell allocated for this caller, is
  // freed on success and failure alike.
  const bool ok = ::SHGetPathFromIDListA(pidl, path) != 0;
  ::ILFree(pidl);
  return ok ? std::string(path) : std::string();
}

bool Win32CommandsView::FolderExists(const std::string& path) {
  return favorites::Win32FileSystem().FolderExists(path);
}

void Win32CommandsView::SetTopMost(bool on) {
  services::SetTopMost(main_, on);
}

void Win32CommandsView::FocusMainWindow() {
  ::SetFocus(main_);
}

int ShowListMenu(HWND owner, int x, int y, const std::vector<ListMenuEntry>& entries) {
  UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return 0;
  // The bitmaps must outlive the menu's display; they go after it.
  std::vector<UniqueGdiObject> bitmaps;
  UniqueGdiObject checked = MenuBitmap(kCheckedBitmap);
  for (const ListMenuEntry& e : entries) {
    // Command 0 marks a separator, and 0 is also the answer for a dismissed menu, so a real entry
    // needs a nonzero command.
    if (e.command == 0) {
      ::AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    ::AppendMenuA(menu.Get(), MF_STRING | (e.checked ? MF_CHECKED : 0),
                  static_cast<UINT_PTR>(e.command), e.caption);
  }
  // Separators take up a menu position too, so the index in entries is also the position in the
  // menu. A negative bitmap number leaves the entry without pictures.
  for (size_t pos = 0; pos < entries.size(); ++pos) {
    if (entries[pos].command == 0 || entries[pos].bitmap < 0) continue;
    bitmaps.push_back(MenuBitmap(entries[pos].bitmap));
    ::SetMenuItemBitmaps(menu.Get(), static_cast<UINT>(pos), MF_BYPOSITION,
                         static_cast<HBITMAP>(bitmaps.back().Get()),
                         static_cast<HBITMAP>(checked.Get()));
  }
  const int chosen = static_cast<int>(
      ::TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner, nullptr));
  // Locals are destroyed in reverse order, which would delete the bitmaps while the menu still
  // refers to them. Destroying the menu here first keeps the order right.
  menu.Reset();
  return chosen;
}

}  // namespace morv::mainwindow
