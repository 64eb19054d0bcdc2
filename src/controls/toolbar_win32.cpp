/*
 * Shows a ToolBarModel as a strip window with one child window per button. A button window passes
 * its mouse input to the model and hands the resulting ToolEffects to Apply, which handles
 * capture, balloon, repainting and the host's callbacks in a fixed order. Property changes go to
 * the model first and then mostly through RedrawControl, which lays out the button windows and
 * draws the strip before the buttons, since a button may copy the strip behind it. While the strip
 * is hidden, drawing is only marked as due through stale_ and is done at the next paint or pixel
 * read.
 */
#include "controls/toolbar_win32.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/dib_win32.h"
#include "common/window_proc_win32.h"
#include "controls/colors_win32.h"
#include "controls/gradient_win32.h"

namespace morv::controls {

// One button's window and image; it keeps no state of its own about checks or presses, only the
// index with which it asks the owner's model. The owner must outlive it.
class ToolBar::Button : public SingleAccessibleControl {
 public:
  Button(ToolBar& owner, int index) : owner_(owner), index_(index) {}
  bool Create(HWND strip) {
    // Starts as a hidden 1 x 1 window; PlaceButtons gives it its real place and shows it.
    return CreateControl("MorvToolBarButton", true, strip, 0, 0, 1, 1, WS_CHILD | WS_CLIPSIBLINGS);
  }
  ImageBuffer& image() { return image_; }
  const ImageBuffer& image() const { return image_; }
  void Show() { Refresh(); }
  // Where PlaceButtons last put the window (none before the first time).
  std::optional<ToolRect> placed;

 protected:
  // A click handler run by Apply may destroy the toolbar and this button with it, so the mouse
  // cases return at once and touch no member after Apply.
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    const int w = ClientWidth(), h = ClientHeight();
    switch (msg) {
      case WM_MOUSEMOVE: {
        const bool held = (wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
        owner_.Apply(owner_.model_.Move(index_, MouseX(lp), MouseY(lp), w, h, held, HasCapture()),
                     hwnd());
        return 0;
      }
      case WM_LBUTTONDOWN:
        owner_.Apply(owner_.model_.LeftDown(index_), hwnd());
        return 0;
      case WM_LBUTTONDBLCLK:
        owner_.Apply(owner_.model_.DoubleClick(index_), hwnd());
        return 0;
      case WM_LBUTTONUP:
        owner_.Apply(owner_.model_.LeftUp(index_, MouseX(lp), MouseY(lp), w, h), hwnd());
        return 0;
      case WM_PAINT:
        // The image has to be up to date before the base class handles the paint.
        owner_.DrawIfStale();
        return AccessibleControl::HandleMessage(msg, wp, lp);
      default:
        return AccessibleControl::HandleMessage(msg, wp, lp);
    }
  }

 private:
  // The button tells what its toolbar tells of it.
  access::Item Describe(int) const override {
    // Part 0 is the strip and part k + 1 is button k. The location is cleared because the model
    // gives it in the strip's pixels, not in those of this window.
    access::Item i = owner_.Describe(index_ + 1);
    i.location = {};
    return i;
  }
  bool DoDefaultAction(int) override { return owner_.DoDefaultAction(index_ + 1); }

  ToolBar& owner_;
  int index_;
};

ToolBar::ToolBar(BalloonRemover& balloons) : balloons_(balloons) {}

ToolBar::~ToolBar() {
  // Ended first, so that an Apply still running further up the stack sees that the toolbar is
  // gone. The buttons go next, while the members they reach through owner_ still exist.
  alive_.End();
  windows_.clear();
}

bool ToolBar::Create(HWND parent, int x, int y, int w, int h) {
  if (!CreateControl(kClassName, false, parent, x, y, w, h,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) {
    return false;
  }
  model_.SetCurrentImage(0);
  // Must come before RedrawControl, which does nothing until the model is ready.
  model_.SetReady();
  RedrawControl();
  return true;
}

void ToolBar::SetButtonName(int k, const std::string& name) {
  if (!model_.SetButtonName(k, name)) return;
  // Before the window exists the name waits in the model, and PlaceButtons sets it on creation.
  if (HWND b = button_hwnd(k)) ::SetWindowTextA(b, name.c_str());
  AccessibleChanged();
}

access::Item ToolBar::Describe(int part) const {
  if (part == 0) return model_.Accessible(AccessibleName());
  return model_.ButtonAccessible(part - 1, ClientWidth(), ClientHeight());
}

// Right and bottom edges are outside, so a point in the gap between two buttons gives 0, the strip
// itself.
int ToolBar::ChildAt(int x, int y) const {
  const ToolBarLayout layout = model_.Layout(ClientWidth(), ClientHeight());
  for (size_t k = 0; k < layout.buttons.size(); ++k) {
    const ToolRect& r = layout.buttons[k];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(k) + 1;
  }
  return 0;
}

bool ToolBar::DoDefaultAction(int part) {
  // Part 0 becomes index -1, which Press refuses, so the strip itself has no action.
  const ToolEffects e = model_.Press(part - 1);
  if (!e.click) return false;
  Apply(e, button_hwnd(part - 1));
  return true;
}

void ToolBar::LoadPicture(int k) {
  if (static_cast<int>(pictures_.size()) < model_.image_count()) {
    pictures_.resize(static_cast<size_t>(model_.image_count()));
  }
  const int id = model_.button(k).image;
  // Number 0 and a bitmap that fails to load both leave a null handle, and PaintButton then draws
  // the button without an image.
  pictures_[static_cast<size_t>(k)].Reset(
      id == 0 ? nullptr : ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
}

void ToolBar::SetImage(int picture) {
  model_.SetImage(picture);
  LoadPicture(model_.current_image());
  RedrawControl();
}

void ToolBar::SetMaskColor(Color c) {
  model_.SetMaskColor(c);
  RedrawControl();
}

void ToolBar::SetSeperator(bool on) {
  model_.SetSeperator(on);
  RedrawControl();
}

void ToolBar::SetCurrentImage(int k) {
  model_.SetCurrentImage(k);
  RedrawControl();
}

void ToolBar::SetChecked(int k, bool on) {
  if (model_.SetChecked(k, on)) RedrawControl();
}

void ToolBar::EnableButton(int k, bool on) {
  // The model changes first because PaintButton takes the look from it. Only this button is
  // repainted, as the layout does not depend on the enabled state.
  if (!model_.EnableButton(k, on)) return;
  if (HWND b = button_hwnd(k)) ::EnableWindow(b, on ? TRUE : FALSE);
  if (DeferDrawing()) return;
  PaintButton(k, ToolPaint::kPlain);
}

void ToolBar::SetBackColor(Color c) {
  model_.SetBackColor(c);
  RedrawControl();
}

void ToolBar::SetLeftIndent(int v) {
  model_.SetLeftIndent(v);
  RedrawControl();
}

void ToolBar::SetTransparency(bool on) {
  model_.SetTransparency(on);
  RedrawControl();
}

void ToolBar::SetHorizontal(bool on) {
  model_.SetHorizontal(on);
  RedrawControl();
}

void ToolBar::LoadProperties(const PropertyBag& bag) {
  model_.Load(bag);
  // The picture numbers may differ in the new design, so each bitmap is loaded again.
  pictures_.clear();
  for (int k = 0; k < model_.image_count(); ++k) LoadPicture(k);
  // Painting waits for the next show or resize, as for a loaded window.
  if (::IsWindowVisible(hwnd())) RedrawControl();
}

HWND ToolBar::button_hwnd(int k) const {
  if (k < 0 || k >= static_cast<int>(windows_.size())) return nullptr;
  return windows_[static_cast<size_t>(k)]->hwnd();
}

Color ToolBar::ButtonPixel(int k, int x, int y) const {
  if (k < 0 || k >= static_cast<int>(windows_.size())) return 0xFFFFFFFFu;
  const_cast<ToolBar*>(this)->DrawIfStale();
  return windows_[static_cast<size_t>(k)]->image().PixelAt(x, y);
}

Color ToolBar::StripPixel(int x, int y) const {
  const_cast<ToolBar*>(this)->DrawIfStale();
  return image_.PixelAt(x, y);
}

// Returns true when the caller must not draw now. IsWindowVisible is also false when a parent
// window is hidden. Screen readers are told of the change even though nothing is painted.
bool ToolBar::DeferDrawing() {
  if (::IsWindowVisible(hwnd())) return false;
  stale_ = true;
  AccessibleChanged();
  return true;
}

void ToolBar::DrawIfStale() {
  if (!stale_) return;
  const int w = ClientWidth(), h = ClientHeight();
  // An empty client area leaves stale_ set, so the drawing is tried again later.
  if (w <= 0 || h <= 0) return;
  DrawStrip(model_.Layout(w, h), w, h, false);
}

void ToolBar::RedrawControl() {
  if (!model_.ready() || hwnd() == nullptr) return;
  const int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0) return;
  const ToolBarLayout layout = model_.Layout(w, h);
  // Done even while hidden, so that hosts can get the button windows before the first show.
  PlaceButtons(layout);
  if (DeferDrawing()) return;
  DrawStrip(layout, w, h, true);
}

void ToolBar::PlaceButtons(const ToolBarLayout& layout) {
  // Buttons beyond the count (after a smaller design was loaded) go away.
  while (static_cast<int>(windows_.size()) > model_.image_count()) windows_.pop_back();
  for (int k = 0; k < model_.image_count(); ++k) {
    if (k >= static_cast<int>(windows_.size())) {
      windows_.push_back(std::make_unique<Button>(*this, k));
      if (!windows_.back()->Create(hwnd())) {
        // Stops at the first failure so that the position in windows_ stays equal to the button
        // index; the next layout tries again.
        windows_.pop_back();
        break;
      }
      ::SetWindowTextA(windows_.back()->hwnd(), model_.button(k).name.c_str());
    }
    // Window calls only for what changed: each button state the start sets
    // lays the strip out again.
    Button& button = *windows_[static_cast<size_t>(k)];
    const ToolRect& r = layout.buttons[static_cast<size_t>(k)];
    HWND b = button.hwnd();
    if (!button.placed || !(*button.placed == r)) {
      win32::PlaceChildWindow(b, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              SWP_SHOWWINDOW);
      button.placed = r;
    }
    // The enabled state is the model's: a repaint never re-enables a button
    // the host disabled.
    const bool enabled = model_.button(k).enabled;
    // Compared first, so that EnableWindow is called only on a real change.
    if ((::IsWindowEnabled(b) != FALSE) != enabled) ::EnableWindow(b, enabled ? TRUE : FALSE);
  }
}

void ToolBar::DrawStrip(const ToolBarLayout& layout, int w, int h, bool show) {
  // Cleared before the buttons are painted: PaintButton calls DrawIfStale, which would otherwise
  // come back here without end.
  stale_ = false;
  if ((image_.width() != w || image_.height() != h) && !image_.Resize(w, h)) return;
  image_.Fill(ResolveColor(model_.back_color()));
  if (model_.transparency()) PaintParentBackground(hwnd(), image_.dc());
  for (const ToolRect& s : layout.separators) {
    RECT r{s.left, s.top, s.right, s.bottom};
    ::DrawEdge(image_.dc(), &r, BDR_RAISEDINNER, BF_RECT);
  }
  if (show) Refresh();
  for (int k = 0; k < static_cast<int>(windows_.size()); ++k)
    PaintButton(k, ToolPaint::kPlain, show);
}

// Paints in layers: background, image, then edge on top. With show false only the image buffer
// changes, as needed when a paint or a pixel read asked for the drawing.
void ToolBar::PaintButton(int k, ToolPaint paint, bool show) {
  if (!model_.ready() || k < 0 || k >= static_cast<int>(windows_.size())) return;
  // A button is drawn over the strip as it is now.
  DrawIfStale();
  Button& win = *windows_[static_cast<size_t>(k)];
  const int size = model_.ButtonSize();
  ImageBuffer& img = win.image();
  if ((img.width() != size || img.height() != size) && !img.Resize(size, size)) return;
  HDC dc = img.dc();
  const ToolButtonLook look = model_.Look(k, paint);
  // The button's place on the strip, needed to copy the part of the strip that lies behind it.
  const ToolRect r = model_.Layout(ClientWidth(), ClientHeight()).buttons[static_cast<size_t>(k)];

  switch (look.background) {
    case ToolBackground::kBackColor:
      img.Fill(ResolveColor(model_.back_color()));
      break;
    case ToolBackground::kStrip:
      ::BitBlt(dc, 0, 0, size, size, image_.dc(), r.left, r.top, SRCCOPY);
      break;
    case ToolBackground::kStripShifted:
      ::BitBlt(dc, 0, 0, size, size, image_.dc(), r.left - 1, r.top - 1, SRCCOPY);
      break;
    case ToolBackground::kDownGradient:
      VerticalGradient(dc, 0xFFFFFF, look.down_grey, 0, 0, size, size, 1);
      break;
  }

  // pictures_ can be shorter than the button list, as buttons without a loaded picture need no
  // entry.
  HBITMAP pic = k < static_cast<int>(pictures_.size())
                    ? static_cast<HBITMAP>(pictures_[static_cast<size_t>(k)].Get())
                    : nullptr;
  const int isz = model_.ImageSize();
  const Color mask = model_.button(k).mask;
  if (pic != nullptr && !look.grey_image) {
    win32::UniqueMemoryDc src(::CreateCompatibleDC(dc));
    // Declared after src and so undone before it: the bitmap leaves the DC before the DC is
    // deleted, and is free for GetDIBits later.
    win32::SelectObjectScope sel(src.Get(), pic);
    ::TransparentBlt(dc, look.image_offset, look.image_offset, isz, isz, src.Get(), 0, 0, isz, isz,
                     mask);
  } else if (pic != nullptr) {
    // The grey copy: read the image's pixels (the bitmap is in no DC here),
    // turn them grey, see-through where the mask colour or black was, and
    // lay them over the button at (2, 2).
    BITMAPINFO bi = win32::TopDownDibInfo(isz, isz);
    std::vector<uint32_t> px(static_cast<size_t>(isz) * isz, 0);
    if (::GetDIBits(dc, pic, 0, static_cast<UINT>(isz), px.data(), &bi, DIB_RGB_COLORS) != 0) {
      // DIB pixels are 0x00RRGGBB; the mask is a COLORREF (0x00BBGGRR).
      const uint32_t dib_mask = DibPixel(mask);
      const std::vector<uint32_t> grey = GreyImage(px, dib_mask);
      ::GdiFlush();
      // Offset 2 fits both sizes: 24 + 2 is within 29 and 16 + 2 within 21. The flush above
      // finishes pending GDI drawing before the pixels are written directly.
      for (int y = 0; y < isz && y + 2 < size; ++y) {
        for (int x = 0; x < isz && x + 2 < size; ++x) {
          const uint32_t g = grey[static_cast<size_t>(y) * isz + x];
          if (g != kSeeThrough) img.pixels()[static_cast<size_t>(y + 2) * size + x + 2] = g;
        }
      }
    }
  }
  if (look.edge != ToolEdge::kNone) {
    RECT e{0, 0, size, size};
    ::DrawEdge(dc, &e, look.edge == ToolEdge::kRaised ? BDR_RAISEDINNER : BDR_SUNKENINNER, BF_RECT);
  }
  if (show) win.Show();
  AccessibleChanged();
}

// Capture and balloon come first, then the leave callback, the repaints, mouse-over and click, so
// a click handler runs with the new look already drawn or marked as due.
void ToolBar::Apply(const ToolEffects& e, HWND button) {
  if (e.capture == CaptureOp::kTake) ::SetCapture(button);
  // Only this button's own capture is released; another window may hold it by now.
  if (e.capture == CaptureOp::kRelease && ::GetCapture() == button) ::ReleaseCapture();
  const AliveToken::Watch alive = alive_.TakeWatch();
  if (e.leave) balloons_.DestroyBalloon();
  if (e.leave && on_leave) {
    // Each callback is copied before the call, because a handler that destroys the toolbar also
    // destroys the member it was called from. The watch then tells whether members may still be
    // used.
    auto cb = on_leave;
    cb();
    if (alive.Gone()) return;
  }
  if (e.repaint_button) PaintButton(e.index, e.paint);
  if (e.repaint_all) RedrawControl();
  if (e.mouse_over && on_mouse_over) {
    auto cb = on_mouse_over;
    cb(e.index, button);
    if (alive.Gone()) return;
  }
  if (e.click && on_click) {
    auto cb = on_click;
    cb(e.index);
  }
}

LRESULT ToolBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // The pointer is on bare strip, so it is on no button: the balloon goes and on_leave is
      // raised, with no capture to change.
      Apply(model_.StripMove(), nullptr);
      return 0;
    case WM_SIZE:
      RedrawControl();
      return 0;
    case WM_PAINT:
      DrawIfStale();
      return AccessibleControl::HandleMessage(msg, wp, lp);
    case WM_SHOWWINDOW:
      // Windows sends this before the window becomes visible, so the call usually just places the
      // buttons and leaves the drawing to WM_PAINT.
      if (wp != 0) RedrawControl();
      return Default(msg, wp, lp);
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

}  // namespace morv::controls
