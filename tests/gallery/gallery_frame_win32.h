// The galleries' one frame: their command line, their top-level window and
// how a run ends. A gallery makes its window, fills it, shows it and calls
// FinishGallery:
//   NAME.exe              shows the window until it is closed
//   NAME.exe --shot FILE  paints everything, saves the client area (a PNG
//                         for a ".png" name, else a 24-bit BMP) and exits
// A gallery may offer other "--option FILE" runs of its own (GalleryArgs).
// tests/gallery/screenshot.sh runs either gallery for its picture. Test
// code only; UI thread.
#pragma once

#include <windows.h>

#include <string>

namespace morv::testing {

struct GalleryArgs {
  std::string option;  // "--shot", another "--option", or "" (show the window)
  std::string file;    // its file, without quotes
};
GalleryArgs ParseGalleryArgs(const char* command_line);

// A captioned top-level window of the class (registered here with proc and
// background) whose client area is w x h, at the top left, not yet shown.
HWND CreateGalleryWindow(const char* class_name, const char* title, int w, int h, WNDPROC proc,
                         HBRUSH background);

// Runs every pending message of this thread.
void PumpGalleryMessages();

// The end of a run: with "--shot", lets the window settle for settle_ms,
// repaints it with its children, saves the client area and returns 0 (2
// when the file could not be saved; the caller then destroys the window);
// otherwise runs the message loop until the window is closed, then 0.
int FinishGallery(HWND hwnd, const GalleryArgs& args, DWORD settle_ms);

}  // namespace morv::testing
