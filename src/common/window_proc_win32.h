// The one window-procedure pattern of the program's windows and controls.
//
// The object passed as lpCreateParams to CreateWindowEx is attached to its
// window in WM_NCCREATE (its window handle stored in `Slot`, the object in
// GWLP_USERDATA) and released in WM_NCDESTROY; every message in between goes
// to its `Handler`. Messages before WM_NCCREATE, and after the release, get
// the default processing. RegisterWindowClass registers the class whose
// procedure that is; PlaceChildWindow moves and sizes a child. Win32 code
// only; UI thread.
#pragma once

#include <windows.h>

namespace morv::win32 {

template <class T, HWND T::*Slot, LRESULT (T::*Handler)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK AttachedWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    self->*Slot = hwnd;
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<T*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcA(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->*Slot = nullptr;
    return ::DefWindowProcA(hwnd, msg, wp, lp);
  }
  return (self->*Handler)(msg, wp, lp);
}

// Registers a window class of the program: cbSize and hInstance (the
// program's module) are filled in, the cursor defaults to the arrow. A class
// already registered under that name, by an earlier window, counts as
// success, so each window may call this before every creation: a class the
// module has already is found without asking the system to register it.
inline bool RegisterWindowClass(WNDCLASSEXA wc) {
  wc.cbSize = sizeof wc;
  if (wc.hInstance == nullptr) wc.hInstance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA known{};
  known.cbSize = sizeof known;
  if (::GetClassInfoExA(wc.hInstance, wc.lpszClassName, &known)) return true;
  if (wc.hCursor == nullptr) wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  return ::RegisterClassExA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// SetWindowPos for a child window. While it is not on screen (itself, or a
// parent, hidden) the parent's background is not erased at once: nothing of
// it shows, and the window is painted whole when it is shown.
inline BOOL PlaceChildWindow(HWND window, int x, int y, int w, int h, UINT flags) {
  if (!::IsWindowVisible(window)) flags |= SWP_DEFERERASE;
  return ::SetWindowPos(window, nullptr, x, y, w, h, flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace morv::win32
