/*
 * Paints the strip into an off-screen image and hosts the two meters as child windows. Draw stores
 * the counts and paints; a size change paints again from the stored ones. Paint also leaves its
 * texts in texts_, from which Describe makes the screen reader's name, so the spoken and the
 * painted counts agree.
 */
#include "mainwindow/status/status_strip_win32.h"

#include "common/fonts_win32.h"
#include "controls/gradient_win32.h"
#include "services/balloon_win32.h"

namespace morv::mainwindow {

bool StatusStripWindow::Create(HWND parent, int x, int y, int w) {
  // Made before the window, since Paint measures and draws with it.
  font_ = win32::CreateTahoma(8.25);
  if (!CreateControl(kClassName, false, parent, x, y, w, kHeight,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
    return false;
  bool ok = memory_.Create(hwnd(), kMemoryMeterLeft, kMeterTop, kMeterWidth, kMeterHeight);
  ok = cpu_.Create(hwnd(), kCpuMeterLeft, kMeterTop, kMeterWidth, kMeterHeight) && ok;
  memory_.SetCaption(StatusStrip::kMemoryCaption);
  memory_.TriColor(false);
  cpu_.SetCaption(StatusStrip::kCpuCaption);
  memory_.SetValue(0);
  cpu_.SetValue(0);
  memory_.on_mouse_over = [this] {
    // The text is built on each hover, so the balloon gives the figures of that moment.
    services::ShowBalloon(strip_.MemoryTipText(), memory_.hwnd(), StatusStrip::kMemoryTipTitle,
                          false);
  };
  cpu_.on_mouse_over = [this] {
    services::ShowBalloon(strip_.CpuTipText(), cpu_.hwnd(), StatusStrip::kCpuTipTitle, false);
  };
  // Until the first Draw the initial counts show: id_count_ 2 gives "Processes: 0 of 0".
  Paint();
  return ok;
}

void StatusStripWindow::Draw(int listed, int id_count, int favorites, int favorites_left) {
  listed_ = listed;
  id_count_ = id_count;
  favorites_ = favorites;
  favorites_left_ = favorites_left;
  Paint();
}

void StatusStripWindow::Paint() {
  const int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0) return;
  // The image is resized only when the client size changed; if that fails, painting is skipped and
  // texts_ keeps its last content.
  if ((image_.width() != w || image_.height() != h) && !image_.Resize(w, h)) return;
  HDC dc = image_.dc();
  controls::VerticalGradient(dc, StatusStrip::kTopColor, StatusStrip::kBottomColor, 0, 0, w, h);
  // The font must be selected before Layout runs, because the width callback measures with this
  // DC.
  win32::SelectObjectScope f(dc, font_.Get());
  texts_ =
      StatusStrip::Layout(listed_, id_count_, favorites_, favorites_left_,
                          [dc](const std::string& s) { return controls::TextExtent(dc, s).cx; });
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0, 0, 0));
  const auto out = [dc](int x, const std::string& s) {
    if (!s.empty()) ::TextOutA(dc, x, 1, s.c_str(), static_cast<int>(s.size()));
  };
  out(StatusStrip::kTextLeft, texts_.processes);
  out(texts_.separator_x, texts_.separator);
  out(texts_.favorites_x, texts_.favorites);
  Refresh();
}

LRESULT StatusStripWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // The gradient spans the whole client area, so the old image does not fit a new size.
      Paint();
      return 0;
    // wp carries the device context to draw into.
    case WM_PRINTCLIENT:
      // The meters draw over a copy of what lies under them.
      if (image_.dc() != nullptr)
        ::BitBlt(reinterpret_cast<HDC>(wp), 0, 0, image_.width(), image_.height(), image_.dc(), 0,
                 0, SRCCOPY);
      return 0;
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

controls::access::Item StatusStripWindow::Describe(int) const {
  controls::access::Item item;
  item.role = controls::access::Role::kStatusBar;
  item.name = StatusStripName(texts_);
  item.states = controls::access::state::kReadOnly;
  return item;
}

}  // namespace morv::mainwindow
