// MsgBoxEx: the program's own modal message box (FrmMsgBox). Every question
// and notice of the program goes through it; the system's message box is
// never used. The box has a grey gradient background, the information or
// the question picture, the message in bold and "OK" or "Yes"/"No" push
// buttons; it sounds when "MsgBeep" is 1, centres itself over the window
// that asked (pulled into the work area), stays topmost (made so on every
// activation and paint) and keeps TrayBusy set while it is open. Layout and
// decisions: services/msgbox.h.
//
// The box is created afresh by each call and destroyed when it closes. It is
// modal to the whole program: every other top-level window of the thread is
// disabled while it is open and enabled again before it goes away. Window
// messages keep flowing, so timers run underneath it. A WM_QUIT arriving
// meanwhile closes the box and is posted again for the caller's loop.
//
// Keys: Enter presses "Yes" (or "OK"), Escape and Alt+F4 answer "No"/"OK";
// the auto-repeat of a key held since before the box opened does nothing.
// UI thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "services/msgbox.h"

namespace morv::services {

// prompt: the message; buttons: 0 = OK, 4 = Yes/No; title: the caption
// (nearly always "Morvane - Info"); owner: the window to centre on (may be
// 0). Returns after the box has closed: 6 "Yes", 7 "No" or "OK".
int32_t MsgBoxEx(const std::string& prompt, int buttons, const std::string& title, HWND owner);

// The window class of the box and, while one is open, its windows (for the
// tests and for windows that must recognise it).
inline constexpr const char* kMsgBoxClass = "MorvMsgBox";
struct OpenMsgBox {
  HWND box = nullptr;
  HWND yes = nullptr;    // hidden in the OK form
  HWND ok_no = nullptr;  // "OK" or "No"
};
OpenMsgBox CurrentMsgBox();

// The box's whole client image as last painted (COLORREF), for tests;
// 0xFFFFFFFF when no box is open or outside it.
uint32_t MsgBoxPixel(int x, int y);

}  // namespace morv::services
