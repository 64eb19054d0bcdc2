// The tray icon's picture under Wine: the three looks read back pixel by
// pixel, the icon made from a copy of the surface, the live icon kept in
// the record, the menu's states and bitmaps, and the GDI objects of the
// program steady over a few hundred ticks.
#include "mainwindow/tray/tray_looks_win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "bitmap_capture_win32.h"
#include "gdi_count_win32.h"
#include "mainwindow/tray/tray_menu_win32.h"

namespace morv::mainwindow {
namespace {

using win32::SelectObjectScope;
using win32::UniqueGdiObject;
using win32::UniqueMemoryDc;

// The tests compare captured pixels with these by exact equality, so no tolerance hides a shade
// that is slightly off. White doubles as the colour key handed to BitmapToTransparentIcon.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// All pixels of a 32 x 32 bitmap, [y][x].
std::vector<std::vector<COLORREF>> Pixels(HBITMAP bmp, int w = kTraySize, int h = kTraySize) {
  return morv::testing::BitmapPixels(bmp, RECT{0, 0, w, h});
}

// Declaration order matters: the keeper is built on the record and the drawing on the keeper, and
// they are torn down in reverse. The keeper writes its icon handle into this very record, which is
// how a test sees what the tray would show.
struct Rig {
  NOTIFYICONDATAA record{};
  TrayIconKeeper keeper{record};
  TrayIconDrawing drawing{::GetModuleHandleA(nullptr), keeper};
};

TEST(TrayIconWin32, GraphLookReadBack) {
  struct Case {
    int usage;
    int first_filled;  // 31: no row filled
  };
  // The bar grows upward from row 30, the last row inside the frame. 50% fills rows 17 to 30, 14
  // rows; 100% fills rows 2 to 30, 29 rows; for 0% the start at 31 lies below the interior, so
  // nothing is filled.
  const Case cases[] = {{0, 31}, {50, 17}, {100, 2}};
  for (const Case& c : cases) {
    Rig r;
    r.drawing.SetBorderColor(kBlack);
    r.drawing.SetTrayColor(TrayType::kGraph, kRed);
    r.drawing.DrawGraph(TrayGraphLevel(c.usage));
    const auto px = Pixels(r.drawing.surface());
    for (int y = 0; y < kTraySize; ++y) {
      for (int x = 0; x < kTraySize; ++x) {
        COLORREF want = kWhite;
        // The last two conditions keep row 0 and column 0 out of the frame. Without them the pixel
        // x=0, y=1 would count as frame through y == 1 and be expected black, though it is white
        // background.
        const bool frame = (x == 1 || x == 31 || y == 1 || y == 31) && x >= 1 && y >= 1;
        if (frame) {
          want = kBlack;
        } else if (x >= 2 && x <= 30 && y >= 2 && y <= 30 && y >= c.first_filled) {
          want = kRed;
        }
        // The fatal form ends the test at the first wrong pixel, so one shifted edge does not
        // print up to 1024 failures.
        ASSERT_EQ(px[y][x], want) << c.usage << "% at " << x << "," << y;
      }
    }
  }
}

TEST(TrayIconWin32, NumberLookCopiesTheRecolouredCells) {
  // The large strip as loaded, for reference.
  UniqueGdiObject strip(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105)));
  ASSERT_TRUE(strip);
  // LoadBitmap makes a new bitmap at each call, so this reference keeps its original black digits
  // however the drawing recolours its own strip.
  const auto ref = Pixels(static_cast<HBITMAP>(strip.Get()), kDigitStripWidth, kTraySize);
  struct Case {
    int usage;
    int left_cell_x;
    int right_cell_x;  // -1: one 32-wide cell
  };
  // The cell of digit d starts at x = 16 * d. 7 is drawn as two digits, 0 and 7, from x = 0 and
  // 112; 42 takes 64 and 32; 100 has one wide cell of its own.
  const Case cases[] = {{7, 0, 16 * 7}, {42, 16 * 4, 16 * 2}, {100, kHundredCellX, -1}};
  for (const Case& c : cases) {
    Rig r;
    r.drawing.SetTrayColor(TrayType::kNumberLarge, kRed);
    r.drawing.DrawNumber(TrayDigitCells(c.usage));
    const auto px = Pixels(r.drawing.surface());
    int coloured = 0;
    for (int y = 0; y < kTraySize; ++y) {
      for (int x = 0; x < kTraySize; ++x) {
        // Maps a surface column back to its strip column. For 42, x = 5 comes from 64 + 5 = 69 and
        // x = 20 from 32 + 20 - 16 = 36.
        const int sx = c.right_cell_x < 0 ? c.left_cell_x + x
                       : x < 16           ? c.left_cell_x + x
                                          : c.right_cell_x + x - 16;
        // Only exact black is replaced by the tray colour; every other strip colour must arrive
        // unchanged.
        const COLORREF want = ref[y][sx] == kBlack ? kRed : ref[y][sx];
        ASSERT_EQ(px[y][x], want) << c.usage << "% at " << x << "," << y;
        coloured += px[y][x] == kRed;
      }
    }
    // Guards against a hollow pass: a blank strip would match a blank surface pixel for pixel, so
    // a real number of recoloured pixels is demanded too.
    EXPECT_GT(coloured, 40) << c.usage;
  }
}

TEST(TrayIconWin32, IconFromACopyLeavesTheSurfaceIntactAndWhiteTransparent) {
  Rig r;
  r.drawing.SetTrayColor(TrayType::kGraph, kRed);
  r.drawing.DrawGraph(TrayGraphLevel(50));
  const auto before = Pixels(r.drawing.surface());
  win32::UniqueIcon icon = BitmapToTransparentIcon(r.drawing.surface(), kWhite);
  ASSERT_TRUE(icon);
  EXPECT_EQ(Pixels(r.drawing.surface()), before) << "the surface is not blackened";

  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(icon.Get(), &info));
  // GetIconInfo hands out two new bitmaps that the caller must delete, so they get owners before
  // any check can leave the test.
  UniqueGdiObject mask(info.hbmMask), colour(info.hbmColor);
  const auto m = Pixels(info.hbmMask);
  const auto c = Pixels(info.hbmColor);
  // A white mask bit keeps the screen pixel, and the colour bitmap is then XORed onto it. The
  // colour must therefore be black there, or the background would be tinted.
  EXPECT_EQ(m[0][0], kWhite) << "white is transparent";
  EXPECT_EQ(c[0][0], kBlack);
  // Indices are [y][x]. The 50% bar begins at row 17, so row 10 is empty background and row 20
  // lies within the bar.
  EXPECT_EQ(m[10][10], kWhite);  // above the bar
  EXPECT_EQ(m[20][10], kBlack);  // the bar is opaque
  EXPECT_EQ(c[20][10], kRed);
  EXPECT_EQ(m[1][1], kBlack);  // the frame
  EXPECT_EQ(c[1][1], kBlack);

  // Drawn over grey: the transparent pixels show the grey.
  UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  win32::WindowDc screen(nullptr);
  // The bitmap is made for the screen DC because a fresh memory DC holds a 1 x 1 monochrome
  // bitmap, and one compatible with that would have no colours.
  UniqueGdiObject grey(::CreateCompatibleBitmap(screen.Get(), kTraySize, kTraySize));
  {
    // The inner block ends the selection before the pixels are read, since a bitmap can be
    // selected into only one DC at a time.
    SelectObjectScope sel(dc.Get(), grey.Get());
    UniqueGdiObject brush(::CreateSolidBrush(RGB(128, 128, 128)));
    RECT all{0, 0, kTraySize, kTraySize};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(brush.Get()));
    ::DrawIconEx(dc.Get(), 0, 0, icon.Get(), kTraySize, kTraySize, 0, nullptr, DI_NORMAL);
  }
  const auto g = Pixels(static_cast<HBITMAP>(grey.Get()));
  EXPECT_EQ(g[10][10], RGB(128, 128, 128));
  EXPECT_EQ(g[20][10], kRed);

  // The next tick draws on the same surface as before.
  r.drawing.DrawGraph(TrayGraphLevel(100));
  // Row 10 was white at 50% and belongs to the bar at 100%, so red here proves that the surface
  // still takes drawing after the conversion.
  EXPECT_EQ(Pixels(r.drawing.surface())[10][10], kRed);
}

TEST(TrayIconWin32, RecordKeepsALiveIconUntilTheNextReplacesIt) {
  Rig r;
  r.drawing.DrawGraph(TrayGraphLevel(30));
  r.drawing.ShowSurfaceIcon();
  const HICON first = r.record.hIcon;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, r.keeper.live());
  ICONINFO info{};
  // GetIconInfo fails on a destroyed handle, which makes it a test of life. Each success also
  // yields two bitmaps to delete.
  ASSERT_TRUE(::GetIconInfo(first, &info)) << "the record's icon is alive after the tick";
  ::DeleteObject(info.hbmMask);
  ::DeleteObject(info.hbmColor);

  r.drawing.ShowSurfaceIcon();
  // Windows may reuse the value of a destroyed handle, so the two are sure to differ only if the
  // new icon is made while the old one still exists.
  EXPECT_NE(r.record.hIcon, first);
  ASSERT_TRUE(::GetIconInfo(r.record.hIcon, &info));
  ::DeleteObject(info.hbmMask);
  ::DeleteObject(info.hbmColor);

  // A system icon loaded this way is shared and must not be destroyed. The record shows it, while
  // live() turns null because the keeper holds no generated icon any more.
  const HICON own = ::LoadIcon(nullptr, IDI_APPLICATION);
  r.keeper.SetOwnIcon(own);
  EXPECT_EQ(r.record.hIcon, own);
  EXPECT_EQ(r.keeper.live(), nullptr);
}

// A pop-up menu filled with the entries, as the tray's right click fills it.
win32::UniqueMenu FilledMenu(const TrayMenuPictures& pictures,
                             const std::vector<TrayMenuEntry>& entries) {
  // If creation fails the empty owner is returned unfilled, and the caller's null check reports
  // it.
  win32::UniqueMenu menu(::CreatePopupMenu());
  if (menu) pictures.Fill(menu.Get(), entries);
  return menu;
}

TEST(TrayIconWin32, MenuStatesAndBitmaps) {
  // Declared before the menus so that it outlives them: destroying a menu does not free its
  // check-mark bitmaps, and items only refer to them.
  const TrayMenuPictures pictures(::GetModuleHandleA(nullptr));
  const win32::UniqueMenu menu = FilledMenu(pictures, TrayMenuEntries(true, false));
  HMENU h = menu.Get();
  ASSERT_NE(h, nullptr);
  // The count is settled first because GetMenuState returns -1 for a missing item, which has every
  // bit set and would satisfy the flag checks below.
  ASSERT_EQ(::GetMenuItemCount(h), 8);
  EXPECT_TRUE(::GetMenuState(h, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(::GetMenuState(h, 2, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(::GetMenuState(h, 4, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED));
  EXPECT_TRUE(::GetMenuState(h, 5, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(::GetMenuState(h, 1, MF_BYPOSITION) & MF_SEPARATOR);
  char text[64] = {};
  ::GetMenuStringA(h, 7, text, sizeof(text), MF_BYPOSITION);
  EXPECT_STREQ(text, "Exit");
  for (int pos : {0, 2, 4, 5, 7}) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_CHECKMARKS;
    ASSERT_TRUE(::GetMenuItemInfoA(h, pos, TRUE, &mi));
    EXPECT_NE(mi.hbmpUnchecked, nullptr) << pos;
    EXPECT_NE(mi.hbmpChecked, nullptr) << pos;
  }
  // With both arguments flipped, the two entries that were grey above, at positions 0 and 5,
  // become available.
  const win32::UniqueMenu off = FilledMenu(pictures, TrayMenuEntries(false, true));
  EXPECT_FALSE(::GetMenuState(off.Get(), 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(::GetMenuState(off.Get(), 5, MF_BYPOSITION) & MF_GRAYED);
}

TEST(TrayIconWin32, GdiObjectsSteadyOverHundredsOfTicks) {
  Rig r;
  int usage = 0;
  TrayCpuIcon cpu_icon(r.drawing);
  int ticks = 0;
  auto draw_tick = [&] {
    // Steps through 0 to 100 as 37, 74, 10 and so on. As 101 is prime, 101 ticks visit every
    // value, and no two successive ticks show the same number.
    usage = (usage + 37) % 101;
    cpu_icon.DrawUsage(usage);
    ++ticks;
  };
  const TrayType looks[] = {TrayType::kGraph, TrayType::kNumberLarge, TrayType::kNumberSmall};
  for (TrayType look : looks) {
    cpu_icon.SetTrayType(look);
    r.drawing.SetTrayColor(look, kRed);
    draw_tick();  // warm up: the strip and the first icon
    // Each look gets its own baseline after one tick, so objects made once on first use are not
    // taken for growth.
    const DWORD gdi0 = morv::testing::CountGdiObjects();
    std::printf("[ tray %d ] GDI objects after tick 1: %lu\n", static_cast<int>(look), gdi0);
    for (int tick = 2; tick <= 300; ++tick) {
      draw_tick();
      if (tick % 100 == 0) {
        std::printf("[ tray %d ] GDI objects after tick %d: %lu\n", static_cast<int>(look), tick,
                    morv::testing::CountGdiObjects());
      }
    }
    EXPECT_EQ(morv::testing::CountGdiObjects(), gdi0);
  }
  // Three looks with one warm-up tick and 299 more each. It confirms that the loops really ran.
  EXPECT_EQ(ticks, 900);
  // The count sees a single object more.
  const DWORD base = morv::testing::CountGdiObjects();
  UniqueGdiObject probe(::CreateSolidBrush(kRed));
  // A counter stuck at one value would pass all the equality checks above; this shows that it
  // notices one extra brush.
  EXPECT_EQ(morv::testing::CountGdiObjects(), base + 1);
}

}  // namespace
}  // namespace morv::mainwindow
