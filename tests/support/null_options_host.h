// NullOptionsHost: an options window's host that does nothing and answers
// "not minimized", "not on top" and "could not start", over any interface
// that extends OptionsHost. Tests override what
// they watch. Test code only.
#pragma once

#include <cstdint>
#include <string>

#include "options/options_form.h"

namespace morv::testing {

template <class Host = options::OptionsHost>
struct NullOptionsHost : Host {
  // What ProgramPath answers.
  std::string program;
  std::string ProgramPath() override { return program; }
  void SetEnforceIntervalSeconds(int) override {}
  void SetTrayType(int) override {}
  void SetTrayColor(uint32_t) override {}
  void TrayIconOff() override {}
  void SetTrayBorderColor(uint32_t) override {}
  void SetGraphCaptionColor(uint32_t) override {}
  void SetTranslucentAll(int) override {}
  void SetSeeThroughAll(bool) override {}
  void KeepGraphsOnScreen() override {}
  void ApplyHotkeys(bool) override {}
  void UpdateSplitter() override {}
  bool MainWindowMinimized() override { return false; }
  void ApplyColumnWidths(const settings::ColumnWidthSet&) override {}
  void SetLayoutResetPending() override {}
  void ShowTotalMeter() override {}
  bool AlwaysOnTop() override { return false; }
  void ShowHelp() override {}
  void StopProgramTimers() override {}
  void HideProgramWindows() override {}
  void PumpMessages() override {}
  void SaveSettingsNow() override {}
  void KillMutex() override {}
  bool StartProgram(const std::string&, const std::string&) override { return false; }
  void ResumeRunning() override {}
  void CloseMainWindow() override {}
};

}  // namespace morv::testing
