// The wait cursor of the program's long commands. While a command holds it,
// every window of the program answers WM_SETCURSOR with the wait cursor, so
// that the next pointer move does not put the arrow back before the command
// ends; the last call wins, as a message box in the middle of a command
// turns it off. Win32 code only; UI thread only.
#pragma once

#include <windows.h>

namespace morv::win32 {

inline bool& ProgramBusyFlag() {
  static bool busy = false;
  return busy;
}

inline bool ProgramBusy() {
  return ProgramBusyFlag();
}

// Shows (or ends) the wait cursor now and for every WM_SETCURSOR until the
// next call.
inline void SetProgramBusy(bool busy) {
  ProgramBusyFlag() = busy;
  ::SetCursor(::LoadCursor(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

// For WM_SETCURSOR: true when the program is busy and the wait cursor was
// set (the message is then answered TRUE).
inline bool AnswerBusyCursor() {
  if (!ProgramBusy()) return false;
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  return true;
}

}  // namespace morv::win32
