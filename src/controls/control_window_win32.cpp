/*
 * Gives owner-drawn controls a window whose picture lives in a memory bitmap: drawing code works
 * on image_, Refresh invalidates the window, and WM_PAINT copies the bitmap to the screen.
 * Messages enter through the static trampoline, which hands them to the object's virtual
 * HandleMessage; the version here deals with painting and passes the rest to the system.
 * CreateControl gives the object pointer as the creation parameter, which is how window and object
 * find each other.
 */
#include "controls/control_window_win32.h"

#include "common/dib_win32.h"
#include "common/window_proc_win32.h"

namespace morv::controls {

bool ImageBuffer::Resize(int w, int h) {
  // The old image goes first, so a failure below leaves an empty buffer: null DC, null pixels,
  // size 0 x 0.
  Reset();
  if (w <= 0 || h <= 0) return false;
  // A memory DC of the screen's format, as one made from the screen's own DC
  // would be, without fetching that DC.
  win32::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc) return false;
  uint32_t* bits = nullptr;
  win32::UniqueGdiObject bmp = win32::CreateTopDownDib(dc.Get(), w, h, &bits);
  if (bits == nullptr) return false;
  // Members are taken over only now that nothing can fail. The DC's original bitmap is kept
  // because Reset must select it back.
  old_ = ::SelectObject(dc.Get(), bmp.Get());
  dc_ = std::move(dc);
  bitmap_ = std::move(bmp);
  bits_ = bits;
  w_ = w;
  h_ = h;
  return true;
}

void ImageBuffer::Reset() {
  // The bitmap is put out of the DC before either is deleted.
  if (dc_ && old_ != nullptr) ::SelectObject(dc_.Get(), old_);
  old_ = nullptr;
  dc_.Reset();
  bitmap_.Reset();
  bits_ = nullptr;
  w_ = h_ = 0;
}

Color ImageBuffer::PixelAt(int x, int y) const {
  if (bits_ == nullptr || x < 0 || y < 0 || x >= w_ || y >= h_) return 0xFFFFFFFFu;
  ::GdiFlush();
  // GDI may batch its drawing, hence the flush before reading. Rows of 32-bit pixels have no
  // padding, so in a 10 wide image (3, 2) is index 23.
  const uint32_t p = bits_[static_cast<size_t>(y) * w_ + x];
  return Rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void ImageBuffer::Fill(Color c) {
  if (!dc_) return;
  win32::UniqueGdiObject brush(::CreateSolidBrush(c));
  RECT r{0, 0, w_, h_};
  ::FillRect(dc_.Get(), &r, static_cast<HBRUSH>(brush.Get()));
}

ControlWindow::~ControlWindow() {
  if (hwnd_ != nullptr) {
    // Clearing the user data first keeps messages sent during DestroyWindow away from this object,
    // whose derived part is already gone.
    HWND h = hwnd_;
    ::SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    ::DestroyWindow(h);
  }
}

int ControlWindow::ClientWidth() const {
  RECT r{};
  ::GetClientRect(hwnd_, &r);
  return r.right;
}

int ControlWindow::ClientHeight() const {
  RECT r{};
  ::GetClientRect(hwnd_, &r);
  return r.bottom;
}

void ControlWindow::Move(int x, int y, int w, int h) {
  win32::PlaceChildWindow(hwnd_, x, y, w, h, 0);
}

bool ControlWindow::CreateControl(const char* class_name, bool dblclicks, HWND parent, int x, int y,
                                  int w, int h, DWORD style) {
  WNDCLASSEXA wc{};
  wc.style = dblclicks ? CS_DBLCLKS : 0;
  wc.lpfnWndProc = &ControlWindow::Trampoline;
  wc.lpszClassName = class_name;
  if (!win32::RegisterWindowClass(wc)) return false;
  return ::CreateWindowExA(0, class_name, "", style, x, y, w, h, parent, nullptr,
                           ::GetModuleHandleA(nullptr), this) != nullptr;
}

LRESULT ControlWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the background as erased; WM_PAINT covers it with the image, and erasing first
      // would flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd_, &ps);
      // With no image yet, BeginPaint and EndPaint still run, since they validate the region and
      // stop WM_PAINT from repeating.
      if (image_.dc() != nullptr) {
        ::BitBlt(dc, 0, 0, image_.width(), image_.height(), image_.dc(), 0, 0, SRCCOPY);
      }
      ::EndPaint(hwnd_, &ps);
      return 0;
    }
    default:
      return Default(msg, wp, lp);
  }
}

void ControlWindow::Refresh() {
  // A window that is not on screen, itself or through a hidden parent, is
  // painted whole when it is shown.
  if (!::IsWindowVisible(hwnd_)) return;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
  ::UpdateWindow(hwnd_);
}

LRESULT CALLBACK ControlWindow::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<ControlWindow, &ControlWindow::hwnd_,
                                   &ControlWindow::HandleMessage>(hwnd, msg, wp, lp);
}

SIZE TextExtent(HDC dc, const std::string& text) {
  SIZE s{0, 0};
  ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
  if (text.empty()) {
    // An empty line still has the font's height.
    TEXTMETRICA tm{};
    ::GetTextMetricsA(dc, &tm);
    s.cy = tm.tmHeight;
  }
  return s;
}

void PaintParentBackground(HWND child, HDC dc, int dx, int dy) {
  HWND parent = ::GetParent(child);
  if (parent == nullptr) return;
  // Becomes the child's client origin in parent coordinates. For a child at (30, 40) with dx = dy
  // = 0 the viewport origin is set to (-30, -40), so what the parent draws at (30, 40) lands at
  // (0, 0) in dc.
  POINT org{0, 0};
  ::MapWindowPoints(child, parent, &org, 1);
  POINT old{};
  ::SetViewportOrgEx(dc, dx - org.x, dy - org.y, &old);
  ::SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ::SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

}  // namespace morv::controls
