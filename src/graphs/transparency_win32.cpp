/*
 * Applies an alpha or a colour key to one window or to the calling thread's graph windows and
 * meters, and tests the pointer against an area. Both setters add the layered style first, because
 * SetLayeredWindowAttributes fails on a window without it.
 */
#include "graphs/transparency_win32.h"

#include <cstring>
#include <functional>

namespace morv::graphs {
namespace {

void AddLayered(HWND window) {
  const LONG ex = ::GetWindowLongA(window, GWL_EXSTYLE);
  if ((ex & WS_EX_LAYERED) == 0) ::SetWindowLongA(window, GWL_EXSTYLE, ex | WS_EX_LAYERED);
}

struct EnumContext {
  std::function<void(HWND)> fn;
};

BOOL CALLBACK EachGraphWindow(HWND hwnd, LPARAM lp) {
  char cls[32] = {};
  ::GetClassNameA(hwnd, cls, sizeof(cls));
  if (std::strcmp(cls, kGraphClassName) == 0 || std::strcmp(cls, kMeterClassName) == 0) {
    reinterpret_cast<EnumContext*>(lp)->fn(hwnd);
  }
  // TRUE keeps the enumeration going to the windows after a match.
  return TRUE;
}

void ForEachGraphWindow(std::function<void(HWND)> fn) {
  // ctx may live on the stack, since EnumThreadWindows returns only after its last callback.
  EnumContext ctx{std::move(fn)};
  ::EnumThreadWindows(::GetCurrentThreadId(), EachGraphWindow, reinterpret_cast<LPARAM>(&ctx));
}

}  // namespace

void SetTranslucent(HWND window, int level) {
  AddLayered(window);
  ::SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(TranslucentAlpha(level)), LWA_ALPHA);
}

void SetColorKey(HWND window, Colour key) {
  AddLayered(window);
  ::SetLayeredWindowAttributes(window, ToColorRef(key), 0, LWA_COLORKEY);
}

void SetTranslucentAll(int level) {
  ForEachGraphWindow([level](HWND w) { SetTranslucent(w, level); });
}

void SetSeeThroughAll(bool on) {
  ForEachGraphWindow([on](HWND w) { SetColorKey(w, on ? kSeeThroughKey : kOpaqueKey); });
}

bool PointerInside(HWND window, const RECT& area) {
  POINT p{};
  if (!::GetCursorPos(&p) || !::IsWindow(window)) return false;
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  // With origin.x 100 and area.left 0, x = 100 is outside and 101 inside.
  return p.x > origin.x + area.left && p.y > origin.y + area.top &&
         p.x < origin.x + area.right && p.y < origin.y + area.bottom;
}

}  // namespace morv::graphs
