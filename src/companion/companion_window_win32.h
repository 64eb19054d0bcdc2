// CompanionWindow: the Win32 window of Morvane_Jr, the view of CompanionApp.
//
// A white tool window with a fixed border and no system menu, owned by a
// hidden window so that it is never on the taskbar, sized to the designed
// client area. The background picture is
// painted by the window itself; the five labels are owner-drawn STATIC
// children whose window text is what they show (screen readers and tests
// read it), drawn transparently over the picture; the three image buttons
// are owner-drawn BUTTON children (tab stops, a focus frame while focused),
// their window text being their tooltip and what screen readers call them.
// The tray icon (88-byte record, id 1) reports to this window as
// WM_MOUSEMOVE with the mouse message in x, and is added again when the
// taskbar restarts.
//
// Owns its window, fonts, bitmaps, menu, tooltip and tray icon; everything
// is released when the window is destroyed. UI thread only.
#pragma once

#include <windows.h>

#include <string>

#include "common/handles_win32.h"
#include "companion/companion_app.h"

namespace morv::companion {

class CompanionWindow final : public CompanionView {
 public:
  CompanionWindow(HINSTANCE instance, CompanionApp& app);
  ~CompanionWindow() override;
  CompanionWindow(const CompanionWindow&) = delete;
  CompanionWindow& operator=(const CompanionWindow&) = delete;

  // Creates the window (hidden), its children and its resources; false when
  // the window could not be created.
  bool Create();
  // Window start: show, let messages run, add the tray icon, then hand
  // over to the app (which hides the window into the tray and resets).
  void Start();
  HWND hwnd() const { return hwnd_; }

  // CompanionView
  void SetLabel(Label label, const std::string& text) override;
  void ShowPicture(Picture picture) override;
  void StartTimer() override;
  void StopTimer() override;
  void RestoreWindow() override;
  void MinimizeWindow() override;
  void OpenTrayMenu() override;
  void CloseProgram() override;
  bool MainProgramRunning() override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  bool StartProgram(const std::string& path, const std::string& folder) override;
  void PumpMessages() override;

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void CreateChildren();
  void AddTrayIcon();
  void RemoveTrayIcon();
  void Paint();
  void DrawItem(const DRAWITEMSTRUCT& item);
  // Fills dc (whose origin is the client point origin) with the white
  // background and the part of the current picture under rect.
  void PaintBackground(HDC dc, const RECT& rect);
  void CentreOnScreen();

  HINSTANCE instance_;
  CompanionApp& app_;
  win32::UniqueWindow owner_;  // hidden; destroyed after the window it owns
  HWND hwnd_ = nullptr;
  HWND labels_[5] = {};
  HWND images_[3] = {};
  HWND tooltip_ = nullptr;
  win32::UniqueGdiObject font_;
  win32::UniqueGdiObject pictures_[2];  // OK, bad
  win32::UniqueGdiObject buttons_[3];
  win32::UniqueIcon icon_;
  win32::UniqueIcon small_icon_;
  win32::UniqueMenu menu_;
  Picture picture_ = Picture::kOk;
  bool tray_added_ = false;
  bool timer_running_ = false;
  UINT taskbar_created_ = 0;
};

}  // namespace morv::companion
