/*
 * Grows a panel by the shadow depth and keeps pictures of the parent's background under the new
 * right and bottom edges, darkened. DrawPanelShadow copies both strips, shades them in plain
 * vectors and writes them back into their bitmaps. PaintPanelShadow later draws those bitmaps over
 * the panel whenever it is painted.
 */
#include "mainwindow/favorites/panel_shadow_win32.h"

#include <cstring>
#include <vector>

#include "common/dib_win32.h"
#include "mainwindow/favorites/panel_shadow.h"

namespace morv::mainwindow {
namespace {

// Copies w x h pixels at (x, y) of src into a new DIB; its pixels into *px.
win32::UniqueGdiObject CopyArea(HDC src, int x, int y, int w, int h,
                                std::vector<uint32_t>* px) {
  win32::UniqueMemoryDc mem(::CreateCompatibleDC(src));
  uint32_t* bits = nullptr;
  win32::UniqueGdiObject bmp = win32::CreateTopDownDib(src, w, h, &bits);
  // The empty result tells the caller of the failure; px is left as it was.
  if (bits == nullptr || !mem) return {};
  {
    win32::SelectObjectScope sel(mem.Get(), bmp.Get());
    ::BitBlt(mem.Get(), 0, 0, w, h, src, x, y, SRCCOPY);
    ::GdiFlush();
  }
  // bits points into the bitmap's own memory, so the pixels are copied out for shading.
  px->assign(bits, bits + static_cast<size_t>(w) * h);
  return bmp;
}

void PutBack(HBITMAP bmp, const std::vector<uint32_t>& px) {
  DIBSECTION ds{};
  // GetObject fills a whole DIBSECTION only for a DIB section, which has pixels to write to. px
  // must have the bitmap's size.
  if (::GetObjectA(bmp, sizeof ds, &ds) == sizeof ds && ds.dsBm.bmBits != nullptr)
    std::memcpy(ds.dsBm.bmBits, px.data(), px.size() * sizeof(uint32_t));
}

}  // namespace

bool DrawPanelShadow(HWND panel, PanelShadowImage* out) {
  HWND parent = ::GetParent(panel);
  if (parent == nullptr || out == nullptr) return false;
  RECT r{};
  ::GetWindowRect(panel, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  // The panel must have its plain size here, as a second call would enlarge it again.
  const int w = r.right - r.left, h = r.bottom - r.top;
  ::ShowWindow(panel, SW_HIDE);
  ::UpdateWindow(parent);

  ShadowStrips strips;
  strips.width = w + kShadowDepth;
  strips.height = h + kShadowDepth;
  PanelShadowImage image;
  {
    win32::WindowDc dc(parent);
    // A 100 x 80 panel at (10, 20) takes 105 x 5 pixels from (10, 100) here and 5 x 85 from (110,
    // 20) below; both strips contain the corner.
    image.bottom = CopyArea(dc.Get(), r.left, r.bottom, strips.width, kShadowDepth, &strips.bottom);
    image.right = CopyArea(dc.Get(), r.right, r.top, kShadowDepth, strips.height, &strips.right);
  }
  if (!image.bottom || !image.right) {
    ::ShowWindow(panel, SW_SHOWNA);
    // The panel is back on screen at its plain size and out is untouched.
    return false;
  }
  ::SetWindowPos(panel, nullptr, 0, 0, strips.width, strips.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShadePanelShadow(strips);
  PutBack(static_cast<HBITMAP>(image.bottom.Get()), strips.bottom);
  PutBack(static_cast<HBITMAP>(image.right.Get()), strips.right);
  image.width = strips.width;
  image.height = strips.height;
  *out = std::move(image);
  ::ShowWindow(panel, SW_SHOWNA);
  ::InvalidateRect(panel, nullptr, TRUE);
  return true;
}

void PaintPanelShadow(HDC dc, const PanelShadowImage& s) {
  if (!s.right || !s.bottom) return;
  win32::UniqueMemoryDc mem(::CreateCompatibleDC(dc));
  {
    win32::SelectObjectScope sel(mem.Get(), s.bottom.Get());
    ::BitBlt(dc, 0, s.height - kShadowDepth, s.width, kShadowDepth, mem.Get(), 0, 0, SRCCOPY);
  }
  // Drawn after the bottom strip, so the lower corner shows the right strip's shading, which fades
  // out there.
  win32::SelectObjectScope sel(mem.Get(), s.right.Get());
  ::BitBlt(dc, s.width - kShadowDepth, 0, kShadowDepth, s.height, mem.Get(), 0, 0, SRCCOPY);
}

}  // namespace morv::mainwindow
