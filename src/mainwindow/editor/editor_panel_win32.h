// The affinity and priority editor's controls: the CPU boxes (CpuAffinity
// 0..31, gradient check boxes captioned with their number; the editor shows
// one per CPU, at least eight), the priority combo (CmboPriority) and the
// invert button (XPbutn1), created on the window they are given. The object
// implements EditorView for the editor's decisions (editor_panel.h) and
// owns the controls; where the row sits is the main window's choice
// (PlaceRow), where the boxes sit within it that of cpu_boxes.h: the
// classic row up to eight CPUs, two rows in the same room beyond. UI
// thread only.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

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
  // The boxes' room (that of the classic eight) from (x, y), then the
  // combo and the button; returns the x after the button. The boxes are
  // laid out there for the number ShowCpuBoxes gives (eight until then).
  int PlaceRow(int x, int y);
  // The boxes shown (ShowCpuBoxes) and where they sit.
  int ShownCpuBoxes() const { return shown_; }
  const CpuBoxLayout& box_layout() const { return layout_; }
  // Closes the combo's drop-down when it is open (a click elsewhere).
  void ClosePriorityDropDown();

  // EditorView
  void ShowCpuBoxes(int count) override;
  int CpuBoxValue(int index) override { return cpu_box(index).Value(); }
  void SetCpuBoxValue(int index, int value) override { cpu_box(index).SetValue(value); }
  bool CpuBoxEnabled(int index) override { return cpu_box(index).Enabled(); }
  void SetCpuBoxEnabled(int index, bool enabled) override;
  int PriorityIndex() override { return combo_.GetIndex(); }
  bool PriorityOpen() override { return combo_.model().IsOpen(); }
  void SelectPriority(int index) override;
  void FocusProcessList() override;

 private:
  void LayoutBoxes();
  // Creates the boxes up to count (each box once).
  bool CreateBoxes(int count);

  std::array<std::unique_ptr<controls::GradColorChk>, kMaxCpuBoxes> boxes_;
  std::vector<int> caption_widths_;  // each box's number, in pixels
  CpuBoxLayout layout_;
  int shown_ = kClassicCpuBoxes;
  HWND parent_ = nullptr;
  int created_ = 0;  // boxes 0..created_-1 are windows
  int left_ = 0, top_ = 0, budget_ = 0;
  controls::FlatTinyCombo combo_;
  controls::XPbutn invert_;
  EditorPanel* editor_ = nullptr;
  HWND focus_target_ = nullptr;
};

}  // namespace morv::mainwindow
