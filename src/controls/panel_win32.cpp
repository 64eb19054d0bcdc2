/*
 * Draws a raised panel with text labels into an off-screen image and describes those labels to
 * accessibility clients. Changing a label or the window's size leads to Redraw, which rebuilds the
 * whole image and then invalidates the window and its children; WM_PRINTCLIENT copies the finished
 * image into the caller's device context. Redraw also measures each label, and Describe and
 * ChildAt rely on those sizes.
 */
#include "controls/panel_win32.h"

#include "common/fonts_win32.h"
#include "controls/gradient_win32.h"

namespace morv::controls {

void PaintPanel(HDC dc, int w, int h) {
  // Two mirrored bands, the first colour at the middle: flag 0 puts the
  // second (light) colour at the outer edges.
  GradientFillRect(dc, Rgb(160, 160, 160), Rgb(224, 224, 224), 0, 0, w, h, 1, 0, 1);
  RECT r{0, 0, w, h};
  ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
}

bool Panel::Create(HWND parent, int x, int y, int w, int h) {
  if (!CreateControl(kClassName, false, parent, x, y, w, h,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) {
    return false;
  }
  // Tab stops inside the panel belong to its window's tab order.
  ::SetWindowLongPtrA(hwnd(), GWL_EXSTYLE,
                      ::GetWindowLongPtrA(hwnd(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  // The font must exist before the Redraw below, which selects it to measure and draw the labels.
  font_ = win32::CreateTahoma(8.25);
  Redraw();
  return true;
}

// The returned index is the label's position in labels_ and is what the other label methods take.
int Panel::AddLabel(int x, int y, const std::string& text) {
  labels_.push_back(Label{x, y, text, true});
  Redraw();
  return static_cast<int>(labels_.size()) - 1;
}

void Panel::SetLabelText(int label, const std::string& text) {
  if (label < 0 || label >= static_cast<int>(labels_.size())) return;
  // Unchanged text returns early, which spares rebuilding the image and repainting the children.
  if (labels_[static_cast<size_t>(label)].text == text) return;
  labels_[static_cast<size_t>(label)].text = text;
  Redraw();
}

void Panel::SetLabelEnabled(int label, bool on) {
  if (label < 0 || label >= static_cast<int>(labels_.size())) return;
  if (labels_[static_cast<size_t>(label)].enabled == on) return;
  labels_[static_cast<size_t>(label)].enabled = on;
  Redraw();
}

void Panel::MoveLabel(int label, int x, int y) {
  if (label < 0 || label >= static_cast<int>(labels_.size())) return;
  Label& l = labels_[static_cast<size_t>(label)];
  if (l.x == x && l.y == y) return;
  l.x = x;
  l.y = y;
  Redraw();
}

void Panel::Show(bool visible) {
  ::ShowWindow(hwnd(), visible ? SW_SHOWNA : SW_HIDE);
}

void Panel::Redraw() {
  // Without a window a label is only stored; the Redraw at the end of Create draws it.
  if (hwnd() == nullptr) return;
  const int w = ClientWidth(), h = ClientHeight();
  if (image_.width() != w || image_.height() != h) {
    if (!image_.Resize(w, h)) return;
  }
  PaintPanel(image_.dc(), w, h);
  win32::SelectObjectScope f(image_.dc(), font_.Get());
  ::SetBkMode(image_.dc(), TRANSPARENT);
  // The size is measured with the panel's font selected, so it matches the text as drawn.
  for (Label& l : labels_) {
    const SIZE ext = TextExtent(image_.dc(), l.text);
    l.w = ext.cx;
    l.h = ext.cy;
    // The white copy has to be drawn first so that the grey text lies on top of it.
    if (!l.enabled) {
      // The engraved look of a disabled caption: white one pixel down-right.
      ::SetTextColor(image_.dc(), RGB(255, 255, 255));
      ::TextOutA(image_.dc(), l.x + 1, l.y + 1, l.text.c_str(), static_cast<int>(l.text.size()));
      ::SetTextColor(image_.dc(), RGB(128, 128, 128));
    } else {
      ::SetTextColor(image_.dc(), RGB(0, 0, 0));
    }
    ::TextOutA(image_.dc(), l.x, l.y, l.text.c_str(), static_cast<int>(l.text.size()));
  }
  // The panel and its see-through children, which copy the panel's image.
  ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  AccessibleChanged();
}

// Part 0 is the panel itself and part k is label k - 1, the same numbering ChildAt returns. The
// part is not range-checked, so it must lie between 0 and the number of labels.
access::Item Panel::Describe(int part) const {
  access::Item i;
  if (part == 0) {
    i.role = access::Role::kPane;
    i.name = AccessibleName();
    return i;
  }
  const Label& l = labels_[static_cast<size_t>(part - 1)];
  i.role = access::Role::kStaticText;
  i.name = l.text;
  i.states = access::state::kReadOnly | (l.enabled ? 0 : access::state::kUnavailable);
  i.location = {l.x, l.y, l.w, l.h};
  return i;
}

// The right and bottom edges are exclusive: a label at x = 10 with width 30 covers 10 to 39. Where
// labels overlap, the one added first wins, and a point outside them gives 0, the panel.
int Panel::ChildAt(int x, int y) const {
  for (size_t k = 0; k < labels_.size(); ++k) {
    const Label& l = labels_[k];
    if (x >= l.x && x < l.x + l.w && y >= l.y && y < l.y + l.h) return static_cast<int>(k) + 1;
  }
  return 0;
}

LRESULT Panel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PRINTCLIENT:
      if (image_.dc() != nullptr) {
        ::BitBlt(reinterpret_cast<HDC>(wp), 0, 0, image_.width(), image_.height(), image_.dc(), 0,
                 0, SRCCOPY);
      }
      return 0;
    case WM_SIZE:
      Redraw();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The callback is optional, and calling an empty std::function would throw.
      if (on_mouse) on_mouse(Mouse::kPress);
      return 0;
    case WM_MOUSEMOVE:
      if (on_mouse) on_mouse(Mouse::kMove);
      return 0;
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

}  // namespace morv::controls
