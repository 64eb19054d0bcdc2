// The artwork as the programs load it: every bitmap resource is there with
// its size, and every toolbar picture is drawn on the mask colour its
// toolbar design gives it (so its background really is see-through).
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "art/artwork_ids.h"
#include "controls/toolbar.h"

namespace morv::controls {
namespace {

struct Loaded {
  int w = 0;
  int h = 0;
  std::vector<COLORREF> px;
  COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

Loaded Load(int id) {
  Loaded out;
  HBITMAP bmp = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
  if (bmp == nullptr) return out;
  BITMAP b{};
  ::GetObjectA(bmp, sizeof(b), &b);
  out.w = b.bmWidth;
  out.h = b.bmHeight;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bmp);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.px.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(bmp);
  return out;
}

TEST(ArtworkWin32, EveryBitmapLoadsWithItsSize) {
  struct Case {
    int first, count, w, h;
  };
  const Case cases[] = {
      {art::kSkinNormal, 4, 15, 21},     {art::kDigitsLarge, 1, 192, 32},
      {art::kDigitsSmall, 1, 192, 32},   {art::kSliderTrack, 1, 97, 11},
      {art::kSliderThumb, 1, 16, 9},     {art::kTbApply, 12, 24, 24},
      {art::kPtAddFav, 7, 16, 16},       {art::kMnuAddFav, 12, 13, 13},
      {art::kFavIconStrip, 1, 16, 160},  {art::kFilterMarker, 1, 16, 16},
      {art::kDefaultFavIcon, 1, 16, 16},
  };
  for (const Case& c : cases) {
    for (int id = c.first; id < c.first + c.count; ++id) {
      const Loaded l = Load(id);
      EXPECT_EQ(l.w, c.w) << "bitmap " << id;
      EXPECT_EQ(l.h, c.h) << "bitmap " << id;
    }
  }
  // skins: the four corners are the see-through 0xFF00FF, nothing else is
  for (int id = art::kSkinNormal; id <= art::kSkinDisabled; ++id) {
    const Loaded s = Load(id);
    int magenta = 0;
    for (COLORREF c : s.px) magenta += c == RGB(255, 0, 255);
    EXPECT_EQ(magenta, 4) << id;
    EXPECT_EQ(s.At(0, 0), RGB(255, 0, 255));
    EXPECT_EQ(s.At(14, 20), RGB(255, 0, 255));
  }
  // digit strips: black on white, and each digit cell holds some black
  for (int id : {art::kDigitsLarge, art::kDigitsSmall}) {
    const Loaded d = Load(id);
    for (int cell = 0; cell < 11; ++cell) {
      const int x0 = cell < 10 ? cell * 16 : 158, cw = cell < 10 ? 16 : 32;
      int black = 0;
      for (int x = x0; x < x0 + cw && x < 192; ++x)
        for (int y = 0; y < 32; ++y) {
          const COLORREF c = d.At(x, y);
          EXPECT_TRUE(c == 0 || c == RGB(255, 255, 255));
          black += c == 0;
        }
      EXPECT_GT(black, 20) << id << " cell " << cell;
    }
  }
}

TEST(ArtworkWin32, ToolbarPicturesSitOnTheirMaskColour) {
  std::array<int, 12> p1{};
  for (int k = 0; k < 12; ++k) p1[static_cast<size_t>(k)] = art::kTbApply + k;
  std::array<int, 7> p2{};
  for (int k = 0; k < 7; ++k) p2[static_cast<size_t>(k)] = art::kPtAddFav + k;
  ToolBarModel t1, t2;
  t1.Load(ToolBar1Design(p1));
  t2.Load(ToolBar2Design(p2));
  for (const ToolBarModel* t : {&t1, &t2}) {
    for (int k = 0; k < t->image_count(); ++k) {
      const Loaded img = Load(t->button(k).image);
      ASSERT_GT(img.w, 0);
      const COLORREF mask = t->button(k).mask;
      int background = 0, other = 0;
      for (COLORREF c : img.px) (c == mask ? background : other)++;
      // at least a row's worth is see-through, and there is a picture on it
      EXPECT_GE(background, img.w) << "button " << k << " of " << t->image_count();
      EXPECT_GT(other, img.w * img.h / 8) << "button " << k << " of " << t->image_count();
    }
  }
}

}  // namespace
}  // namespace morv::controls
