/*
 * Reads a gallery's command line, makes its top-level window and ends its run. The parsed option
 * decides how: "--shot" settles, repaints and saves the window, and anything else stays in the
 * message loop until WM_QUIT. Both ways dispatch on the calling thread, which must be the one that
 * made the window.
 */
#include "gallery_frame_win32.h"

#include "bitmap_capture_win32.h"
#include "common/window_proc_win32.h"

namespace morv::testing {

GalleryArgs ParseGalleryArgs(const char* command_line) {
  const std::string args = command_line != nullptr ? command_line : "";
  GalleryArgs out;
  const size_t space = args.find(' ');
  // Both parts stay empty unless the line starts with "--" and has a space, so a bare "--shot"
  // just shows the window. Only the first space splits: "--shot a b.png" gives the file "a b.png".
  if (args.rfind("--", 0) != 0 || space == std::string::npos) return out;
  out.option = args.substr(0, space);
  out.file = args.substr(space + 1);
  if (out.file.size() >= 2 && out.file.front() == '"' && out.file.back() == '"')
    out.file = out.file.substr(1, out.file.size() - 2);
  return out;
}

HWND CreateGalleryWindow(const char* class_name, const char* title, int w, int h, WNDPROC proc,
                         HBRUSH background) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = class_name;
  if (!win32::RegisterWindowClass(wc)) return nullptr;
  RECT r{0, 0, w, h};
  ::AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  return ::CreateWindowExA(0, class_name, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                           ::GetModuleHandleA(nullptr), nullptr);
}

void PumpGalleryMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

int FinishGallery(HWND hwnd, const GalleryArgs& args, DWORD settle_ms) {
  if (args.option == "--shot") {
    ::Sleep(settle_ms);
    PumpGalleryMessages();
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpGalleryMessages();
    return SaveClientArea(hwnd, args.file) ? 0 : 2;
  }
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace morv::testing
