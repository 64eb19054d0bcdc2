// A plain top-level host window for the controls' Wine tests, and helpers to
// pump messages and send real mouse messages. UI thread of the test.
#pragma once

#include <windows.h>

namespace morv::testing {

class TestHostWindow {
 public:
  TestHostWindow(int w = 400, int h = 300);
  ~TestHostWindow();
  TestHostWindow(const TestHostWindow&) = delete;
  TestHostWindow& operator=(const TestHostWindow&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// Runs every pending message of this thread.
void PumpMessages();

// Sends a mouse message to hwnd with client coordinates (x, y).
void SendMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys = 0);

// A client-area pixel of a window as shown on screen (COLORREF).
COLORREF ScreenPixel(HWND hwnd, int x, int y);

}  // namespace morv::testing
