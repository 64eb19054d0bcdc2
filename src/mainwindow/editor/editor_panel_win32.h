// The affinity and priority editor's controls: the eight CPU boxes
// (CpuAffinity 0..7, gradient check boxes captioned with their digit), the
// priority combo (CmboPriority) and the invert button (XPbutn1), created on
// the window they are given. The object implements EditorView for the
// editor's decisions (editor_panel.h) and owns the controls; where each
// sits is the main window's choice (Move on each control, or PlaceRow for
// the usual row). UI thread only.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "controls/flat_combo_win32.h"
#include "controls/small_controls_win32.h"
#include "controls/xpbutn_win32.h"
#include "mainwindow/editor/editor_panel.h"

namespace morv::mainwindow {

class EditorPanelWindow final : public EditorView {
 public:
  static constexpr char kInvertCaption[] = "Invert";
  // Sizes of the controls (pixels).
  static constexpr int kBoxHeight = 13;
  static constexpr int kComboWidth = 62;
  static constexpr int kInvertWidth = 50;
  static constexpr int kInvertHeight = 21;

  EditorPanelWindow();
  ~EditorPanelWindow() override;

  // Creates the controls on parent; focus_target is the process list.
  bool Create(HWND parent, HWND focus_target);
  // Clicks and mouse-overs go to the editor from now on.
  void Connect(EditorPanel& editor) { editor_ = &editor; }

  controls::GradColorChk& cpu_box(int i) { return *boxes_[static_cast<size_t>(i)]; }
  controls::FlatTinyCombo& priority_combo() { return combo_; }
  controls::XPbutn& invert_button() { return invert_; }
  // The boxes side by side from (x, y), then the combo and the button;
  // returns the x after the button.
  int PlaceRow(int x, int y);
  // Closes the combo's drop-down when it is open (a click elsewhere).
  void ClosePriorityDropDown();

  // EditorView
  int CpuBoxValue(int index) override { return cpu_box(index).Value(); }
  void SetCpuBoxValue(int index, int value) override { cpu_box(index).SetValue(value); }
  bool CpuBoxEnabled(int index) override { return cpu_box(index).Enabled(); }
  void SetCpuBoxEnabled(int index, bool enabled) override;
  int PriorityIndex() override { return combo_.GetIndex(); }
  bool PriorityOpen() override { return combo_.model().IsOpen(); }
  void SelectPriority(int index) override;
  void FocusProcessList() override;

 private:
  std::array<std::unique_ptr<controls::GradColorChk>, kCpuBoxCount> boxes_;
  controls::FlatTinyCombo combo_;
  controls::XPbutn invert_;
  EditorPanel* editor_ = nullptr;
  HWND focus_target_ = nullptr;
};

}  // namespace morv::mainwindow
