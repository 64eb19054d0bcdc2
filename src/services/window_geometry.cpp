/*
 * Computes window positions with plain rectangle arithmetic and applies them through PlacementApi.
 * CenterWindowOn moves the window without repainting, then KeepOnScreen reads the rectangle again
 * and makes the clamped move that repaints.
 */
#include "services/window_geometry.h"

#include <algorithm>

namespace morv::services {

// 5 gives q = 2, which is even, so 2; 7 gives q = 3, so 4; -3 gives q = -1, so -2.
int HalfRoundedEven(int v) {
  const int q = v / 2;  // truncates toward zero
  if (v % 2 == 0) return q;
  // v is odd: the exact half lies between q and q +/- 1; take the even one.
  const int other = v > 0 ? q + 1 : q - 1;
  return (q % 2 == 0) ? q : other;
}

Rect CenteredOn(const Rect& window, const Rect& reference) {
  const int w = window.width(), h = window.height();
  const int left = reference.left + HalfRoundedEven(reference.width() - w);
  const int top = reference.top + HalfRoundedEven(reference.height() - h);
  return Rect{left, top, left + w, top + h};
}

Rect InsideWorkArea(const Rect& window, const Rect& work) {
  const int w = std::min(window.width(), work.width());
  const int h = std::min(window.height(), work.height());
  // w is at most the work width, so work.right - w is never left of work.left and the outer min
  // cannot undo the max. With a work area from 0 to 1000 and a window from 900 to 1100, left
  // becomes min(900, 800) = 800.
  const int left = std::min(std::max(window.left, work.left), work.right - w);
  const int top = std::min(work.bottom - h, std::max(window.top, work.top));
  return Rect{left, top, left + w, top + h};
}

void KeepOnScreen(PlacementApi& api, WindowHandle window) {
  const std::optional<Rect> r = api.WindowRect(window);
  if (!r) return;
  api.MoveWindowTo(window, InsideWorkArea(*r, api.WorkArea()), true);
}

void CenterWindowOn(PlacementApi& api, WindowHandle window, WindowHandle reference) {
  const std::optional<Rect> r = api.WindowRect(window);
  if (!r) return;
  std::optional<Rect> ref;
  if (reference != 0 && !api.IsMinimized(reference)) ref = api.WindowRect(reference);
  const Rect target = CenteredOn(*r, ref ? *ref : api.WorkArea());
  api.MoveWindowTo(window, target, false);
  KeepOnScreen(api, window);
}

}  // namespace morv::services
