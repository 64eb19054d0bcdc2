/*
 * Builds the owned pop-ups, fills and marks their menus, and paints solid areas and small digits.
 * The menu routines share one numbering, first_id + index, so marks need the same first_id the
 * items were appended with.
 */
#include "graphs/window_parts_win32.h"

#include "common/owner_window_win32.h"
#include "common/window_proc_win32.h"

namespace morv::graphs {

HWND CreateOwnedPopup(HINSTANCE instance, const char* name, WNDPROC proc, DWORD ex_style, int width,
                      int height, win32::UniqueWindow& owner, void* self) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  win32::RegisterWindowClass(wc);
  owner = win32::CreateHiddenOwner(instance);
  HWND window = ::CreateWindowExA(ex_style, name, "", WS_POPUP, 0, 0, width, height, owner.Get(),
                                  nullptr, instance, self);
  // No window is left to take the owner down with it, so it is destroyed here.
  if (window == nullptr) owner.Reset();
  return window;
}

void AppendMenuItems(HMENU menu, const char* const* items, int count, UINT first_id) {
  for (int i = 0; i < count; ++i) {
    // A separator still uses up its index: with first_id 100 and a separator at 1, the item at 2
    // gets id 102.
    if (items[i] == nullptr) {
      ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenuA(menu, MF_STRING, first_id + i, items[i]);
    }
  }
}

void SetMenuMarks(HMENU menu, UINT first_id, std::initializer_list<std::pair<int, bool>> marks) {
  for (const auto& [index, on] : marks) {
    ::CheckMenuItem(menu, first_id + index, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }
}

void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  win32::UniqueGdiObject brush(::CreateSolidBrush(colour));
  RECT r{left, top, right, bottom};
  ::FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
}

void StampScaleDigit(HDC dc, const ScaleDigit& digit, int left, COLORREF colour) {
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; digit.rows[r][c] != '\0'; ++c) {
      // The middle row lies on digit.row: for 20 the five rows land on y = 18 to 22.
      if (digit.rows[r][c] == '#') ::SetPixel(dc, left + c, digit.row - 2 + r, colour);
    }
  }
}

}  // namespace morv::graphs
