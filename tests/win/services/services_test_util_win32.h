// Helpers of the services' Wine tests: pumping messages for a while, and
// saving what the screen shows of a window as a bitmap file under the build
// folder (for looking at the message box and the balloon). UI thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace morv::services::testing {

// Runs this thread's messages until `done` returns true or `ms` have passed;
// returns done()'s last value.
bool PumpUntil(const std::function<bool()>& done, DWORD ms);
void PumpFor(DWORD ms);

// Writes the screen rectangle r (screen coordinates) to
// %BUILD%\screens\<name>.bmp when the variable BUILD is set (make test sets
// it); returns the path written, "" when none.
std::string SaveScreenRect(const RECT& r, const std::string& name);

// A plain bordered pop-up window without caption, shown without being
// activated, destroyed with the object. (Without a window manager, Wine
// waits two seconds for every captioned window it unmaps; these do not.)
class TestPopup {
 public:
  TestPopup(int x, int y, int w, int h);
  ~TestPopup();
  TestPopup(const TestPopup&) = delete;
  TestPopup& operator=(const TestPopup&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// Calls `fn` once from a timer tick of this thread after `ms`, inside
// whatever message loop runs then (a modal box's own loop included).
void CallSoon(DWORD ms, std::function<void()> fn);

}  // namespace morv::services::testing
