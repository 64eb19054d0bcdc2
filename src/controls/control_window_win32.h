// Shared Win32 plumbing of the owner-drawn controls:
//  - ControlWindow: the one window-procedure pattern (object attached in
//    WM_NCCREATE from lpCreateParams, detached in WM_NCDESTROY, a static
//    trampoline calling the member handler). The object owns its window and
//    destroys it when destroyed first; a window destroyed with its parent
//    just detaches.
//  - ImageBuffer: the control's persistent image, a 32-bit DIB section in a
//    memory DC, shown by WM_PAINT and readable pixel by pixel.
//  - helpers for text and the host's background under a control; the
//    controls' font is Tahoma 8.25 (common/fonts_win32.h).
// UI thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/fonts_win32.h"
#include "common/handles_win32.h"
#include "controls/colors.h"

namespace morv::controls {

// A COLORREF (0x00BBGGRR) as a pixel of a 32-bit DIB (0x00RRGGBB).
inline uint32_t DibPixel(Color c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// A memory DC with a top-down 32-bit DIB selected; pixels are 0x00RRGGBB.
class ImageBuffer {
 public:
  ImageBuffer() = default;
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;
  ~ImageBuffer() { Reset(); }

  // Makes a w x h image (contents undefined); false when GDI fails.
  bool Resize(int w, int h);
  void Reset();
  HDC dc() const { return dc_.Get(); }
  int width() const { return w_; }
  int height() const { return h_; }
  uint32_t* pixels() const { return bits_; }
  // The pixel at (x, y) as 0x00BBGGRR (a COLORREF), or 0xFFFFFFFF outside.
  Color PixelAt(int x, int y) const;
  // Writes one pixel (0x00RRGGBB, see DibPixel) straight into the image;
  // nothing outside it. Call GdiFlush first when GDI has drawn meanwhile.
  void Put(int x, int y, uint32_t pixel) {
    if (bits_ != nullptr && x >= 0 && y >= 0 && x < w_ && y < h_)
      bits_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = pixel;
  }
  void Fill(Color c);  // solid fill of the whole image (COLORREF)

 private:
  win32::UniqueMemoryDc dc_;
  win32::UniqueGdiObject bitmap_;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
  int w_ = 0;
  int h_ = 0;
};

class ControlWindow {
 public:
  ControlWindow() = default;
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;
  virtual ~ControlWindow();

  HWND hwnd() const { return hwnd_; }
  int ClientWidth() const;
  int ClientHeight() const;
  // Moves and sizes the control in its parent's client pixels.
  void Move(int x, int y, int w, int h);

 protected:
  // Registers class_name once (CS_DBLCLKS when dblclicks) and creates the
  // window; false when creation fails.
  bool CreateControl(const char* class_name, bool dblclicks, HWND parent, int x, int y, int w,
                     int h, DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return ::DefWindowProcA(hwnd_, msg, wp, lp); }

  // Shows the persistent image at once (the "refresh" of a drawing pass).
  void Refresh();
  bool HasCapture() const { return ::GetCapture() == hwnd_; }

  ImageBuffer image_;  // the persistent image; WM_PAINT shows it

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

// Extent of a single line of text in the font selected into dc.
SIZE TextExtent(HDC dc, const std::string& text);

// Draws into dc what the parent shows under `child` (its background and
// client drawing, by WM_ERASEBKGND and WM_PRINTCLIENT with the origin moved),
// at (dx, dy) in dc. Parents that keep a persistent image answer
// WM_PRINTCLIENT; for the others the class background shows.
void PaintParentBackground(HWND child, HDC dc, int dx = 0, int dy = 0);

// Converts client coordinates from a mouse message.
inline int MouseX(LPARAM lp) {
  return static_cast<short>(LOWORD(lp));
}
inline int MouseY(LPARAM lp) {
  return static_cast<short>(HIWORD(lp));
}

}  // namespace morv::controls
