/*
 * Turns window messages into model calls and paints the result into a persistent image. Draw
 * rebuilds that image from skin, caption and focus frame, then cuts the window to the pixels that
 * are not magenta, so every change of look also renews the window's shape. Apply performs the
 * pointer effects, while clicks are raised by the release handler and KeyClick. Mouse clicks need
 * two flags to agree: down_inside_ here and the model's armed state.
 */
#include "controls/xpbutn_win32.h"

#include <vector>

#include "art/artwork_ids.h"
#include "controls/region.h"

namespace morv::controls {

namespace {

// Builds a region from the opaque runs; the caller hands it to SetWindowRgn.
HRGN RegionFromRuns(const std::vector<OpaqueRun>& runs) {
  // Room for one rectangle even without runs, so the buffer is never smaller than RGNDATA's usual
  // minimum; nCount still says 0.
  std::vector<char> buf(sizeof(RGNDATAHEADER) + sizeof(RECT) * (runs.empty() ? 1 : runs.size()));
  auto* data = reinterpret_cast<RGNDATA*>(buf.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(runs.size());
  data->rdh.nRgnSize = static_cast<DWORD>(sizeof(RECT) * runs.size());
  RECT bounds{0, 0, 0, 0};
  auto* rects = reinterpret_cast<RECT*>(data->Buffer);
  for (size_t i = 0; i < runs.size(); ++i) {
    // Each run becomes a rectangle one row high; right and bottom edges are exclusive, as in all
    // RECTs.
    rects[i] = RECT{runs[i].x0, runs[i].y, runs[i].x1, runs[i].y + 1};
    if (i == 0) {
      bounds = rects[i];
    } else {
      UnionRect(&bounds, &bounds, &rects[i]);
    }
  }
  data->rdh.rcBound = bounds;
  return ::ExtCreateRegion(nullptr, static_cast<DWORD>(buf.size()), data);
}

}  // namespace

bool XPbutn::Create(HWND parent, int x, int y, int w, int h, const std::string& caption) {
  // Font and caption are set before the window exists, so a drawing caused by a size message
  // during creation already has both.
  font_ = win32::CreateTahoma(8.25);
  model_.SetCaption(caption);
  if (!CreateControl(kClassName, false, parent, x, y, w, h,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP)) {
    return false;
  }
  Draw(XPbutnSkin::kNormal);
  return true;
}

void XPbutn::SetCaption(const std::string& text) {
  Draw(model_.SetCaption(text));
}

void XPbutn::SetEnabled(bool on) {
  Draw(model_.SetEnabled(on));
  ::EnableWindow(hwnd(), on ? TRUE : FALSE);
}

void XPbutn::LoadProperties(const PropertyBag& bag) {
  for (XPbutnSkin look : model_.Load(bag)) Draw(look);
  ::EnableWindow(hwnd(), model_.enabled() ? TRUE : FALSE);
}

void XPbutn::Draw(XPbutnSkin skin) {
  // Without a window only the model changes; Create draws once the window is there.
  if (skin == XPbutnSkin::kNone || hwnd() == nullptr) return;
  const int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0) return;
  if ((image_.width() != w || image_.height() != h) && !image_.Resize(w, h)) return;
  // Whatever skin and text leave uncovered stays magenta and is cut away, such as the rows below
  // 21 on a taller button. If the skin fails to load, only the text and focus frame remain
  // visible.
  image_.Fill(RGB(255, 0, 255));

  // The skin is loaded, used and freed within this drawing pass.
  win32::UniqueGdiObject bmp(
      ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(static_cast<int>(skin))));
  if (bmp) {
    win32::UniqueMemoryDc src(::CreateCompatibleDC(image_.dc()));
    // Declared after bmp and src, so it is destroyed first and the bitmap is deselected before
    // either is freed.
    win32::SelectObjectScope sel(src.Get(), bmp.Get());
    for (const SkinPiece& p : XPbutnSkinPieces(w)) {
      ::BitBlt(image_.dc(), p.dst_x, 0, kSkinPiece, kSkinHeight, src.Get(), p.src_x, 0, SRCCOPY);
    }
  }

  {
    win32::SelectObjectScope f(image_.dc(), font_.Get());
    const std::string& text = model_.caption();
    const SIZE ext = TextExtent(image_.dc(), text);
    ::SetBkMode(image_.dc(), TRANSPARENT);
    ::SetTextColor(image_.dc(), RGB(0, 0, 0));
    ::TextOutA(image_.dc(), CenteredOffset(w, ext.cx), CenteredOffset(h, ext.cy), text.c_str(),
               static_cast<int>(text.size()));
  }

  if (HasFocus()) {
    // The frame stays 3 pixels inside the skin, not the window: with h = 30 its bottom is 21 - 3 =
    // 18.
    RECT f{3, 3, w - 3, (h < kSkinHeight ? h : kSkinHeight) - 3};
    DrawFocusFrame(f);
  }

  ::GdiFlush();
  // The pixels are read directly from memory, so the batched GDI drawing must have been flushed
  // before this.
  HRGN rgn = RegionFromRuns(OpaqueRuns(image_.pixels(), w, h, 0xFF00FF));
  // The window owns the region from here on.
  if (rgn != nullptr && ::SetWindowRgn(hwnd(), rgn, TRUE) == 0) ::DeleteObject(rgn);
  Refresh();
}

void XPbutn::Apply(const XPbutnEffects& e) {
  if (e.capture == CaptureOp::kTake) ::SetCapture(hwnd());
  if (e.capture == CaptureOp::kRelease && HasCapture()) ::ReleaseCapture();
  Draw(e.draw);
  // Events last: the handler may destroy this button.
  if (e.mouse_over && on_mouse_over) {
    // A local copy keeps the callable alive if the handler destroys the button or replaces
    // on_mouse_over while it runs.
    auto cb = on_mouse_over;
    cb();
  }
}

void XPbutn::KeyClick() {
  const XPbutnEffects e = model_.KeyClick();
  Draw(e.draw);
  if (e.click && on_click) {
    auto cb = on_click;
    cb();  // last: may destroy this
  }
}

bool XPbutn::DoDefaultAction(int) {
  if (!model_.enabled()) return false;
  KeyClick();
  // The button may be gone by now, so no member is read after KeyClick.
  return true;
}

LRESULT XPbutn::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_BUTTON | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (TabKey(wp)) return 0;
      // Bit 30 is set when the key was already down, so auto-repeat does not redraw the pressed
      // look.
      if (wp == VK_SPACE && (lp & 0x40000000) == 0) Draw(XPbutnSkin::kPressed);
      if (wp == VK_RETURN) KeyClick();
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE) KeyClick();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Draw(model_.enabled() ? XPbutnSkin::kNormal : XPbutnSkin::kDisabled);
      return 0;
    case WM_LBUTTONDOWN:
      down_inside_ = true;
      Apply(model_.LeftDown());
      // Like a platform button, the press keeps the pointer so the release
      // is seen wherever it happens.
      if (!HasCapture()) ::SetCapture(hwnd());
      return 0;
    case WM_MOUSEMOVE:
      Apply(model_.Move(MouseX(lp), MouseY(lp), ClientWidth(), ClientHeight(), HasCapture()));
      return 0;
    case WM_LBUTTONUP: {
      const int x = MouseX(lp), y = MouseY(lp);
      const bool inside = x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight();
      const bool was_down = down_inside_;
      down_inside_ = false;
      // LeftUp raises no event, so members are still valid afterwards. The capture is kept after
      // the release, which lets the next move outside be seen and end the hot look.
      Apply(model_.LeftUp(HasCapture()));
      if (was_down && inside) {
        const XPbutnEffects e = model_.Click();
        if (e.click && on_click) {
          auto cb = on_click;
          cb();  // last: may destroy this
        }
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      return 0;
    case WM_SIZE:
      Draw(model_.Resize().draw);
      return 0;
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

}  // namespace morv::controls

// The model's skin numbers are the artwork's resource numbers.
static_assert(static_cast<int>(morv::controls::XPbutnSkin::kNormal) == morv::art::kSkinNormal);
// Draw casts the enum straight to a resource number, so a mismatch has to stop the build.
static_assert(static_cast<int>(morv::controls::XPbutnSkin::kHot) == morv::art::kSkinHot);
static_assert(static_cast<int>(morv::controls::XPbutnSkin::kPressed) == morv::art::kSkinPressed);
static_assert(static_cast<int>(morv::controls::XPbutnSkin::kDisabled) == morv::art::kSkinDisabled);
