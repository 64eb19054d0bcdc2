// EditorPanel: the affinity and priority editor below the process list:
// one CPU box per CPU of the machine (CpuAffinity; at least the classic
// eight, those beyond the machine's CPUs disabled; where they sit:
// cpu_boxes.h), the priority combo (CmboPriority),
// the invert button (XPbutn1), and ApplyToSelection, which the main
// toolbar's "Apply Changes" button runs on the selected processes.
//
// Changes are decided against each process's current affinity and
// priority, read when applying, so a process already at the editor's
// values gets no change call. While Auto Set is on, processes of favorites
// are left alone (the engine would undo the change).
//
// The controls are reached through EditorView (editor_panel_win32.h), the
// main window through EditorHost. Owned by the main window; UI thread.
#pragma once

#include <string>

#include "favorites/engine.h"
#include "favorites/favorite.h"
#include "mainwindow/editor/cpu_boxes.h"
#include "mainwindow/process_list/process_panel.h"
#include "process/process_access.h"

namespace morv::mainwindow {

inline constexpr int kPriorityEntryCount = 7;

// The editor's own controls: boxes 0..kMaxCpuBoxes-1, of which the first
// `count` are shown.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // Shows boxes 0..count-1, laid out for that many (cpu_boxes.h), and
  // hides the others.
  virtual void ShowCpuBoxes(int count) = 0;
  virtual int CpuBoxValue(int index) = 0;  // 1 checked, 0 not
  virtual void SetCpuBoxValue(int index, int value) = 0;
  virtual bool CpuBoxEnabled(int index) = 0;
  virtual void SetCpuBoxEnabled(int index, bool enabled) = 0;
  // The combo's selected entry (0 "Default" .. 6 "Low").
  virtual int PriorityIndex() = 0;
  // The combo's drop-down is open.
  virtual bool PriorityOpen() = 0;
  // Selects entry index and shows the combo closed.
  virtual void SelectPriority(int index) = 0;
  // The keyboard focus goes back to the process list.
  virtual void FocusProcessList() = 0;
};

// What ApplyToSelection asks of the main window.
class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // The program's message box (OK form), owned by the main window.
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  // Main toolbar button 0 "Apply Changes".
  virtual void SetApplyButtonEnabled(bool enabled) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  virtual void PumpMessages() = 0;
  virtual bool AutoSetOn() = 0;
  // RebuildProcessList (which restarts the engine timer).
  virtual void RebuildProcessList() = 0;
};

class EditorPanel {
 public:
  // Texts of the editor.
  static constexpr const char* kPriorityEntries[kPriorityEntryCount] = {
      "Default", "Real", "High", "Above", "Normal", "Below", "Low"};
  static constexpr char kNoCpuMessage[] = "Please select at least one CPU core for Affinity.";
  static constexpr char kInfoTitle[] = "Morvane - Info";
  static constexpr char kErrorsMessage[] = "Unable to make changes to some files.";
  static constexpr char kAffinityErrorsLabel[] = "Affiniy Errors: ";
  static constexpr char kPriorityErrorsLabel[] = "Priority Errors: ";
  static constexpr char kPriorityTipText[] = "Select Priority to apply";
  static constexpr char kPriorityTipTitle[] = "Priority";
  static constexpr char kCpuTipText[] = "Select CPU Affinity to apply";
  static constexpr char kCpuTipTitle[] = "CPU Affinity";
  static constexpr char kInvertTipText[] = "Invert CPU affinity selection.";
  static constexpr char kInvertTipTitle[] = "Invert Affinity";
  // What screen readers call the boxes ("CPU 3") and the priority combo.
  static constexpr char kCpuBoxName[] = "CPU ";
  static constexpr char kPriorityName[] = "Priority";

  // processes: the process list's selection; favorites: the current
  // profile's records.
  EditorPanel(process::ProcessAccess& pa, EditorView& view, EditorHost& host,
              favorites::EngineTimer& timer, const ProcessSelection& processes,
              const std::vector<favorites::Favorite>& favorites);

  // One box per CPU (at least eight); the boxes of the machine's CPUs
  // enabled, the others disabled; "Default" selected.
  void Prepare();
  int BoxCount() const { return boxes_; }
  // The boxes show the first selected row's affinity; the combo goes back
  // to "Default".
  void SyncEditorFromProcess();
  // Every enabled box flips, whatever the number of CPUs.
  void InvertAffinity();
  // "Apply Changes".
  void ApplyToSelection();

  // The affinity text of the checked enabled boxes: "013", "0-14".
  std::string AffinityText();
  // The name of the combo's entry (index out of range: "Default").
  std::string PriorityName();

 private:
  // The process belongs to a favorite of the current profile.
  bool IsFavorite(process::Pid pid);

  process::ProcessAccess& pa_;
  EditorView& view_;
  EditorHost& host_;
  favorites::EngineTimer& timer_;
  const ProcessSelection& processes_;
  const std::vector<favorites::Favorite>& favorites_;
  int boxes_ = kClassicCpuBoxes;
};

// The balloon text of the box of CPU `cpu` among `boxes`: the classic
// eight say only kCpuTipText (their captions number them); beyond eight
// a line "CPU n" follows, since a badge's small digits are easy to misread.
std::string CpuBoxTipText(int cpu, int boxes);

// The message after an apply with failures.
std::string ApplyErrorsText(int64_t affinity_errors, int64_t priority_errors);

}  // namespace morv::mainwindow
