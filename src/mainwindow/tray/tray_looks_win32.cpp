/*
 * Draws the CPU usage on a 32 x 32 bitmap and turns that into the tray's icon. SetTrayColor
 * prepares the digit strip ahead of time; DrawGraph or DrawNumber then paints the surface, and
 * ShowSurfaceIcon converts it and hands the result to the keeper. White is both the background and
 * the transparent key, so the empty part of the picture disappears. The surface is reused for
 * every picture, while each icon made from it stays in the keeper until the record holds another.
 */
#include "mainwindow/tray/tray_looks_win32.h"

#include <cstring>

#include "common/dib_win32.h"

namespace morv::mainwindow {
namespace {

using win32::SelectObjectScope;
using win32::UniqueGdiObject;
using win32::UniqueIcon;
using win32::UniqueMemoryDc;

constexpr int kLargeDigitsId = 105;
constexpr int kSmallDigitsId = 106;
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

UniqueIcon BitmapToTransparentIcon(HBITMAP bitmap, COLORREF transparent) {
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc src(::CreateCompatibleDC(screen.Get()));
  UniqueMemoryDc colour_dc(::CreateCompatibleDC(screen.Get()));
  UniqueMemoryDc mask_dc(::CreateCompatibleDC(screen.Get()));
  // Made from the screen DC: a new memory DC holds a monochrome bitmap, so one compatible with it
  // would lose the colours.
  UniqueGdiObject colour(::CreateCompatibleBitmap(screen.Get(), kTraySize, kTraySize));
  UniqueGdiObject mask(::CreateBitmap(kTraySize, kTraySize, 1, 1, nullptr));
  if (!src || !colour_dc || !mask_dc || !colour || !mask) return UniqueIcon();
  {
    // Blitting colour to monochrome sets 1 where the source equals its background colour. On the
    // way back 1 becomes black and 0 white, so SRCAND blackens the transparent pixels and keeps
    // the rest. Black matters because the icon's colours are XORed onto the screen there.
    SelectObjectScope s(src.Get(), bitmap);
    SelectObjectScope c(colour_dc.Get(), colour.Get());
    SelectObjectScope m(mask_dc.Get(), mask.Get());
    // The copy the icon is made of; the drawing surface is not touched.
    ::BitBlt(colour_dc.Get(), 0, 0, kTraySize, kTraySize, src.Get(), 0, 0, SRCCOPY);
    // Mask: 1 where the copy has the transparent colour.
    ::SetBkColor(colour_dc.Get(), transparent);
    ::BitBlt(mask_dc.Get(), 0, 0, kTraySize, kTraySize, colour_dc.Get(), 0, 0, SRCCOPY);
    // Those pixels black in the copy (mask 1 -> background black).
    ::SetTextColor(colour_dc.Get(), kWhite);
    ::SetBkColor(colour_dc.Get(), RGB(0, 0, 0));
    ::BitBlt(colour_dc.Get(), 0, 0, kTraySize, kTraySize, mask_dc.Get(), 0, 0, SRCAND);
  }
  // CreateIconIndirect needs bitmaps that are not selected into a DC, hence the inner scope above.
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = static_cast<HBITMAP>(mask.Get());
  info.hbmColor = static_cast<HBITMAP>(colour.Get());
  // The icon holds copies of both; the copy and the mask go with this scope.
  return UniqueIcon(::CreateIconIndirect(&info));
}

bool TrayIconKeeper::Set(UniqueIcon icon) {
  if (!icon) return false;  // no icon could be made: the tray keeps the last one
  record_.hIcon = icon.Get();
  const bool sent = ::Shell_NotifyIconA(NIM_MODIFY, &record_) != FALSE;
  // Kept even when the call failed, because the record already names this icon.
  live_ = std::move(icon);  // the one it replaced is destroyed only now
  return sent;
}

void TrayIconKeeper::SetOwnIcon(HICON own_icon) {
  record_.hIcon = own_icon;
  ::Shell_NotifyIconA(NIM_MODIFY, &record_);
  live_.Reset();
}

TrayIconDrawing::TrayIconDrawing(HINSTANCE instance, TrayIconKeeper& keeper)
    : instance_(instance), keeper_(keeper) {
  win32::WindowDc screen(nullptr);
  surface_.Reset(::CreateCompatibleBitmap(screen.Get(), kTraySize, kTraySize));
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  if (!surface_ || !dc) return;
  SelectObjectScope sel(dc.Get(), surface_.Get());
  RECT all{0, 0, kTraySize, kTraySize};
  ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

void TrayIconDrawing::SetTrayColor(TrayType type, COLORREF colour) {
  // Stored before the early return because DrawGraph fills its bar with it.
  colour_ = colour;
  if (type != TrayType::kNumberLarge && type != TrayType::kNumberSmall) return;
  const int id = type == TrayType::kNumberLarge ? kLargeDigitsId : kSmallDigitsId;
  // Loaded afresh each time: an already coloured strip has no black pixels left to recolour.
  UniqueGdiObject loaded(::LoadBitmapA(instance_, MAKEINTRESOURCEA(id)));
  uint32_t* bits = nullptr;
  UniqueGdiObject strip = win32::CreateTopDownDib(nullptr, kDigitStripWidth, kTraySize, &bits);
  // On failure the previous strip stays in use.
  if (!loaded || !strip || bits == nullptr) return;
  {
    win32::WindowDc screen(nullptr);
    UniqueMemoryDc from(::CreateCompatibleDC(screen.Get()));
    UniqueMemoryDc to(::CreateCompatibleDC(screen.Get()));
    SelectObjectScope f(from.Get(), loaded.Get());
    SelectObjectScope t(to.Get(), strip.Get());
    ::BitBlt(to.Get(), 0, 0, kDigitStripWidth, kTraySize, from.Get(), 0, 0, SRCCOPY);
  }
  ::GdiFlush();
  if (colour != RGB(0, 0, 0)) {
    // The DIB holds 0x00RRGGBB, a COLORREF 0x00BBGGRR: RGB(255, 128, 0) is 0x000080FF and becomes
    // 0x00FF8000.
    const uint32_t pixel =
        (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < kDigitStripWidth * kTraySize; ++i) {
      if ((bits[i] & 0x00FFFFFF) == 0) bits[i] = pixel;
    }
  }
  strip_ = std::move(strip);
}

void TrayIconDrawing::DrawGraph(int level) {
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  if (!dc || !surface_) return;
  SelectObjectScope sel(dc.Get(), surface_.Get());
  RECT all{0, 0, kTraySize, kTraySize};
  ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // Rows level..30 in the bar colour, columns 2..30; above them white.
  const int top = level < kTrayFirstRow ? kTrayFirstRow : level;
  // Level 31, at 0 %, leaves no row to fill; level 17 fills rows 17 to 30. FillRect leaves out the
  // right and bottom edges, hence the + 1.
  if (top <= kTrayLastRow) {
    UniqueGdiObject bar(::CreateSolidBrush(colour_));
    RECT fill{kTrayFirstRow, top, kTrayLastRow + 1, kTrayLastRow + 1};
    ::FillRect(dc.Get(), &fill, static_cast<HBRUSH>(bar.Get()));
  }
  // The frame: (1,1) to (31,31), both corners included.
  UniqueGdiObject frame(::CreateSolidBrush(border_));
  RECT box{1, 1, kTraySize, kTraySize};
  ::FrameRect(dc.Get(), &box, static_cast<HBRUSH>(frame.Get()));
}

void TrayIconDrawing::DrawNumber(const DigitCells& cells) {
  // No strip exists until SetTrayColor has run for a number look.
  if (!strip_ || !surface_) return;
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  UniqueMemoryDc src(::CreateCompatibleDC(screen.Get()));
  SelectObjectScope sel(dc.Get(), surface_.Get());
  SelectObjectScope s(src.Get(), strip_.Get());
  // The cells cover all 32 columns, so no clearing is needed: 47 copies x = 64 to column 0 and x =
  // 112 to column 16.
  if (cells.hundred) {
    ::BitBlt(dc.Get(), 0, 0, kHundredCellWidth, kTraySize, src.Get(), kHundredCellX, 0, SRCCOPY);
    return;
  }
  ::BitBlt(dc.Get(), 0, 0, kDigitCellWidth, kTraySize, src.Get(), DigitCellX(cells.first), 0,
           SRCCOPY);
  ::BitBlt(dc.Get(), kDigitCellWidth, 0, kDigitCellWidth, kTraySize, src.Get(),
           DigitCellX(cells.second), 0, SRCCOPY);
}

bool TrayIconDrawing::ShowSurfaceIcon() {
  return keeper_.Set(BitmapToTransparentIcon(surface(), kWhite));
}

}  // namespace morv::mainwindow
