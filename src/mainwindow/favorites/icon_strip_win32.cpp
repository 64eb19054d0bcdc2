/*
 * Shows the icon strip artwork in a child window and reads single tiles back as pixels. Both paths
 * go through DrawStrip, which loads the bitmap anew on each call, so StripTilePixels works without
 * a strip window.
 */
#include "mainwindow/favorites/icon_strip_win32.h"

#include "art/artwork_ids.h"
#include "common/handles_win32.h"
#include "mainwindow/favorites/icon_strip.h"

namespace morv::mainwindow {
namespace {

using win32::SelectObjectScope;
using win32::UniqueGdiObject;
using win32::UniqueMemoryDc;

// The image's pixels as 0x00RRGGBB, top row first.
std::vector<uint32_t> PixelsOf(const controls::ImageBuffer& image) {
  ::GdiFlush();
  // The flush above finishes batched GDI drawing, so the pixels read directly from memory are
  // complete.
  const size_t n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
  return std::vector<uint32_t>(image.pixels(), image.pixels() + n);
}

// Draws the strip artwork's area at (0, top) into dc at (0, 0).
bool DrawStrip(HDC dc, int top, int w, int h) {
  UniqueGdiObject strip(
      ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(art::kFavIconStrip)));
  if (!strip) return false;
  UniqueMemoryDc src(::CreateCompatibleDC(dc));
  // Declared after src and strip, so the old bitmap is selected back before either of them is
  // destroyed.
  SelectObjectScope sel(src.Get(), strip.Get());
  return ::BitBlt(dc, 0, 0, w, h, src.Get(), 0, top, SRCCOPY) != 0;
}

}  // namespace

bool IconStripWindow::Create(HWND parent, int x, int y) {
  if (!CreateControl(kClassName, false, parent, x, y, kTileSize, kTileSize * kStripTiles))
    return false;
  // The artwork is optional: if the buffer or the bitmap fails, the window still exists and
  // reports the pointer.
  if (image_.Resize(kTileSize, kTileSize * kStripTiles))
    DrawStrip(image_.dc(), 0, kTileSize, kTileSize * kStripTiles);
  return true;
}

LRESULT IconStripWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
      events_.StripMoved(controls::MouseY(lp));
      return 0;
    case WM_LBUTTONUP:
      // StripClicked carries no position, so the y of the click is reported first.
      events_.StripMoved(controls::MouseY(lp));
      events_.StripClicked();
      return 0;
    default:
      return ControlWindow::HandleMessage(msg, wp, lp);
  }
}

std::vector<uint32_t> StripTilePixels(int tile) {
  controls::ImageBuffer image;
  if (tile < 0 || tile >= kStripTiles || !image.Resize(kTileSize, kTileSize)) return {};
  // Tile 9, for example, is copied from row 144 of the artwork.
  if (!DrawStrip(image.dc(), tile * kTileSize, kTileSize, kTileSize)) return {};
  return PixelsOf(image);
}

}  // namespace morv::mainwindow
