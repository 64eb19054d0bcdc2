// FrmOptions, "Morvane Options": every decision of the options window. Three
// pages ("Start Up", "CPU Graphs", "Misc") chosen by three tab buttons, and
// the controls on them; each control writes its setting the moment it
// changes (SetOption: the store and the program's in-memory mirror) and
// most change the running program at once through OptionsHost. It also
// holds the two ways the program ends from here, RestartProgram and
// RestoreDefaults.
//
// The Win32 window (options_window_win32.h) creates the controls named
// below, implements OptionsView and turns their events into the On* calls.
// The form borrows the settings, the Run entries, the file system and the
// host, which outlive it. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "favorites/file_system.h"
#include "settings/options.h"
#include "settings/settings_store.h"
#include "settings/start_with_windows.h"

namespace morv::options {

// Texts of the window, as users see them.
inline constexpr char kTitle[] = "Morvane Options";
inline constexpr char kVersionText[] = "Morvane v2.45";
inline constexpr const char* kTabCaptions[3] = {"Start Up", "CPU Graphs", "Misc"};
// Label1(0..8), the names of the drop-down lists.
inline constexpr const char* kLabelTexts[9] = {
    "Tray Icon Color",   "Tray Icon",        "Load Profile on start",
    "Value Color",       "Caption Color",    "Jr profile",
    "Tray Border Color", "EnForce Interval", "Jr. EnForce Interval"};
inline constexpr char kTransPrefix[] = "Translucency: ";
// What screen readers call the translucency slider.
inline constexpr char kSliderName[] = "Translucency";
inline constexpr char kTransOff[] = "Translucency: Off";
inline constexpr char kInfoTitle[] = "Morvane - Info";
inline constexpr char kCompanionFile[] = "Morvane_Jr.exe";
inline constexpr char kMissingCompanionText[] = "Missing File: Morvane_Jr.exe";
inline constexpr char kMissingCompanionTitle[] = "File Missing";
inline constexpr char kShadowQuestion[] =
    "Morvane must be restarted to see effect. Restart Morvane 2 now?";
inline constexpr char kColumnWidthsQuestion[] = "Reset column widths and splitter bar to defaults?";
inline constexpr char kRestoreQuestion[] = "Delete all saved interface settings and exit?";
inline constexpr char kRestartQuestion[] = "Do you want to restart Morvane 2 now?";
inline constexpr char kRestartFailedText[] = "Morvane 2 could not be restarted.";
inline constexpr const char* kTrayTypes[4] = {"Disabled", "Graph", "Number Lrg", "Number Sml"};
inline constexpr const char* kEnforceItems[6] = {"10", "20", "30", "40", "50", "60"};
inline constexpr const char* kEnforceJrItems[7] = {"Disabled", "10", "20", "30", "40", "50", "60"};

// The controls, by their names.
enum class Control {
  ChkStart,
  ChkStartJr,
  CboFavJr,
  CboEnforceJr,
  CboFav,
  ChkMini,
  ChkAuto,
  ChkShowTtl,
  ChkShadow,
  ChkEdgeDetect,
  ChkSeeThru,
  ChkCPUGraphTop,
  ChkCpuTips,
  CboGphVal,
  CboGphCap,
  HScrl,
  CmdShowTtl,
  CboTrayType,
  CboTrayColr,
  CboTrayBrdr,
  CboEnforce,
  ChkTips,
  ChkHotKey,
  ChkLaunchFav,
  ChkMsgBeep,
  CmdHdrW,
  CmdClean,
  CmdHelp,
  CmdExit,
  kCount
};
inline constexpr int kControlCount = static_cast<int>(Control::kCount);

enum class Kind { kCheck, kCombo, kButton, kSlider };

// One control: the page it sits on (-1 outside the pages), its kind, the
// caption (check boxes, buttons), the Label1 index naming it (combos, -1
// for none) and its balloon (a two-line text has its lines joined by
// CR LF; no title for none).
struct ControlSpec {
  Control id;
  int page;
  Kind kind;
  const char* caption;
  int label;
  const char* tip_title;
  const char* tip_text;
};
const std::vector<ControlSpec>& ControlSpecs();
const ControlSpec& SpecOf(Control c);

// Text of LblTrans for a slider value 0..255.
std::string TranslucencyText(int value, bool see_through);

// The tab geometry of ShowPage, in twips: the shown page's tab is taller,
// sits higher and is disabled, so it looks pressed and cannot be clicked.
struct TabLook {
  int top = 0;
  int height = 0;
  bool enabled = false;
  bool panel_visible = false;
};
TabLook TabLookFor(int tab, int shown_page);

// UpdateTrayControls: which of Label1(0), Label1(6), CboTrayColr and
// CboTrayBrdr are enabled for a tray type.
struct TrayControlsLook {
  bool colour = true;  // Label1(0) and CboTrayColr
  bool border = true;  // Label1(6) and CboTrayBrdr
};
TrayControlsLook TrayControlsFor(int tray_type);

class OptionsView {
 public:
  virtual ~OptionsView() = default;
  // A check box's value, without running its click handler.
  virtual void SetCheck(Control c, int value) = 0;
  virtual void FillCombo(Control c, const std::vector<std::string>& items, int selected) = 0;
  virtual void SetEnabled(Control c, bool on) = 0;
  virtual void SetLabelEnabled(int label, bool on) = 0;
  virtual void SetSlider(int value) = 0;
  virtual void SetTransLabel(const std::string& text) = 0;
  virtual void ShowTab(int tab, const TabLook& look) = 0;
  virtual void SetTopMost(bool on) = 0;
  // The program's message box owned by this window: OK only, or Yes/No
  // (true only for Yes).
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  virtual void HideWindow() = 0;
  // Shown again after HideWindow (a restart that failed).
  virtual void ShowWindowAgain() = 0;
  virtual void CloseWindow() = 0;
};

// What the options window asks of the main program.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  // The running executable's full path (Run entry, restart).
  virtual std::string ProgramPath() = 0;
  // The engine's EnforceIntervalSeconds.
  virtual void SetEnforceIntervalSeconds(int seconds) = 0;
  // Tray icon: TrayType, SetTrayColor (redraws), TrayIconOff, TrayBorderColor.
  virtual void SetTrayType(int type) = 0;
  virtual void SetTrayColor(uint32_t colour) = 0;
  virtual void TrayIconOff() = 0;
  virtual void SetTrayBorderColor(uint32_t colour) = 0;
  // Graph windows: text colour of every open graph and the meter (at
  // once), translucency and see-through of every open graph window and the
  // meter, every open per-process graph moved into the work area. (The
  // plot colour needs no call: the graphs read it at each drawing.)
  virtual void SetGraphCaptionColor(uint32_t colour) = 0;
  virtual void SetTranslucentAll(int level) = 0;
  virtual void SetSeeThroughAll(bool on) = 0;
  virtual void KeepGraphsOnScreen() = 0;
  // StartHotkeyPoll(50) or StopHotkeyPoll.
  virtual void ApplyHotkeys(bool on) = 0;
  // The main window re-lays out its panels.
  virtual void UpdateSplitter() = 0;
  virtual bool MainWindowMinimized() = 0;
  // SetColW of both lists, the splitter to the set's position, UpdateSplitter.
  virtual void ApplyColumnWidths(const settings::ColumnWidthSet& widths) = 0;
  // LayoutResetPending: the widths are applied at the next restore.
  virtual void SetLayoutResetPending() = 0;
  // Opens the total CPU meter (owned by its own hidden window) and brings it
  // to the front.
  virtual void ShowTotalMeter() = 0;
  // The main toolbar's "Always On Top" toggle is checked.
  virtual bool AlwaysOnTop() = 0;
  virtual void ShowHelp() = 0;

  // Ending the program.
  virtual void StopProgramTimers() = 0;   // numbered timers 0 to 3
  virtual void HideProgramWindows() = 0;  // every open window, then messages run
  virtual void PumpMessages() = 0;
  // What the main window's close writes (layout, positions, sort state,
  // translucency), written now.
  virtual void SaveSettingsNow() = 0;
  virtual void KillMutex() = 0;
  // Starts path with a normal, focused window, working folder `folder`;
  // false when it did not start.
  virtual bool StartProgram(const std::string& path, const std::string& folder) = 0;
  // A restart that could not start the new copy: the mutex taken again, the
  // timers started, the main window shown.
  virtual void ResumeRunning() = 0;
  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() = 0;
};

class OptionsForm {
 public:
  OptionsForm(settings::SettingsStore& store, settings::SettingsMirror& mirror,
              settings::StartWithWindows& run, favorites::FileSystem& fs, std::string app_dir,
              OptionsHost& host, int& last_options_page);

  void SetView(OptionsView* view) { view_ = view; }

  // The load sequence (the window's controls exist).
  void Load();
  // The tab button k (and the page shown at load).
  void ShowPage(int k);
  // A check box was clicked; value is its new state.
  void OnCheck(Control c, int value);
  // A drop-down list entry was picked.
  void OnCombo(Control c, int index);
  // The slider moved.
  void OnSlider(int value);
  // A push button was clicked.
  void OnButton(Control c);
  // The window closes.
  void OnClose();

  // Refills both profile lists (after a profile file was written or removed).
  void ListProfiles();

  void RestartProgram();
  void RestoreDefaults();

  int CheckValue(Control c) const { return values_[static_cast<int>(c)]; }
  int ComboIndex(Control c) const { return values_[static_cast<int>(c)]; }

 private:
  void SetCheck(Control c, int value);
  void Fill(Control c, const std::vector<std::string>& items, int selected);
  void EnableJrControls(bool on);
  void UpdateTrayControls();
  void UpdateJrRunEntry();
  void StartWithWindowsClicked(int value);
  void ResetColumnWidths();
  void SeeThroughClicked(int value);
  void SetInt(const settings::IntegerKey& key, int value);
  std::string ProgramFolder();
  // Deletes the companion's start-with-Windows entry.
  void RemoveJrRunEntry();
  // The mutex given up, this program started again from its own folder;
  // false when it did not start.
  bool StartNewCopy();

  settings::SettingsStore& store_;
  settings::SettingsMirror& mirror_;
  settings::StartWithWindows& run_;
  favorites::FileSystem& fs_;
  std::string app_dir_;
  OptionsHost& host_;
  OptionsView* view_ = nullptr;
  // LastOptionsPage: the page shown last since the program started, kept
  // by the program (not stored) so that reopening the window returns to it.
  int& last_page_;
  int values_[kControlCount] = {};
};

}  // namespace morv::options
