// FrmOptions: the options window, the Win32 view of OptionsForm. A fixed
// tool window titled "Morvane Options" with three page panels (Panel,
// painted by PaintPanel) stacked in one place, three XPbutn tab buttons
// above them, and the program's own controls on the pages; "View Help" and
// "Close" below. Every control raises its event to OptionsForm, which
// decides; the window only shows. Balloons come from each control's
// mouse-over (not forced, so "ShowTips" rules them); a press on the
// window's or a page's background closes any open drop-down list, a move
// over them removes the balloon.
//
// The program keeps at most one FrmOptions: create it, CenterWindowOn it
// and Show it; it destroys its window when closed (on_closed then runs) and
// the owner releases the object afterwards. UI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "controls/flat_combo_win32.h"
#include "controls/panel_win32.h"
#include "controls/small_controls_win32.h"
#include "controls/xpbutn_win32.h"
#include "options/options_form.h"

namespace morv::options {

inline constexpr const char* kOptionsClass = "MorvOptionsWnd";

struct OptionsDeps {
  settings::SettingsStore& store;
  settings::SettingsMirror& mirror;
  settings::StartWithWindows& run;
  favorites::FileSystem& fs;
  std::string app_dir;
  OptionsHost& host;
  int& last_options_page;  // LastOptionsPage, kept by the program
};

class FrmOptions final : public OptionsView {
 public:
  explicit FrmOptions(const OptionsDeps& deps);
  ~FrmOptions() override;
  FrmOptions(const FrmOptions&) = delete;
  FrmOptions& operator=(const FrmOptions&) = delete;

  // Creates the window (hidden), owned by `owner`, and runs the load
  // sequence; false when the window could not be made.
  bool Create(HWND owner);
  void Show();
  HWND hwnd() const { return hwnd_; }
  bool IsOpen() const { return hwnd_ != nullptr; }
  OptionsForm& form() { return form_; }

  // Called from WM_DESTROY, after the form has written what it writes.
  std::function<void()> on_closed;

  // The controls, for tests and screenshots.
  controls::GradColorChk* CheckBox(Control c);
  controls::FlatTinyCombo* Combo(Control c);
  controls::XPbutn* Button(Control c);
  controls::XPbutn* Tab(int k) { return tabs_[k].get(); }
  controls::HorizSlider* Slider() { return slider_.get(); }
  controls::Panel* Page(int k) { return pages_[k].get(); }
  const std::string& TransLabel() const;

  // OptionsView
  void SetCheck(Control c, int value) override;
  void FillCombo(Control c, const std::vector<std::string>& items, int selected) override;
  void SetEnabled(Control c, bool on) override;
  void SetLabelEnabled(int label, bool on) override;
  void SetSlider(int value) override;
  void SetTransLabel(const std::string& text) override;
  void ShowTab(int tab, const TabLook& look) override;
  void SetTopMost(bool on) override;
  void ShowMessage(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  void HideWindow() override;
  void ShowWindowAgain() override;
  void CloseWindow() override;

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void CreateControls();
  void Tip(Control c, HWND target);
  void CloseCombos();
  void PaintBackground();

  OptionsForm form_;
  HWND hwnd_ = nullptr;
  controls::ImageBuffer background_;
  win32::UniqueGdiObject font_;
  std::unique_ptr<controls::Panel> pages_[3];
  std::unique_ptr<controls::XPbutn> tabs_[3];
  std::map<Control, std::unique_ptr<controls::GradColorChk>> checks_;
  std::map<Control, std::unique_ptr<controls::FlatTinyCombo>> combos_;
  std::map<Control, std::unique_ptr<controls::XPbutn>> buttons_;
  std::unique_ptr<controls::HorizSlider> slider_;
  // Label1(0..8) and LblTrans: the page and the panel's label number.
  struct LabelRef {
    int page = 0;
    int id = -1;
  };
  LabelRef labels_[9];
  LabelRef trans_label_;
};

}  // namespace morv::options
