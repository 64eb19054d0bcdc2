/*
 * Carries affinity and priority between the process selection and the editor's controls. Prepare
 * comes first, because it sets the box count that the loops over the boxes use.
 * SyncEditorFromProcess fills the boxes from the selection; AffinityText and PriorityName read the
 * controls back, and ApplyToSelection gives the result to the selected processes. Reading, filling
 * and inverting skip disabled boxes, so a CPU the machine lacks does not get into the mask.
 */
#include "mainwindow/editor/editor_panel.h"

#include "common/text.h"
#include "favorites/profiles.h"
#include "mainwindow/process_list/process_panel.h"

namespace morv::mainwindow {

using process::Pid;

std::string ApplyErrorsText(int64_t affinity_errors, int64_t priority_errors) {
  return std::string(EditorPanel::kErrorsMessage) + "\r\n" + EditorPanel::kAffinityErrorsLabel +
         std::to_string(affinity_errors) + "\r\n" + EditorPanel::kPriorityErrorsLabel +
         std::to_string(priority_errors);
}

// CPU 3 of 8 gives the plain text alone; CPU 12 of 16 adds the line "CPU 12".
std::string CpuBoxTipText(int cpu, int boxes) {
  std::string text = EditorPanel::kCpuTipText;
  if (boxes > kClassicCpuBoxes) text += "\r\n" + (EditorPanel::kCpuBoxName + std::to_string(cpu));
  return text;
}

EditorPanel::EditorPanel(process::ProcessAccess& pa, EditorView& view, EditorHost& host,
                         favorites::EngineTimer& timer, const ProcessSelection& processes,
                         const std::vector<favorites::Favorite>& favorites)
    : pa_(pa),
      view_(view),
      host_(host),
      timer_(timer),
      processes_(processes),
      favorites_(favorites) {}

void EditorPanel::Prepare() {
  boxes_ = CpuBoxesShown(pa_.MaxCpuIndex());
  // The view may create boxes in this call, so enabling them has to come after it. With a highest
  // CPU index of 3, eight boxes are shown and 4 to 7 end up disabled.
  view_.ShowCpuBoxes(boxes_);
  // A CPU the machine lacks below its highest one gets no enabled box.
  for (int i = 0; i < boxes_; ++i) view_.SetCpuBoxEnabled(i, (pa_.MachineCpus() >> i & 1) != 0);
  view_.SelectPriority(0);
}

void EditorPanel::SyncEditorFromProcess() {
  const std::vector<ProcessRow> selected = processes_.SelectedProcesses();
  // No selection gives the empty set, which unchecks every enabled box.
  const process::CpuSet cpus =
      selected.empty() ? 0 : process::AffinityTextToCpus(selected.front().affinity);
  for (int i = 0; i < boxes_; ++i)
    if (view_.CpuBoxEnabled(i)) view_.SetCpuBoxValue(i, (cpus >> i & 1) != 0 ? 1 : 0);
  if (view_.PriorityOpen() || view_.PriorityIndex() != 0) view_.SelectPriority(0);
}

void EditorPanel::InvertAffinity() {
  for (int i = 0; i < boxes_; ++i)
    if (view_.CpuBoxEnabled(i)) view_.SetCpuBoxValue(i, view_.CpuBoxValue(i) == 1 ? 0 : 1);
  view_.FocusProcessList();
}

std::string EditorPanel::AffinityText() {
  // Boxes 0, 1 and 3 give bits 1 + 2 + 8 = 11, written as "013". The 1 is widened to CpuSet before
  // the shift so that high CPU numbers keep their bit.
  process::CpuSet cpus = 0;
  for (int i = 0; i < boxes_; ++i)
    if (view_.CpuBoxEnabled(i) && view_.CpuBoxValue(i) == 1) cpus |= process::CpuSet{1} << i;
  return process::CpusToAffinityText(cpus);
}

std::string EditorPanel::PriorityName() {
  const int i = view_.PriorityIndex();
  return (i >= 0 && i < kPriorityEntryCount) ? kPriorityEntries[i] : kPriorityEntries[0];
}

bool EditorPanel::IsFavorite(Pid pid) {
  const std::string path = pa_.GetProcessPath(pid);
  // An unknown path must not match a favorite whose stored path is blank.
  if (path.empty()) return false;
  // The engine's matching rule: the stored path trimmed, case ignored.
  for (const favorites::Favorite& f : favorites_)
    if (EqualsNoCase(TrimSpaces(f.path), path)) return true;
  return false;
}

void EditorPanel::ApplyToSelection() {
  const std::string affinity = AffinityText();
  // Checked before the button, timer and cursor are touched, so this return has nothing to
  // restore.
  if (affinity.empty()) {
    host_.ShowMessage(kNoCpuMessage, kInfoTitle);
    return;
  }
  host_.SetApplyButtonEnabled(false);
  // The engine stays stopped during the changes; RebuildProcessList starts its timer again.
  timer_.StopTimer0();
  host_.SetBusyCursor(true);
  // The message below then counts the failures of this run only.
  pa_.errors().Reset();
  host_.PumpMessages();

  const std::string priority = PriorityName();
  const process::AffinityMask wanted = pa_.ResolveAffinity(affinity).apply;
  // Read once, so one rule holds for the whole pass.
  const bool keep_favorites = host_.AutoSetOn();
  // The selected ids first: the list may change while messages run.
  std::vector<Pid> ids;
  // Pid 0 is the system idle process, which cannot be changed.
  for (const ProcessRow& p : processes_.SelectedProcesses())
    if (p.pid != 0) ids.push_back(p.pid);
  for (const Pid id : ids) {
    if (keep_favorites && IsFavorite(id)) continue;
    // Decided against the values the process has now, not those shown.
    // Masks are compared, so a process already on these CPUs is not touched.
    if (!pa_.AffinityIs(pa_.GetAffinity(id), wanted)) pa_.SetAffinity(id, wanted);
    // "Default" leaves the priority as it is, and the process is then not even asked for it.
    if (priority != kPriorityEntries[0] && process::PriorityToName(pa_.GetPriority(id)) != priority)
      pa_.SetPriority(id, process::NameToPriority(priority));
  }

  host_.SetBusyCursor(false);
  const process::ErrorCounters& e = pa_.errors();
  if (e.affinity > 0 || e.priority >= 1)
    host_.ShowMessage(ApplyErrorsText(e.affinity, e.priority), kInfoTitle);
  host_.RebuildProcessList();
  host_.SetApplyButtonEnabled(true);
  view_.FocusProcessList();
}

}  // namespace morv::mainwindow
