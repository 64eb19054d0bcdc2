// TrayBusy: the program-wide marker "a modal dialog of the program is
// open" (the message box, the file dialog of "Browse For Favorite"). While
// it is set the tray icon only beeps on clicks and the main window does not
// restore itself. The dialogs set it through TrayBusyScope, which puts the
// previous value back, so a message box shown from inside another modal
// dialog does not clear the outer dialog's mark. UI thread only.
#pragma once

namespace morv::services {

bool TrayBusy();
void SetTrayBusy(bool on);

class TrayBusyScope {
 public:
  TrayBusyScope() : previous_(TrayBusy()) { SetTrayBusy(true); }
  ~TrayBusyScope() { SetTrayBusy(previous_); }
  TrayBusyScope(const TrayBusyScope&) = delete;
  TrayBusyScope& operator=(const TrayBusyScope&) = delete;

 private:
  bool previous_;
};

}  // namespace morv::services
