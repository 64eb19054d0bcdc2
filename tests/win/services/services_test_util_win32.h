// Helpers of the services' Wine tests: saving what the screen shows of a
// window as a picture under the build folder (for looking at the message
// box and the balloon), calling a function from a later timer tick, and
// answering the program's message boxes from a timer. The
// test windows and the message pumps are the Wine tests' own
// (test_window_win32.h). UI thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "test_window_win32.h"

namespace morv::services::testing {

using morv::testing::PumpFor;
using morv::testing::PumpUntil;
using morv::testing::TestPopup;

// Writes the screen rectangle r (screen coordinates) to
// %BUILD%\screens\<name>.png when the variable BUILD is set (make test sets
// it); returns the path written, "" when none.
std::string SaveScreenRect(const RECT& r, const std::string& name);

// Calls `fn` once from a timer tick of this thread after `ms`, inside
// whatever message loop runs then (a modal box's own loop included).
void CallSoon(DWORD ms, std::function<void()> fn);

// A timer procedure that presses Enter ("Yes" or "OK") on the message box
// open on this thread, if any: SetTimer(nullptr, 0, ms, &PressEnterOnMsgBox)
// answers every box that a modal call of the test shows.
void CALLBACK PressEnterOnMsgBox(HWND, UINT, UINT_PTR, DWORD);

}  // namespace morv::services::testing
