/*
 * Connects the check box, meter and slider models to their windows: a message becomes a model
 * call, and the result is carried out as capture changes, drawing into the control's image and a
 * callback to the host. Drawing comes before the click and value callbacks, because a host may do
 * anything in them, even destroy the control. A hidden check box puts off its drawing, and the
 * meter skips a picture it already shows. The slider's glide runs its own message loop inside the
 * mouse handler, so it must check that the object still exists before using it again.
 */
#include "controls/small_controls_win32.h"

#include "art/artwork_ids.h"
#include "common/window_proc_win32.h"
#include "controls/gradient_win32.h"
#include "controls/pixel_digits.h"

namespace morv::controls {

namespace {

void Raise(const std::function<void()>& f) {
  if (f) {
    // The copy is what runs, so a host that replaces the callback or destroys its owner from
    // inside it does not destroy the function being executed.
    auto copy = f;
    copy();
  }
}

void DrawBitmapResource(HDC dc, int id, int x, int y) {
  win32::UniqueGdiObject bmp(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
  if (!bmp) return;
  BITMAP info{};
  ::GetObjectA(bmp.Get(), sizeof(info), &info);
  win32::UniqueMemoryDc src(::CreateCompatibleDC(dc));
  // Declared after the bitmap and the DC, so this scope ends before either of them is released.
  win32::SelectObjectScope sel(src.Get(), bmp.Get());
  ::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, src.Get(), 0, 0, SRCCOPY);
}

}  // namespace

// ---- GradColorChk ----------------------------------------------------------

bool GradColorChk::Create(HWND parent, int x, int y, int w, int h) {
  font_ = win32::CreateTahoma(8.25);
  bold_ = win32::CreateTahoma(8.25, true);
  return CreateControl(kClassName, false, parent, x, y, w, h,
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP);
}

void GradColorChk::SetCaption(const std::string& text) {
  model_.SetCaption(text);
  int width = 0;
  {
    // Measured on a memory DC of the screen: no picture is needed for it.
    win32::UniqueMemoryDc probe(::CreateCompatibleDC(nullptr));
    // Without a DC the width stays 0 and the control shrinks to the 16 columns before the caption.
    if (probe) {
      win32::SelectObjectScope f(probe.Get(), font_.Get());
      width = TextExtent(probe.Get(), text).cx;
    }
  }
  // SWP_NOMOVE makes the two zeros count for nothing; the height is kept and a 40-pixel text gives
  // a width of 56.
  win32::PlaceChildWindow(hwnd(), 0, 0, GradColorChkModel::WidthForCaption(width), ClientHeight(),
                          SWP_NOMOVE);
  Draw(false);
}

void GradColorChk::SetValue(int v) {
  model_.SetValue(v);
  Draw(false);
}

void GradColorChk::SetEnabled(bool on) {
  ::EnableWindow(hwnd(), on ? TRUE : FALSE);
  model_.SetEnabled(on);
  Draw(false);
}

void GradColorChk::SetBadge(bool on) {
  if (model_.badge() == on) return;
  model_.SetBadge(on);
  Draw(false);
}

Color GradColorChk::PixelAt(int x, int y) const {
  // A hidden box may have changed since its image was last drawn, so the image is brought up to
  // date before it is read, even from this const method.
  if (stale_) const_cast<GradColorChk*>(this)->DrawImage(false);
  return image_.PixelAt(x, y);
}

void GradColorChk::Draw(bool hover) {
  // Also false while a parent is hidden, so setting up boxes on a hidden page costs no drawing;
  // WM_PAINT or PixelAt draws them later.
  if (!::IsWindowVisible(hwnd())) {
    stale_ = true;
    return;
  }
  DrawImage(hover);
  Refresh();
}

void GradColorChk::DrawImage(bool hover) {
  stale_ = false;
  const int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0) return;
  if ((image_.width() != w || image_.height() != h) && !image_.Resize(w, h)) return;
  HDC dc = image_.dc();
  // The base colour for whatever the parent leaves unpainted.
  image_.Fill(::GetSysColor(COLOR_BTNFACE));
  PaintParentBackground(hwnd(), dc);
  const CheckLook look = model_.Look(hover);
  const bool badge = model_.badge();
  // A badge's box takes the full width of the control, a plain one the first 13 columns.
  const int box_w = badge ? w : GradColorChkModel::kBoxWidth;
  VerticalGradient(dc, look.box_top, look.box_bottom, 0, 0, box_w, h);
  if (look.hover_frame) {
    win32::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    win32::SelectObjectScope p(dc, pen.Get());
    win32::SelectObjectScope b(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, 0, 0, box_w, badge ? h : 13);  // outline through (box_w - 1, 12)
  } else {
    RECT r{0, 0, box_w, h};
    ::DrawEdge(dc, &r, BDR_SUNKENINNER, BF_RECT);
  }
  ::SetBkMode(dc, TRANSPARENT);
  if (look.mark) {
    win32::SelectObjectScope f(dc, bold_.Get());
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::TextOutA(dc, 3, -1, "X", 1);
  }
  const std::string& c = model_.caption();
  if (badge) {
    // Straight into the image: a GDI call per pixel costs far more.
    const COLORREF ink = look.digit_color;
    // Put below writes into the image directly, so the colour is converted to the image's pixel
    // format once, outside the loops.
    const uint32_t rgb = DibPixel(ink);
    const PixelOrigin o = CentredPixelDigits(c, w, h);
    const int width = PixelDigitsWidth(c);
    ::GdiFlush();
    // GDI may batch its calls: the flush above finishes the gradient and edge first, which could
    // otherwise land on top of the digits.
    for (int y = 0; y < kPixelDigitHeight; ++y)
      for (int x = 0; x < width; ++x)
        if (PixelDigitsPixel(c, x, y)) image_.Put(o.x + x, o.y + y, rgb);
  } else {
    win32::SelectObjectScope f(dc, font_.Get());
    ::SetTextColor(dc, look.caption_color);
    ::TextOutA(dc, GradColorChkModel::kCaptionX, 0, c.c_str(), static_cast<int>(c.size()));
  }
  if (HasFocus()) {
    // Inside a badge's edge, clear of its digits; on the edge of a badge
    // the digits fill.
    const int inset = h > kPixelDigitHeight + 4 ? 1 : 0;
    // A 13-pixel-high badge insets the frame by 1; at 11 pixels or lower it lies on the edge.
    // Beside a caption the frame starts at column 14, leaving column 13 free next to the box.
    RECT f = badge ? RECT{inset, inset, w - inset, h - inset}
                   : RECT{GradColorChkModel::kCaptionX - 2, 0, w, h};
    DrawFocusFrame(f);
  }
}

access::Item GradColorChk::Describe(int) const {
  return model_.Accessible(AccessibleName());
}

void GradColorChk::Toggle() {
  // Shared by the space key and the screen reader's default action. The callback must stay last,
  // as the object may be gone when it returns.
  const CheckEffects e = model_.KeyToggle();
  if (e.draw != CheckDraw::kNone) Draw(false);
  if (e.click) Raise(on_click);
}

bool GradColorChk::DoDefaultAction(int) {
  if (!model_.enabled()) return false;
  Toggle();
  return true;
}

LRESULT GradColorChk::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      const CheckEffects e =
          model_.Move(MouseX(lp), MouseY(lp), ClientWidth(), ClientHeight(), HasCapture());
      // With capture, moves keep arriving after the pointer has left, which is how the model
      // learns to drop the hover look.
      if (e.capture == CaptureOp::kTake) ::SetCapture(hwnd());
      if (e.capture == CaptureOp::kRelease && HasCapture()) ::ReleaseCapture();
      if (e.draw != CheckDraw::kNone) Draw(e.draw == CheckDraw::kHover);
      if (e.mouse_over) Raise(on_mouse_over);
      return 0;
    }
    case WM_LBUTTONUP: {
      // The release alone decides a click; no press is remembered.
      const CheckEffects e = model_.LeftUp(MouseX(lp), MouseY(lp), ClientWidth(), ClientHeight());
      if (e.draw != CheckDraw::kNone) Draw(false);
      if (e.click) Raise(on_click);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_BUTTON | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      TabKey(wp);
      return 0;
    case WM_KEYUP:
      // Acting on key up keeps the auto-repeat of a held space bar from toggling the box over and
      // over.
      if (wp == VK_SPACE) Toggle();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus frame is part of the image, so gaining or losing focus needs a redraw.
      Draw(false);
      return 0;
    case WM_PAINT:
      // Catches up on changes made while the box was hidden, before the base class handles the
      // paint.
      if (stale_) DrawImage(false);
      return AccessibleControl::HandleMessage(msg, wp, lp);
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

// ---- ProgressBar -----------------------------------------------------------

bool ProgressBar::Create(HWND parent, int x, int y, int w, int h) {
  font_ = win32::CreateTahoma(8.25);
  return CreateControl(kClassName, false, parent, x, y, w, h);
}

void ProgressBar::SetValue(int v) {
  const int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0) return;
  if (image_.width() != w || image_.height() != h) {
    if (!image_.Resize(w, h)) return;
    image_current_ = false;  // a new image is blank
  }
  MeterPicture pic = ComputeMeter(v, w, tricolor_, caption_);
  const COLORREF text_color = ::GetSysColor(COLOR_WINDOWTEXT);
  // The text colour comes from the system and is not part of the picture, so it is compared
  // separately; a change of colour scheme then redraws the same value.
  if (image_current_ && shown_ == pic && shown_text_color_ == text_color && v == last_value_)
    return;
  HDC dc = image_.dc();
  image_.Fill(RGB(255, 255, 255));
  for (const MeterBand& b : pic.bands) {
    // A bar longer than the control is cut at its edge.
    const int x1 = b.x1 > w ? w : b.x1;
    // At v = 150 on a 200-pixel bar the green ends at 300 and is cut to 200. At v = 80 the second
    // band starts where it ends, and the test skips it.
    if (x1 > b.x0) VerticalGradient(dc, b.edge, b.middle, b.x0, 0, x1 - b.x0, h, 1);
  }
  win32::SelectObjectScope f(dc, font_.Get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, text_color);
  RECT r{0, 0, w, h};
  ::DrawTextA(dc, pic.text.c_str(), static_cast<int>(pic.text.size()), &r,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  last_value_ = v;
  shown_text_color_ = text_color;
  // Moved from only now, after the bands and the text have been drawn from it.
  shown_ = std::move(pic);
  image_current_ = true;
  Refresh();
}

LRESULT ProgressBar::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEMOVE) {
    Raise(on_mouse_over);
    return 0;
  }
  return AccessibleControl::HandleMessage(msg, wp, lp);
}

// ---- HorizSlider -----------------------------------------------------------

// The thumb: a child window showing its picture, taking the drag.
class HorizSlider::Thumb : public SingleAccessibleControl {
 public:
  explicit Thumb(HorizSlider& owner) : owner_(owner) {}
  bool Create(HWND parent) {
    if (!CreateControl("MorvHorizSliderThumb", false, parent, 0, HorizSliderModel::kThumbTop,
                       HorizSliderModel::kThumbWidth, HorizSliderModel::kThumbHeight)) {
      return false;
    }
    if (image_.Resize(HorizSliderModel::kThumbWidth, HorizSliderModel::kThumbHeight)) {
      DrawBitmapResource(image_.dc(), kThumbPicture, 0, 0);
    }
    return true;
  }
  static constexpr int kThumbPicture = art::kSliderThumb;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_LBUTTONDOWN:
        ::SetCapture(hwnd());
        // The coordinate is relative to the thumb's own window, as the model expects; capture
        // keeps the drag going when the pointer leaves the 16 x 9 picture.
        owner_.model_.ThumbPress(MouseX(lp));
        return 0;
      case WM_MOUSEMOVE:
        if (owner_.model_.dragging()) {
          const bool changed = owner_.model_.ThumbMove(MouseX(lp));
          // The thumb moves before the host hears of the value. The callback comes last because
          // the host may destroy the slider, and this thumb with it.
          owner_.PlaceThumb();
          if (changed) owner_.RaiseValChange();
        }
        return 0;
      case WM_LBUTTONUP:
        owner_.model_.ThumbRelease();
        // Capture may already have passed to another window, which must not lose it here.
        if (HasCapture()) ::ReleaseCapture();
        return 0;
      default:
        return AccessibleControl::HandleMessage(msg, wp, lp);
    }
  }

 private:
  // The thumb tells what the slider tells, as the slider's indicator.
  access::Item Describe(int) const override {
    // Name and value are taken from the slider at each request, so the two cannot tell different
    // values.
    access::Item i = owner_.Describe(0);
    i.role = access::Role::kIndicator;
    i.states = access::state::kReadOnly;
    return i;
  }
  bool DoDefaultAction(int) override { return false; }

  // The slider owns the thumb through thumb_, so this reference stays valid for the thumb's
  // lifetime.
  HorizSlider& owner_;
};

HorizSlider::HorizSlider() = default;

HorizSlider::~HorizSlider() {
  // Ended first, so that a Glide still on the call stack finds the slider gone. The thumb goes
  // next, while the members it refers to still exist.
  alive_.End();
  thumb_.reset();
}

bool HorizSlider::Create(HWND parent, int x, int y, int w, int h) {
  if (!CreateControl(kClassName, false, parent, x, y, w, h,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP)) {
    return false;
  }
  // The thumb is a child of the slider's window, so that window has to exist first.
  thumb_ = std::make_unique<Thumb>(*this);
  if (!thumb_->Create(hwnd())) return false;
  // The travel must be known before SetValue, which derives the thumb's position from it.
  model_.Resize(ClientWidth());
  model_.SetValue(0);
  DrawTrack();
  PlaceThumb();
  return true;
}

HWND HorizSlider::thumb_hwnd() const {
  return thumb_ ? thumb_->hwnd() : nullptr;
}

void HorizSlider::SetValue(int v) {
  model_.SetValue(v);
  // The host is not called back for a value it set itself; only screen readers are told.
  PlaceThumb();
  AccessibleChanged();
}

void HorizSlider::SetEnabled(bool on) {
  ::EnableWindow(hwnd(), on ? TRUE : FALSE);
  if (thumb_hwnd() != nullptr) ::EnableWindow(thumb_hwnd(), on ? TRUE : FALSE);
}

void HorizSlider::DrawTrack() {
  const int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0 || !image_.Resize(w, h)) return;
  image_.Fill(RGB(0xE0, 0xE0, 0xE0));
  DrawBitmapResource(image_.dc(), art::kSliderTrack, 0, 0);  // the track picture at the top left
  if (HasFocus()) {
    RECT f{0, 0, w, h};
    DrawFocusFrame(f);
  }
  Refresh();
}

void HorizSlider::PlaceThumb() {
  // The position can be fractional, so it is rounded: 50.2 goes to 50, 50.6 to 51. UpdateWindow
  // paints at once, so each step of a drag or glide is seen without waiting for the message queue.
  if (thumb_hwnd() == nullptr) return;
  ::SetWindowPos(thumb_hwnd(), nullptr, static_cast<int>(model_.thumb_left() + 0.5),
                 HorizSliderModel::kThumbTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::UpdateWindow(thumb_hwnd());
}

void HorizSlider::RaiseValChange() {
  // The value is news for screen readers before the host hears of it.
  AccessibleChanged();
  Raise(on_val_change);
}

void HorizSlider::Key(WPARAM vk) {
  int delta = 0;
  switch (vk) {
    case VK_LEFT:
    case VK_DOWN:
      delta = -1;
      break;
    case VK_RIGHT:
    case VK_UP:
      delta = 1;
      break;
    case VK_PRIOR:
      delta = 16;
      break;
    case VK_NEXT:
      delta = -16;
      break;
    case VK_HOME:
      // A delta of the whole range relies on the clamp in Step: from 100, Home gives -155, which
      // becomes 0.
      delta = -HorizSliderModel::kMaxValue;
      break;
    case VK_END:
      delta = HorizSliderModel::kMaxValue;
      break;
    default:
      return;
  }
  const bool changed = model_.Step(delta);
  PlaceThumb();
  AccessibleChanged();
  if (changed) RaiseValChange();
}

// Moves the thumb one pixel per kGlideStepMs and returns only when the glide ends. The loop
// dispatches messages meanwhile, so the button release that stops the glide is handled inside this
// call.
void HorizSlider::Glide(int x) {
  if (!model_.BeginGlide(x)) return;
  // Taken before the first callback; once it reports the slider gone, no member may be used.
  const AliveToken::Watch alive = alive_.TakeWatch();
  for (;;) {
    const HorizSliderModel::GlideResult r = model_.GlideStep();
    PlaceThumb();
    if (r.value_changed) {
      RaiseValChange();
      if (alive.Gone()) return;
    }
    if (r.done) break;
    // Wait one step while input runs: a button release on the track sets stop.
    const DWORD until = ::GetTickCount() + kGlideStepMs;
    for (;;) {
      MSG msg;
      while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is posted again because this loop has removed it, and the program's
        // outer loop needs it to end.
        if (msg.message == WM_QUIT) {
          ::PostQuitMessage(static_cast<int>(msg.wParam));
          if (!alive.Gone()) model_.EndGlide();
          return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
      // A dispatched message may have destroyed the slider, and model_ is read below.
      if (alive.Gone()) return;
      const DWORD now = ::GetTickCount();
      // The signed difference survives the tick counter's wrap: until = 5 and now = 0xFFFFFFFB
      // still leave 10 ms.
      if (static_cast<LONG>(until - now) <= 0) break;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, until - now, QS_ALLINPUT);
    }
    if (model_.stop()) break;
  }
  // Needed after a stop short of the target: BeginGlide refuses new glides while the flag is set.
  model_.EndGlide();
}

LRESULT HorizSlider::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A second press during a glide arrives through that glide's own loop and is turned down by
      // BeginGlide, so glides do not nest.
      Glide(MouseX(lp));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      model_.TrackRelease();
      return 0;
    case WM_SIZE:
      model_.Resize(ClientWidth());
      DrawTrack();
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog manager for the arrow keys, which it would otherwise use to move the
      // focus.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      // A key that TabKey has handled must not move the value as well.
      if (!TabKey(wp)) Key(wp);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      DrawTrack();
      return 0;
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

}  // namespace morv::controls
