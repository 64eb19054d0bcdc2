// The Wine tests' windows: plain top-level windows of the tests' own class
// (the default procedure, a button-face background), destroyed with the
// object; helpers to pump messages and send real mouse messages. UI thread
// of the test.
#pragma once

#include <windows.h>

#include <functional>

#include "common/window_handle.h"

namespace morv::testing {

class TestWindow {
 public:
  // A window with style and ex_style whose outer rectangle is x, y, w, h;
  // not shown yet.
  TestWindow(DWORD style, int x, int y, int w, int h, DWORD ex_style = 0);
  virtual ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND hwnd() const { return hwnd_; }
  WindowHandle Handle() const { return reinterpret_cast<WindowHandle>(hwnd_); }
  // ShowWindow(cmd), painted, and the pending messages run.
  void Show(int cmd);

 private:
  HWND hwnd_ = nullptr;
};

// A captioned host window whose client area is w x h, at (20, 20), shown:
// the controls' tests put their controls in it.
class TestHostWindow : public TestWindow {
 public:
  explicit TestHostWindow(int w = 400, int h = 300);
};

// A bordered pop-up window without caption, shown without being activated.
// (Without a window manager, Wine waits two seconds for every captioned
// window it unmaps; these do not.)
class TestPopup : public TestWindow {
 public:
  TestPopup(int x, int y, int w, int h, DWORD ex_style = 0);
  ~TestPopup() override;
};

// Runs every pending message of this thread.
void PumpMessages();
// Runs this thread's messages until `done` returns true or `ms` have passed;
// returns done()'s last value.
bool PumpUntil(const std::function<bool()>& done, DWORD ms);
void PumpFor(DWORD ms);

// Sends a mouse message to hwnd with client coordinates (x, y).
void SendMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys = 0);

// A client-area pixel of a window as shown on screen (COLORREF).
COLORREF ScreenPixel(HWND hwnd, int x, int y);

}  // namespace morv::testing
