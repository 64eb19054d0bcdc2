#include "graphs/window_parts_win32.h"

#include "common/handles_win32.h"
#include "common/window_proc_win32.h"

namespace morv::graphs {

void RegisterGraphWindowClass(HINSTANCE instance, const char* name, WNDPROC proc) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  win32::RegisterWindowClass(wc);
}

HWND CreateInvisibleOwner(HINSTANCE instance) {
  return ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS,
                           0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  win32::UniqueGdiObject brush(::CreateSolidBrush(colour));
  RECT r{left, top, right, bottom};
  ::FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
}

void StampScaleDigit(HDC dc, const ScaleDigit& digit, int left, COLORREF colour) {
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; digit.rows[r][c] != '\0'; ++c) {
      if (digit.rows[r][c] == '#') ::SetPixel(dc, left + c, digit.row - 2 + r, colour);
    }
  }
}

}  // namespace morv::graphs
