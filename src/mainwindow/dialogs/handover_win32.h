// The hand-over to the companion on Win32: the pop-up menu MnuPopupJR of
// the main toolbar's "Morvane Jr." button and the HandoverEnv that
// LaunchCompanion (handover.h) runs against. UI thread only.
#pragma once

#include <windows.h>

#include <string>

#include "mainwindow/dialogs/handover.h"

namespace morv::mainwindow {

// Shows MnuPopupJR at (x, y), screen pixels, owned by `owner`: "Launch Jr.
// with", then the five profiles, those without a file disabled. Returns the
// profile chosen (1..5), 0 when the menu was dismissed.
int ShowJrMenu(HWND owner, int x, int y, favorites::FileSystem& fs, const std::string& app_dir);

// What the hand-over asks of the program.
class HandoverHost {
 public:
  virtual ~HandoverHost() = default;
  // Lets pending window messages run.
  virtual void PumpMessages() = 0;
  // Ends Morvane2 by its normal closing path.
  virtual void CloseMainWindow() = 0;
};

class Win32HandoverEnv final : public HandoverEnv {
 public:
  // main: the main window (owner of the messages and of ShellExecuteA).
  Win32HandoverEnv(HWND main, favorites::FileSystem& fs, HandoverHost& host);

  bool FileExists(const std::string& path) override;
  void ShowMessage(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  bool CompanionWindowOpen() override;
  void CloseCompanionWindow() override;
  void Wait(int ms) override;
  bool StartProgram(const std::string& path, const std::string& arguments,
                    const std::string& folder) override;
  void PumpMessages() override;
  void HoldCommands(bool hold) override;
  void CloseMainWindow() override;

 private:
  HWND main_;
  favorites::FileSystem& fs_;
  HandoverHost& host_;
  bool tray_was_busy_ = false;
  bool main_was_disabled_ = false;
};

}  // namespace morv::mainwindow
