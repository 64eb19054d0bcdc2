// The hand-over to the companion: Morvane2 starts Morvane_Jr with one of
// the five profiles (and enforcing when Enforce is on), then exits. This
// module decides the menu MnuPopupJR ("Launch Jr. with" and the five
// profiles, empty ones disabled), the question, the command line and the
// order of LaunchCompanion; the OS is reached through HandoverEnv
// (handover_win32.h maps it onto FindWindowA, SendMessageA, ShellExecuteExA
// and the program's message box).
//
// The companion started must find no other companion running, or it exits
// at once: the old one is asked to close and waited for (bounded) first.
// The main program exits only once the new companion was started. UI
// thread only.
#pragma once

#include <string>
#include <vector>

#include "favorites/file_system.h"

namespace morv::mainwindow {

// Texts of the hand-over, as users see them.
inline constexpr char kJrMenuTitle[] = "Launch Jr. with";
inline constexpr char kCompanionFile[] = "Morvane_Jr.exe";
inline constexpr char kMissingCompanionText[] = "Missing File: Morvane_Jr.exe";
inline constexpr char kMissingCompanionTitle[] = "File Missing";
inline constexpr char kEmptyProfileSuffix[] = " is empty!";
inline constexpr char kEmptyProfileTitle[] = "No Favorites";
inline constexpr char kLaunchTitle[] = "Launch Morvane Jr?";
inline constexpr char kStartFailedText[] = "Morvane Jr. could not be started.";
inline constexpr char kOldStillRunningText[] =
    "The running Morvane Jr. did not close; the new one was not started.";
inline constexpr char kHandoverMessageTitle[] = "Morvane - Info";
// The companion's window, found by its title (two leading blanks).
inline constexpr char kCompanionWindowTitle[] = "  Morvane Jr.";

// How long the old companion gets to close, in steps of kCloseWaitStepMs.
inline constexpr int kCloseWaitStepMs = 100;
inline constexpr int kCloseWaitMaxMs = 5000;

struct JrMenuEntry {
  std::string caption;  // "My Favs " + i, with " (Empty)" when its file is missing
  bool enabled = false;
};
// Entries 1 to 5 of MnuPopupJR, in order, as they are each time it opens.
std::vector<JrMenuEntry> JrMenuEntries(favorites::FileSystem& fs, const std::string& app_dir);

// The question of LaunchCompanion for profile i (1..5).
std::string LaunchQuestion(int profile, bool enforce_on, int enforce_seconds);
// The companion's command line: "/My Favs 2", with " /Enforce 30" when
// enforcing.
std::string CompanionArguments(int profile, bool enforce_on, int enforce_seconds);

class HandoverEnv {
 public:
  virtual ~HandoverEnv() = default;
  virtual bool FileExists(const std::string& path) = 0;
  // The program's message box, OK only, owned by the main window.
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  // The Yes/No form; true only for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  // FindWindowA(NULL, "  Morvane Jr.") finds a window.
  virtual bool CompanionWindowOpen() = 0;
  // WM_CLOSE (wParam 0) sent to that window.
  virtual void CloseCompanionWindow() = 0;
  // Sleep(ms), then let pending window messages run.
  virtual void Wait(int ms) = 0;
  // The shell's "open" of the full path with the arguments, working
  // folder `folder`, SW_SHOWNORMAL, without the shell's own error box;
  // false when it failed.
  virtual bool StartProgram(const std::string& path, const std::string& arguments,
                            const std::string& folder) = 0;
  virtual void PumpMessages() = 0;
  // Holds every other command of the program off (true) while the
  // hand-over waits and pumps messages, or lets them run again (false): the
  // main window takes no input and the tray icon only beeps, so that no
  // "Exit" and no second hand-over runs inside this one.
  virtual void HoldCommands(bool hold) = 0;
  // Ends Morvane2 through its normal closing path (tray icon removed,
  // settings saved).
  virtual void CloseMainWindow() = 0;
};

enum class HandoverResult {
  kMissingCompanion,
  kEmptyProfile,
  kDeclined,
  kOldStillRunning,
  kStartFailed,
  kHandedOver,
};

// LaunchCompanion(i): profile i (1..5) to the companion, then the main
// program closes. Every outcome but kHandedOver leaves Morvane2 running.
HandoverResult LaunchCompanion(int profile, bool enforce_on, int enforce_seconds,
                               const std::string& app_dir, HandoverEnv& env);

}  // namespace morv::mainwindow
