// CompanionApp: every decision of the companion program Morvane_Jr.
//
// It owns the companion engine and the state (Running, Paused, Idle) and
// drives the window through CompanionView: which text each label shows,
// which background picture, when the 500 ms timer runs, when the window
// comes back from the tray, what the tray mouse messages and the three
// image buttons do. The Win32 window (companion_window_win32.*) implements
// the view and turns messages into calls of this class.
//
// Lifetime: created by the program's start-up after the single-instance
// check; it borrows the ProcessAccess, the FileSystem and the view, which
// outlive it. UI thread only; no call re-enters another (a tick contains
// no message handling).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "companion/command_line.h"
#include "favorites/engine.h"
#include "favorites/file_system.h"
#include "process/process_access.h"

namespace morv::companion {

// Texts of the window, as users see them.
inline constexpr char kCaption[] = "  Morvane Jr.";
inline constexpr char kNotLoadedText[] = "Favorite Profile: Not Loaded!";
inline constexpr char kPausedText[] = "Paused...";
inline constexpr char kTrayTip[] = "Morvane Jr - Hollowreed 2010";
inline constexpr char kExitMenuText[] = "Exit Jr";
inline constexpr char kResetTip[] = "Reset Counts";
inline constexpr char kMinimizeTip[] = "Minimize";
inline constexpr char kSwitchTip[] = "Switch to Morvane 2";
inline constexpr char kSwitchQuestion[] = "Exit and launch Morvane 2?";
inline constexpr char kSwitchTitle[] = "Switch to Morvane 2";
inline constexpr char kMainProgramFile[] = "Morvane2.exe";
// The main program's window, by class and title.
inline constexpr char kMainWindowClass[] = "MorvaneMainWnd";
inline constexpr char kMainWindowTitle[] = "Morvane 2";

// Mouse messages the tray reports in the pointer's x position.
inline constexpr int kTrayDoubleClick = 515;  // WM_LBUTTONDBLCLK
inline constexpr int kTrayRightUp = 517;      // WM_RBUTTONUP

enum class Label { kFavsLoaded, kFavsSet, kFailed, kPriorityFail, kProfileUsed };
enum class Picture { kOk, kBad };
enum class CompanionState { kIdle, kRunning, kPaused };

class CompanionView {
 public:
  virtual ~CompanionView() = default;
  virtual void SetLabel(Label label, const std::string& text) = 0;
  virtual void ShowPicture(Picture picture) = 0;
  // Timer1: one tick every 500 ms while started.
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  // Normal state, shown, centred on the screen, pending messages run.
  virtual void RestoreWindow() = 0;
  // Minimized, which hides the window into the tray.
  virtual void MinimizeWindow() = 0;
  // Brings the window to the foreground and opens the "Exit Jr" menu at
  // the pointer.
  virtual void OpenTrayMenu() = 0;
  // Ends the program the normal way (timer stopped, tray icon removed).
  virtual void CloseProgram() = 0;
  // The main program's window exists (class and title above).
  virtual bool MainProgramRunning() = 0;
  // The standard Yes/No message box; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  // Starts path as a normal window without the focus, in folder; false
  // when it could not be started.
  virtual bool StartProgram(const std::string& path, const std::string& folder) = 0;
  virtual void PumpMessages() = 0;
};

// "Profile:" + name + "  Enforce:" + seconds, or "  Enforce:Disabled".
std::string ProfileLabelText(const CompanionOptions& options, const std::string& profile);

class CompanionApp {
 public:
  CompanionApp(process::ProcessAccess& pa, favorites::FileSystem& fs, std::string app_dir,
               CompanionOptions options);

  // Start: debug privilege, own priority "Above", the Windows directory and
  // the machine's CPUs. Counts nothing.
  void PrepareProcess();

  // One-shot mode: load, one pass, no window. pump lets messages run.
  void RunOnce(const std::function<void()>& pump);

  // The window is shown and the tray icon added: hide into the tray and
  // Reset (which brings the window back when nothing is loaded).
  void WindowStarted(CompanionView& view);

  // "Reset Counts", and the start of every run.
  void Reset();
  // Timer1.
  void Tick();
  // The tray's callback, with the mouse message in x.
  void TrayMouse(int x);
  void MinimizeClicked();
  void SwitchClicked();

  CompanionState state() const { return state_; }
  int FavoriteCount() const { return engine_.FavoriteCount(); }
  const favorites::CompanionEngine& engine() const { return engine_; }
  const CompanionOptions& options() const { return options_; }

 private:
  // Loads the profile into the engine; true when at least one favorite.
  bool LoadProfile();
  void ShowCounters();
  void SetLabel(Label label, const std::string& text);
  void ShowPicture(Picture picture);
  std::string ProfileName() const;

  process::ProcessAccess& pa_;
  favorites::FileSystem& fs_;
  std::string app_dir_;
  CompanionOptions options_;
  favorites::CompanionEngine engine_;
  CompanionView* view_ = nullptr;
  CompanionState state_ = CompanionState::kIdle;
  bool paused_ = false;
  // What the window shows, so that an unchanged text is not set again on
  // every tick (each set repaints).
  std::string shown_[5];
  int shown_picture_ = -1;
};

}  // namespace morv::companion
