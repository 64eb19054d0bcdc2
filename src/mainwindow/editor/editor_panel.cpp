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

EditorPanel::EditorPanel(process::ProcessAccess& pa, EditorView& view, EditorHost& host,
                         favorites::EngineTimer& timer, const ProcessSelection& processes,
                         const controls::ListModel& favorites)
    : pa_(pa),
      view_(view),
      host_(host),
      timer_(timer),
      processes_(processes),
      favorites_(favorites) {}

void EditorPanel::Prepare() {
  for (int i = 0; i < kCpuBoxCount; ++i) view_.SetCpuBoxEnabled(i, i <= pa_.MaxCpuIndex());
  view_.SelectPriority(0);
}

void EditorPanel::SyncEditorFromProcess() {
  const std::vector<ProcessRow> selected = processes_.SelectedProcesses();
  const std::string affinity = selected.empty() ? std::string() : selected.front().affinity;
  for (int i = 0; i <= pa_.MaxCpuIndex() && i < kCpuBoxCount; ++i)
    view_.SetCpuBoxValue(i, affinity.find(static_cast<char>('0' + i)) != std::string::npos ? 1 : 0);
  if (view_.PriorityOpen() || view_.PriorityIndex() != 0) view_.SelectPriority(0);
}

void EditorPanel::InvertAffinity() {
  for (int i = 0; i < kCpuBoxCount; ++i)
    if (view_.CpuBoxEnabled(i)) view_.SetCpuBoxValue(i, view_.CpuBoxValue(i) == 1 ? 0 : 1);
  view_.FocusProcessList();
}

std::string EditorPanel::AffinityText() {
  std::string text;
  for (int i = 0; i <= pa_.MaxCpuIndex() && i < kCpuBoxCount; ++i)
    if (view_.CpuBoxEnabled(i) && view_.CpuBoxValue(i) == 1)
      text.push_back(static_cast<char>('0' + i));
  return text;
}

std::string EditorPanel::PriorityName() {
  const int i = view_.PriorityIndex();
  return (i >= 0 && i < kPriorityEntryCount) ? kPriorityEntries[i] : kPriorityEntries[0];
}

bool EditorPanel::IsFavorite(Pid pid) {
  const std::string path = pa_.GetProcessPath(pid);
  if (path.empty()) return false;
  // The engine's matching rule: the stored path trimmed, case ignored.
  for (int f = 0; f < favorites_.ListCount(); ++f)
    if (EqualsNoCase(TrimSpaces(favorites_.List(f, favorites::kFavPath)), path)) return true;
  return false;
}

void EditorPanel::ApplyToSelection() {
  const std::string affinity = AffinityText();
  if (affinity.empty()) {
    host_.ShowMessage(kNoCpuMessage, kInfoTitle);
    return;
  }
  host_.SetApplyButtonEnabled(false);
  timer_.StopTimer0();
  host_.SetBusyCursor(true);
  pa_.errors().Reset();
  host_.PumpMessages();

  const std::string priority = PriorityName();
  const bool keep_favorites = host_.AutoSetOn();
  // The selected ids first: the list may change while messages run.
  std::vector<Pid> ids;
  for (const ProcessRow& p : processes_.SelectedProcesses())
    if (p.pid != 0) ids.push_back(p.pid);
  for (const Pid id : ids) {
    if (keep_favorites && IsFavorite(id)) continue;
    // Decided against the values the process has now, not those shown.
    if (pa_.AffinityToString(pa_.GetAffinity(id)) != affinity) pa_.SetAffinity(id, affinity);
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
