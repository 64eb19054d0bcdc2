/*
 * Runs the logic of the options window. Load takes values from the settings store, the options in
 * memory and the Windows Run entries, keeps them in values_ and shows them through view_. OnCheck,
 * OnCombo, OnSlider and OnButton then handle changes: they record the new value, save it and tell
 * host_ where the running program must follow at once. The translucency level differs, staying in
 * memory until OnClose or a restart writes it. Starting this program with Windows and starting its
 * companion exclude each other, and both paths keep the boxes and Run entries in step.
 */
#include "options/options_form.h"

#include <cmath>

#include "favorites/profiles.h"
#include "settings/colour_index.h"

namespace morv::options {

namespace {

// The position in this list is what gets saved as a colour setting and later passed to
// ColorFromIndex, so reordering the names would change the meaning of saved values.
std::vector<std::string> ColourList() {
  return {settings::kColourNames.begin(), settings::kColourNames.end()};
}

// The array length is deduced, so a list can grow without a count to update here.
template <size_t N>
std::vector<std::string> Items(const char* const (&items)[N]) {
  return {std::begin(items), std::end(items)};
}

}  // namespace

// The rows must stay in the order of the Control enumeration, because SpecOf uses the enumerator
// as an index. The number after the kind and caption is the label that belongs to the control, -1
// for none; EnableJrControls and UpdateTrayControls use the same label numbers. A page of -1 puts
// the control outside the pages.
const std::vector<ControlSpec>& ControlSpecs() {
  static const std::vector<ControlSpec> specs = {
      // Page 0 "Start Up".
      {Control::ChkStart, 0, Kind::kCheck, "Start with Windows", -1, "Start Up Options",
       "Load this program when Windows starts."},
      {Control::ChkStartJr, 0, Kind::kCheck, "Start Jr. with Windows", -1, "Start Up Options",
       "Load Morvane Jr. when Windows starts."},
      {Control::CboFavJr, 0, Kind::kCombo, "", 5, "Start Up Options",
       "Morvane Jr's profile to use on start up."},
      {Control::CboEnforceJr, 0, Kind::kCombo, "", 8, "Start Up Options",
       "Set Morvane Jr's Enforce option on start up."},
      {Control::CboFav, 0, Kind::kCombo, "", 2, "Start Up Options",
       "Select which favorite profile to load on start up."},
      {Control::ChkMini, 0, Kind::kCheck, "Minimize to tray on start", -1, "Start Up Options",
       "On startup - Minimize to tray."},
      {Control::ChkAuto, 0, Kind::kCheck, "Enable Auto Set on start", -1, "Start Up Options",
       "On startup enable Auto Set to automatically set CPU\r\naffinity and priority to my "
       "favorites."},
      {Control::ChkShowTtl, 0, Kind::kCheck, "Show Total/Avg CPU Usage", -1, "Start Up Options",
       "On startup show Total/Average CPU usage graph."},
      {Control::ChkShadow, 0, Kind::kCheck, "Show Shadows", -1, "Start Up Options",
       "Show shadows behind windows.\r\nMay make GUI slow on some systems when enabled."},
      // Page 1 "CPU Graphs".
      {Control::ChkEdgeDetect, 1, Kind::kCheck, "Edge Detection", -1, "CPU Graphs",
       "Set the default 'Edge Detection' setting for CPU graphs."},
      {Control::ChkSeeThru, 1, Kind::kCheck, "Transparent Graphs", -1, "CPU Graphs",
       "Set background effect for CPU graphs.\r\nTransparent or Translucent level."},
      {Control::ChkCPUGraphTop, 1, Kind::kCheck, "Stay On Top", -1, "CPU Graphs",
       "Set the default 'Stay On Top' setting for CPU graphs."},
      {Control::ChkCpuTips, 1, Kind::kCheck, "Show ToolTips", -1, "CPU Graphs",
       "Show ballon tooltips on mouse over graphs."},
      {Control::CboGphVal, 1, Kind::kCombo, "", 3, "CPU Graphs", "Set plot line color."},
      {Control::CboGphCap, 1, Kind::kCombo, "", 4, "CPU Graphs", "Set caption color."},
      {Control::HScrl, 1, Kind::kSlider, "", -1, "", ""},
      {Control::CmdShowTtl, 1, Kind::kButton, "Show Total /Avg", -1, "CPU Graphs",
       "Show total CPU usage graph."},
      // Page 2 "Misc".
      {Control::CboTrayType, 2, Kind::kCombo, "", 1, "Tray Icon Type",
       "Display CPU usage in tray icon as bar graph or number."},
      {Control::CboTrayColr, 2, Kind::kCombo, "", 0, "Tray Icon Color", "Set color of tray icon."},
      {Control::CboTrayBrdr, 2, Kind::kCombo, "", 6, "Tray Icon Border Color",
       "Set border color of tray icon."},
      {Control::CboEnforce, 2, Kind::kCombo, "", 7, "Enforce Auto Set Interval",
       "Interval in seconds Enforce should check favorites."},
      {Control::ChkTips, 2, Kind::kCheck, "Show ToolTips", -1, "Tooltips",
       "Show ballon tooltips on mouse over controls."},
      {Control::ChkHotKey, 2, Kind::kCheck, "Enable Hotkeys", -1, "HotKeys",
       "Enable hotkeys [ see HotKeys in Help File ]."},
      {Control::ChkLaunchFav, 2, Kind::kCheck, "Launch-able Favorites", -1, "Launch Favorite",
       "Launch favorite on double click."},
      {Control::ChkMsgBeep, 2, Kind::kCheck, "Sound on Dialogs", -1, "Dialog Sound",
       "Play the Windows associated sound \r\nwhen message dialogs appear."},
      {Control::CmdHdrW, 2, Kind::kButton, "Column Widths", -1, "Column Widths",
       "Reset column widths and splitter\r\nbar to defaults."},
      {Control::CmdClean, 2, Kind::kButton, "Restore All", -1, "Restore Defaults",
       "Remove saved settings from registry,\r\nRestore all default settings."},
      // Outside the pages.
      {Control::CmdHelp, -1, Kind::kButton, "View Help", -1, "View Help", "Open Local Help File."},
      {Control::CmdExit, -1, Kind::kButton, "Close", -1, "Morvane Options",
       "Close This Option Window."},
  };
  return specs;
}

// No search and no range check: a new Control needs its row at the matching place in ControlSpecs.
const ControlSpec& SpecOf(Control c) {
  return ControlSpecs()[static_cast<size_t>(c)];
}

// Maps 0 to 255 onto a rounded percentage: 128 gives 50.196, shown as 50%, and 255 gives 100%.
// With see_through the value plays no part.
std::string TranslucencyText(int value, bool see_through) {
  if (see_through) return kTransOff;
  const long percent = std::lround(value * 100.0 / 255.0);
  return kTransPrefix + std::to_string(percent) + "%";
}

TabLook TabLookFor(int tab, int shown_page) {
  if (tab == shown_page) return TabLook{90, 270, false, true};
  return TabLook{105, 255, true, false};
}

// Takes the index of the tray type combo. Type 0 turns both choices off, types 2 and 3 leave only
// the colour, and other values, such as 1, allow colour and border.
TrayControlsLook TrayControlsFor(int tray_type) {
  if (tray_type == 0) return {false, false};
  if (tray_type == 2 || tray_type == 3) return {true, false};
  return {true, true};
}

// view_ is not set here, which is why the methods test it for null before using it.
OptionsForm::OptionsForm(settings::SettingsStore& store, settings::SettingsMirror& mirror,
                         settings::StartWithWindows& run, favorites::FileSystem& fs,
                         std::string app_dir, OptionsHost& host, int& last_options_page)
    : store_(store),
      mirror_(mirror),
      run_(run),
      fs_(fs),
      app_dir_(std::move(app_dir)),
      host_(host),
      last_page_(last_options_page) {}

// The value is kept even without a view, so CheckValue can answer from values_ rather than from
// the control.
void OptionsForm::SetCheck(Control c, int value) {
  values_[static_cast<int>(c)] = value;
  if (view_ != nullptr) view_->SetCheck(c, value);
}

void OptionsForm::Fill(Control c, const std::vector<std::string>& items, int selected) {
  // An index outside the list falls back to the first item: with five items, a stored 9 selects 0.
  // The corrected index is what values_ keeps, but the store is not rewritten. An empty list also
  // ends with 0.
  if (selected < 0 || selected >= static_cast<int>(items.size())) selected = 0;
  values_[static_cast<int>(c)] = selected;
  if (view_ != nullptr) view_->FillCombo(c, items, selected);
}

// Hands over both the store and the options in memory, which must agree because UpdateTrayControls
// reads the tray type back from memory. The value is narrowed to 16 bits, ample for the indexes
// and 0 or 1 flags passed here.
void OptionsForm::SetInt(const settings::IntegerKey& key, int value) {
  settings::SetOption(store_, mirror_.options, key, static_cast<int16_t>(value));
}

std::string OptionsForm::ProgramFolder() {
  return settings::MainProgramEntry(host_.ProgramPath()).folder;
}

// With false for the on state only the entry's name matters, so path and arguments stay empty.
void OptionsForm::RemoveJrRunEntry() {
  run_.SetRunEntry(settings::kCompanionEntryName, "", false, "");
}

// The mutex is released before the start, so the new copy does not find it still held by this one.
// The result is false when the program could not be started, and the callers report that.
bool OptionsForm::StartNewCopy() {
  host_.KillMutex();
  const std::string path = host_.ProgramPath();
  return host_.StartProgram(path, settings::MainProgramEntry(path).folder);
}

// Filling goes through Fill and SetCheck, not OnCombo and OnCheck, so opening the window does not
// save the settings again. The host is still told the enforce interval and, unless see-through is
// on, the translucency level.
void OptionsForm::Load() {
  settings::Options& o = mirror_.options;
  // 2. The enforce interval, which also sets the engine's.
  Fill(Control::CboEnforce, Items(kEnforceItems), store_.Get(settings::key::EnforceInterval));
  // Steps of ten seconds counted from one: index 0 is 10 s, index 5 is 60 s. The index is read
  // back from the combo because Fill may have replaced an unusable stored one.
  host_.SetEnforceIntervalSeconds((ComboIndex(Control::CboEnforce) + 1) * 10);
  // 3, 4.
  Fill(Control::CboEnforceJr, Items(kEnforceJrItems), store_.Get(settings::key::JrEnforceInterval));
  Fill(Control::CboTrayBrdr, ColourList(), store_.Get(settings::key::TrayBrdrIdx));
  Fill(Control::CboTrayColr, ColourList(), store_.Get(settings::key::TrayForeColor));
  // 5. Values read from the store.
  SetCheck(Control::ChkHotKey, store_.Get(settings::key::Hotkey));
  SetCheck(Control::ChkCPUGraphTop, store_.Get(settings::key::ChkCPUGraphTop));
  SetCheck(Control::ChkAuto, store_.Get(settings::key::AutoSet));
  SetCheck(Control::ChkMini, store_.Get(settings::key::MiniMe));
  // 6. The two Run entries.
  const settings::RunEntry own = settings::MainProgramEntry(host_.ProgramPath());
  // The box reflects the Run entry itself and not a saved setting, so a change made outside the
  // program shows up here.
  SetCheck(Control::ChkStart, run_.IsRunEntry(own.name) ? 1 : 0);
  const bool jr = run_.IsRunEntry(settings::kCompanionEntryName);
  SetCheck(Control::ChkStartJr, jr ? 1 : 0);
  EnableJrControls(jr);
  // 7.
  ListProfiles();
  // 8. From the values in memory.
  SetCheck(Control::ChkShadow, o.shadow);
  SetCheck(Control::ChkCpuTips, o.cpu_tool_tips);
  SetCheck(Control::ChkEdgeDetect, o.edge_detect);
  SetCheck(Control::ChkShowTtl, o.ttl_on_start);
  SetCheck(Control::ChkMsgBeep, o.msg_beep);
  SetCheck(Control::ChkLaunchFav, o.launch_fav);
  SetCheck(Control::ChkTips, o.show_tips);
  Fill(Control::CboGphVal, ColourList(), o.grph_val_colr);
  Fill(Control::CboGphCap, ColourList(), o.grph_cap_colur);
  Fill(Control::CboTrayType, Items(kTrayTypes), o.tray_num);
  // 9. The slider and its label.
  if (view_ != nullptr) view_->SetSlider(o.trans_level);
  // Kept separately because OnSlider returns before recording anything while see-through is on;
  // SeeThroughClicked needs this level when see-through is switched off again.
  values_[static_cast<int>(Control::HScrl)] = o.trans_level;
  OnSlider(o.trans_level);
  // OnSlider has left the label alone in this case, so the label and the disabled slider are set
  // here.
  if (o.see_thru_cpu) {
    SetCheck(Control::ChkSeeThru, 1);
    if (view_ != nullptr) {
      view_->SetEnabled(Control::HScrl, false);
      view_->SetTransLabel(kTransOff);
    }
  }
  // 10, 11.
  UpdateTrayControls();
  ShowPage(last_page_);
  if (view_ != nullptr) view_->SetTopMost(host_.AlwaysOnTop());
}

void OptionsForm::ShowPage(int k) {
  // An unusable remembered page opens the first one, and the corrected number is what gets
  // remembered.
  if (k < 0 || k > 2) k = 0;
  if (view_ != nullptr) {
    for (int tab = 0; tab < 3; ++tab) view_->ShowTab(tab, TabLookFor(tab, k));
  }
  last_page_ = k;
}

// Both combos show the same profiles and differ only in which one is selected.
void OptionsForm::ListProfiles() {
  const favorites::ProfileCombos combos =
      favorites::ListProfiles(fs_, app_dir_, mirror_.options.fav_name, mirror_.options.fav_name_jr);
  Fill(Control::CboFav, combos.entries, combos.fav_selected);
  Fill(Control::CboFavJr, combos.entries, combos.fav_jr_selected);
}

// Labels 8 and 5 are those given for CboEnforceJr and CboFavJr in ControlSpecs. A disabled combo
// keeps its value in values_.
void OptionsForm::EnableJrControls(bool on) {
  if (view_ == nullptr) return;
  view_->SetLabelEnabled(8, on);
  view_->SetEnabled(Control::CboEnforceJr, on);
  view_->SetLabelEnabled(5, on);
  view_->SetEnabled(Control::CboFavJr, on);
}

// Works from the tray type in memory, so a new type must be saved before this is called.
void OptionsForm::UpdateTrayControls() {
  if (view_ == nullptr) return;
  const TrayControlsLook look = TrayControlsFor(mirror_.options.tray_num);
  view_->SetLabelEnabled(0, look.colour);
  view_->SetEnabled(Control::CboTrayColr, look.colour);
  view_->SetLabelEnabled(6, look.border);
  view_->SetEnabled(Control::CboTrayBrdr, look.border);
}

// Switching on also clears the companion's box and Run entry, since only one of the two may start
// with Windows. Switching off leaves the companion as it is.
void OptionsForm::StartWithWindowsClicked(int value) {
  SetCheck(Control::ChkStart, value);
  if (value != 0) {
    SetCheck(Control::ChkStartJr, 0);
    EnableJrControls(false);
    RemoveJrRunEntry();
  }
  run_.SetRunEntry(settings::MainProgramEntry(host_.ProgramPath()), value != 0);
}

// Brings the companion's Run entry in line with its box and two combos; it runs after a change to
// any of the three. The callers must have put the new value into values_ first, because it is read
// from there.
void OptionsForm::UpdateJrRunEntry() {
  // Without the companion's file there is nothing to start: the box is cleared, a leftover Run
  // entry is removed, and the profile and interval are not saved.
  if (!fs_.FileExists(app_dir_ + kCompanionFile)) {
    if (view_ != nullptr) view_->ShowMessage(kMissingCompanionText, kMissingCompanionTitle);
    SetCheck(Control::ChkStartJr, 0);
    RemoveJrRunEntry();
    EnableJrControls(false);
    return;
  }
  const int profile = ComboIndex(Control::CboFavJr);
  const int enforce = ComboIndex(Control::CboEnforceJr);
  if (CheckValue(Control::ChkStartJr) != 0) {
    SetCheck(Control::ChkStart, 0);
    EnableJrControls(true);
    // Profile and interval are part of the entry itself, so a change in either combo has to write
    // it again.
    run_.SetRunEntry(settings::CompanionEntry(ProgramFolder(), profile, enforce), true);
    run_.SetRunEntry(settings::MainProgramEntry(host_.ProgramPath()), false);
  } else {
    EnableJrControls(false);
    RemoveJrRunEntry();
  }
  // Saved with the box off as well, so the choices are still there when it is next switched on.
  SetInt(settings::key::FavNameJr, profile);
  SetInt(settings::key::JrEnforceInterval, enforce);
}

void OptionsForm::OnCheck(Control c, int value) {
  // Any nonzero state counts as on, so what is saved is 0 or 1.
  value = value != 0 ? 1 : 0;
  namespace key = settings::key;
  // These three record the value in their own handlers and have effects on other controls, so they
  // leave before the common path.
  switch (c) {
    case Control::ChkStart:
      StartWithWindowsClicked(value);
      return;
    case Control::ChkStartJr:
      SetCheck(c, value);
      UpdateJrRunEntry();
      return;
    case Control::ChkSeeThru:
      SeeThroughClicked(value);
      return;
    default:
      break;
  }
  // The view is not told, since the change came from the control itself.
  values_[static_cast<int>(c)] = value;
  switch (c) {
    case Control::ChkAuto:
      SetInt(key::AutoSet, value);
      break;
    case Control::ChkMini:
      SetInt(key::MiniMe, value);
      break;
    case Control::ChkCPUGraphTop:
      SetInt(key::ChkCPUGraphTop, value);
      break;
    case Control::ChkShowTtl:
      SetInt(key::TtlOnStart, value);
      break;
    case Control::ChkTips:
      SetInt(key::ShowTips, value);
      break;
    case Control::ChkCpuTips:
      SetInt(key::CpuToolTips, value);
      break;
    case Control::ChkMsgBeep:
      SetInt(key::MsgBeep, value);
      break;
    case Control::ChkLaunchFav:
      SetInt(key::LaunchFav, value);
      host_.UpdateSplitter();
      break;
    case Control::ChkEdgeDetect:
      SetInt(key::EdgeDetect, value);
      // Only switching on can find graphs outside the screen edges that need moving.
      if (value != 0) host_.KeepGraphsOnScreen();
      break;
    case Control::ChkHotKey:
      SetInt(key::Hotkey, value);
      host_.ApplyHotkeys(value != 0);
      break;
    case Control::ChkShadow:
      SetInt(key::Shadow, value);
      // The setting is already saved here, so answering no just leaves it for the next start.
      if (view_ != nullptr && view_->AskYesNo(kShadowQuestion, kInfoTitle)) RestartProgram();
      break;
    default:
      break;
  }
}

void OptionsForm::SeeThroughClicked(int value) {
  SetCheck(Control::ChkSeeThru, value);
  // Must change before OnSlider is called below, which does nothing while this is still true.
  mirror_.options.see_thru_cpu = value != 0;
  store_.Set(settings::key::SeeThruCPU, value != 0);
  host_.SetSeeThroughAll(value != 0);
  if (view_ != nullptr) view_->SetEnabled(Control::HScrl, value == 0);
  if (value != 0) {
    if (view_ != nullptr) view_->SetTransLabel(kTransOff);
  } else {
    // Applies the level kept from before see-through was switched on and puts its percentage back
    // on the label.
    OnSlider(values_[static_cast<int>(Control::HScrl)]);
  }
}

void OptionsForm::OnCombo(Control c, int index) {
  namespace key = settings::key;
  // Recorded first because UpdateJrRunEntry reads the combos from values_.
  values_[static_cast<int>(c)] = index;
  switch (c) {
    case Control::CboFav:
      SetInt(key::FavName, index);
      break;
    case Control::CboFavJr:
    case Control::CboEnforceJr:
      UpdateJrRunEntry();
      break;
    case Control::CboEnforce:
      SetInt(key::EnforceInterval, index);
      host_.SetEnforceIntervalSeconds((index + 1) * 10);
      break;
    case Control::CboTrayType:
      SetInt(key::TrayNum, index);
      host_.SetTrayType(index);
      // Comes after SetInt, as it reads the new tray type from the options in memory.
      UpdateTrayControls();
      // Type 0 puts the tray icon drawing off; the others get the current colour applied again for
      // the new type.
      if (index != 0) {
        host_.SetTrayColor(settings::ColorFromIndex(ComboIndex(Control::CboTrayColr)));
      } else {
        host_.TrayIconOff();
      }
      break;
    case Control::CboTrayColr:
      SetInt(key::TrayForeColor, index);
      host_.SetTrayColor(settings::ColorFromIndex(index));
      break;
    case Control::CboTrayBrdr:
      SetInt(key::TrayBrdrIdx, index);
      host_.SetTrayBorderColor(settings::ColorFromIndex(index));
      break;
    case Control::CboGphVal:
      // The per-process graphs read it from the options at each drawing.
      SetInt(key::GrphValColr, index);
      break;
    case Control::CboGphCap:
      SetInt(key::GrphCapColur, index);
      host_.SetGraphCaptionColor(settings::ColorFromIndex(index));
      break;
    default:
      break;
  }
}

void OptionsForm::OnSlider(int value) {
  // Values are held to 0 to 255: -5 becomes 0 and 300 becomes 255, which also keeps the later
  // 16-bit cast exact.
  if (value < 0) value = 0;
  if (value > 255) value = 255;
  // The slider is disabled while see-through is on.
  if (mirror_.options.see_thru_cpu) return;
  values_[static_cast<int>(Control::HScrl)] = value;
  if (view_ != nullptr) view_->SetTransLabel(TranslucencyText(value, false));
  // Written to "TransLevel" when this window or the main window closes.
  mirror_.options.trans_level = static_cast<int16_t>(value);
  // Applied on each movement, so open windows follow the slider while it is dragged.
  host_.SetTranslucentAll(value);
}

void OptionsForm::OnButton(Control c) {
  switch (c) {
    case Control::CmdHdrW:
      ResetColumnWidths();
      break;
    case Control::CmdClean:
      RestoreDefaults();
      break;
    case Control::CmdShowTtl:
      host_.ShowTotalMeter();
      break;
    case Control::CmdHelp:
      host_.ShowHelp();
      break;
    case Control::CmdExit:
      if (view_ != nullptr) view_->CloseWindow();
      break;
    default:
      break;
  }
}

void OptionsForm::ResetColumnWidths() {
  if (view_ == nullptr || !view_->AskYesNo(kColumnWidthsQuestion, kInfoTitle)) return;
  const settings::ColumnWidthSet widths = settings::DefaultColumnWidths();
  mirror_.ColumnWidths = widths;
  // The widths for the maximized state are reset along with the normal ones, so the old layout
  // does not return on maximizing.
  mirror_.ColumnWidthsMax = widths;
  // While the main window is minimized the reset is only marked as pending instead of being
  // applied to the columns.
  if (host_.MainWindowMinimized()) {
    host_.SetLayoutResetPending();
  } else {
    host_.ApplyColumnWidths(widths);
  }
}

void OptionsForm::OnClose() {
  // A cleared SaveOnExit stops this write; RestartProgram and RestoreDefaults depend on that.
  if (mirror_.SaveOnExit) store_.Set(settings::key::TransLevel, mirror_.options.trans_level);
}

// Hides this copy and starts another, closing the main window only once that start has worked. On
// failure the timers, windows and SaveOnExit are brought back and the user is told.
void OptionsForm::RestartProgram() {
  host_.StopProgramTimers();
  if (view_ != nullptr) view_->HideWindow();
  host_.HideProgramWindows();
  // The new copy reads the settings at its start: write them first, and
  // leave nothing for this copy's close to write over what the new one
  // may already have changed.
  host_.SaveSettingsNow();
  // The slider's level lives only in memory until now, so it is written here for the new copy to
  // read.
  store_.Set(settings::key::TransLevel, mirror_.options.trans_level);
  // Remembered so a failed start can restore the user's choice rather than simply turning saving
  // on.
  const bool saved = mirror_.SaveOnExit;
  mirror_.SaveOnExit = false;
  if (!StartNewCopy()) {
    mirror_.SaveOnExit = saved;
    host_.ResumeRunning();
    if (view_ != nullptr) {
      view_->ShowWindowAgain();
      view_->ShowMessage(kRestartFailedText, kInfoTitle);
    }
    return;
  }
  host_.CloseMainWindow();
}

// Needs a view, because nothing is cleared without the user's consent. After that consent the main
// window closes in every case, whether or not a new copy is wanted or starts.
void OptionsForm::RestoreDefaults() {
  if (view_ == nullptr || !view_->AskYesNo(kRestoreQuestion, kInfoTitle)) return;
  host_.StopProgramTimers();
  // Lets messages already waiting be handled before the store is cleared, so anything they save is
  // cleared too.
  host_.PumpMessages();
  store_.ClearSettings();
  run_.SetRunEntry(settings::MainProgramEntry(host_.ProgramPath()), false);
  RemoveJrRunEntry();
  // Otherwise OnClose would write the old translucency level back into the cleared store.
  mirror_.SaveOnExit = false;
  view_->HideWindow();
  host_.HideProgramWindows();
  // Answering no skips StartNewCopy altogether, so the failure message appears only after a start
  // that was asked for.
  if (view_->AskYesNo(kRestartQuestion, kInfoTitle) && !StartNewCopy()) {
    view_->ShowMessage(kRestartFailedText, kInfoTitle);
  }
  host_.CloseMainWindow();
}

}  // namespace morv::options
