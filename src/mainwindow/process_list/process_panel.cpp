#include "mainwindow/process_list/process_panel.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/number_format.h"
#include "common/text.h"
#include "favorites/file_system.h"
#include "favorites/profiles.h"
#include "process/process_snapshot.h"
#include "settings/stored_values.h"

namespace morv::mainwindow {

using process::Pid;

// ---- MetricsRowReader -------------------------------------------------------

void MetricsRowReader::BeginPass(bool rebuild) {
  // Only processes listed by the last two rebuilds are remembered.
  if (!rebuild) return;
  listed_read_ = false;
  paths_.BeginPass();
  settings_.BeginPass(pa_);
}

std::string MetricsRowReader::Path(Pid pid) {
  return paths_.LookupLive(pa_, pid);
}

std::string MetricsRowReader::ListedName(Pid pid) {
  if (!listed_read_) {
    listed_.clear();
    for (process::ListedName& n : names_.ListNames()) listed_[n.pid] = std::move(n.exe);
    listed_read_ = true;
  }
  const auto it = listed_.find(pid);
  return it == listed_.end() ? std::string() : it->second;
}

void MetricsRowReader::Settings(Pid pid, std::string* affinity, std::string* priority) {
  const process::ProcessSettings& s = settings_.Lookup(pa_, pid);
  *affinity = s.affinity;
  *priority = s.priority;
}

double MetricsRowReader::CpuUsage(size_t row, Pid pid) {
  while (samplers_.size() <= row)
    samplers_.push_back(std::make_unique<process::clsProcessCpuUsage>(pa_, sys_));
  process::clsProcessCpuUsage& s = *samplers_[row];
  s.SetPID(pid);
  return s.GetCpuUsage();
}

std::string MetricsRowReader::MemoryKB(Pid pid) {
  return process::GetProcessMemoryKB(pa_, pid);
}

// ---- formatting -------------------------------------------------------------

namespace {

long CpuFigure(double percent) {
  if (!std::isfinite(percent) || percent < 0) percent = 0;
  return std::lround(percent);
}

std::string CpuCellOf(long v) {
  return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

}  // namespace

std::string FormatCpuCell(double percent) {
  return CpuCellOf(CpuFigure(percent));
}

std::string FormatMemoryCell(const std::string& kb) {
  if (kb.empty() || kb.size() > 18 || kb.find_first_not_of("0123456789") != std::string::npos)
    return {};
  return FormatGrouped(static_cast<int64_t>(std::stoll(kb)));
}

std::string RowTipTitle(const std::string& file, const std::string& caption) {
  std::string title = file == ProcessPanel::kExplorerFile ? ProcessPanel::kExplorerTitle : caption;
  const size_t crlf = title.find("\r\n");
  if (crlf != std::string::npos) title.resize(crlf);
  if (title.empty()) title = file;
  if (title.size() > kRowTipTitleMax) {
    title.resize(kRowTipTitleMax);
    title += "...";
  }
  return title;
}

void TypeAheadSelect(controls::ListModel& list, int key, PointerHeld& pointer_held) {
  if (key < 'A' || key > 'Z') return;
  pointer_held.Set(true);
  controls::SelectRowsByLetter(list, key);
  pointer_held.Set(false);
}

void SetColW(controls::list::ListControl& list, const std::string& widths) {
  if (widths.empty()) return;
  // The stored width list's own reader: every field a comma ends, rounded
  // to a whole number; a field that is not a number keeps its column.
  const auto fields = settings::ParseWidthList(widths);
  controls::ListModel& m = list.model();
  const bool was_locked = m.Locked();
  m.SetLocked(true);
  for (size_t c = 0; c < fields.size() && static_cast<int>(c) < m.ColumnCount(); ++c) {
    if (!fields[c]) continue;
    m.SetColumnIndex(static_cast<int>(c));
    list.SetHeaderWidth(*fields[c]);
  }
  m.SetLocked(was_locked);
}

// ---- ProcessPanel -----------------------------------------------------------

ProcessPanel::ProcessPanel(process::ProcessAccess& pa, process::SystemApi& sys,
                           process::WindowApi& windows, RowReader& reader, IconCache& icons,
                           controls::list::ListControl& list, favorites::EngineTimer& timer,
                           ProcessPanelHost& host, PointerHeld& pointer_held)
    : pa_(pa),
      sys_(sys),
      windows_(windows),
      reader_(reader),
      icons_(icons),
      list_(list),
      timer_(timer),
      host_(host),
      pointer_held_(pointer_held) {
  // The stable tick refreshes every row although only a few CPU and memory
  // cells change: the list repaints just the rows that look different.
  list_.SetIncrementalRepaint(true);
  list_.SetCellPainter(&cpu_bar_);
}

ProcessPanel::~ProcessPanel() {
  list_.SetCellPainter(nullptr);
}

void CpuBarPainter::PaintCell(controls::list::ListCanvas& canvas, int column,
                              const std::string& cell, int left, int top, int header_width,
                              int height) {
  if (column != kProcCpu) return;
  // A figure as large as a stored width may be is drawn to the column's
  // far edge, never past what an int holds.
  constexpr int64_t kFarEdge = 1 << 28;
  const int64_t v = controls::list::LeadingInt(cell);
  const int width =
      static_cast<int>(std::min<int64_t>(int64_t{header_width} * v / 100 - 1, kFarEdge));
  if (width > 0) canvas.Gradient(left, top, width, height, kTop, kBottom, 1);
}

std::vector<int> ProcessPanel::RowsOfRecords() const {
  // The list holds the records in their order, shown in its own row order.
  const controls::ListModel& m = list_.model();
  std::vector<int> row_of(rows_.size(), -1);
  for (int r = 0; r < m.ListCount(); ++r) {
    const size_t slot = static_cast<size_t>(m.SlotOf(r));
    if (slot < row_of.size()) row_of[slot] = r;
  }
  return row_of;
}

const ProcRow* ProcessPanel::RecordAt(int row) const {
  const controls::ListModel& m = list_.model();
  if (row < 0 || row >= m.ListCount()) return nullptr;
  const size_t slot = static_cast<size_t>(m.SlotOf(row));
  return slot < rows_.size() ? &rows_[slot] : nullptr;
}

std::vector<Pid> ProcessPanel::SelectedIds() const {
  std::vector<Pid> ids;
  const controls::ListModel& m = list_.model();
  for (int i = 0; i < m.ListCount(); ++i)
    if (m.Selected(i))
      if (const ProcRow* r = RecordAt(i)) ids.push_back(r->pid);
  return ids;
}

std::vector<ProcessRow> ProcessPanel::SelectedProcesses() const {
  std::vector<ProcessRow> out;
  const controls::ListModel& m = list_.model();
  for (int i = 0; i < m.ListCount(); ++i) {
    if (!m.Selected(i)) continue;
    // A first row whose path is not read yet is nothing a command can use.
    const ProcRow* r = RecordAt(i);
    if (r != nullptr && !r->path.empty()) out.push_back({r->file, r->affinity, r->pid, r->path});
  }
  return out;
}

std::string ProcessPanel::RowText(size_t k) {
  ProcRow& r = rows_[k];
  r.cpu_percent = CpuFigure(reader_.CpuUsage(k, r.pid));
  r.memory_kb = reader_.MemoryKB(r.pid);
  std::string text = r.file + '\t' + r.affinity + '\t' + r.priority + '\t' + std::to_string(r.pid);
  text += '\t';
  text += CpuCellOf(r.cpu_percent);
  text += '\t';
  text += FormatMemoryCell(r.memory_kb);
  text += '\t';
  text += std::to_string(r.icon);
  return text;
}

bool ProcessPanel::Reselect(const std::vector<Pid>& ids, int limit) {
  if (ids.empty()) return false;
  const std::unordered_set<Pid> wanted(ids.begin(), ids.end());
  controls::ListModel& m = list_.model();
  bool any = false;
  const int n = std::min(limit, m.ListCount());
  for (int i = 0; i < n; ++i) {
    const ProcRow* r = RecordAt(i);
    if (r != nullptr && wanted.count(r->pid) != 0) {
      m.SelectItem(i, true);
      any = true;
    }
  }
  return any;
}

void ProcessPanel::RebuildProcessList() {
  const bool hide_filtered = host_.FileFilterOn();
  const ListPosition at = BeginListPass(true);
  controls::ListModel& m = list_.model();
  if (m.ListCount() > 0) selected_pids_ = SelectedIds();

  m.Clear();
  rows_.clear();
  pending_icons_.clear();
  next_pending_icon_ = 0;
  next_pending_path_ = 0;
  reader_.BeginPass(true);
  const process::ProcessIdTable& table = pa_.Table();
  for (int pos = process::ProcessIdTable::kFirstExamined; pos <= table.Count(); ++pos) {
    const Pid id = table.At(pos);
    if (id == 0) continue;
    // Names only: the path and settings come with LoadPending.
    const std::string path = defer_paths_ ? std::string() : reader_.Path(id);
    const std::string file = defer_paths_ ? reader_.ListedName(id) : favorites::FileNameOf(path);
    if (file.empty()) continue;
    IconHandle icon = 0;
    if (host_.IsFiltered(file)) {
      if (hide_filtered) continue;
      icon = host_.FilterIcon();
    } else if (defer_paths_) {
      icon = 0;  // the rebuild after the paths reads or defers it
    } else if (defer_icons_ && !icons_.FindFileIcon(path, &icon)) {
      // Read after the window is shown (LoadPending).
      icon = 0;
      pending_icons_.push_back(rows_.size());
    } else {
      icon = icons_.GetFileIcon(path);
    }
    std::string affinity, priority;
    if (!defer_paths_) reader_.Settings(id, &affinity, &priority);
    ProcRow r;
    r.file = favorites::FormatFileName(file);
    r.affinity = std::move(affinity);
    r.priority = std::move(priority);
    r.pid = id;
    r.path = path;
    r.icon = icon;
    rows_.push_back(std::move(r));
  }
  // The affinity column sorts by the CPUs its texts name ("2" before
  // "0-14"), which the list's own text order cannot do: the rows are
  // listed in that order and the column flagged as sorted.
  const bool by_cpus = sort_column == kProcAffinity && rows_.size() >= 2;
  if (by_cpus) SortRowsByCpus(rows_, sort_ascending);
  for (size_t k = 0; k < rows_.size(); ++k) m.AddItem(RowText(k));

  const bool kept = Reselect(selected_pids_, m.ListCount());
  if (by_cpus) {
    m.SortCol(-1, true);  // clears every column's sort flag
    m.Column(kProcAffinity).sort_column = true;
    m.Column(kProcAffinity).ascending = sort_ascending;
  } else if (m.ListCount() >= 2) {
    m.SortCol(sort_column, sort_ascending);
  }
  list_.ForgetPainted();  // a rebuild repaints the whole list
  // Every row holds an icon of the table as it is now: what a clear of the
  // table retired is shown nowhere any more.
  icons_.table().DestroyRetired();
  icons_generation_ = icons_.table().generation();
  EndListPass(kept, at, true);
  host_.DrawStatusStrip();
}

bool ProcessPanel::LoadPending(int max_items) {
  if (defer_paths_) {
    // What the rebuild below reads comes from the readers' caches then.
    int read = 0;
    while (next_pending_path_ < rows_.size() && read < max_items) {
      ProcRow& row = rows_[next_pending_path_++];
      row.path = reader_.Path(row.pid);
      if (!row.path.empty()) reader_.Settings(row.pid, &row.affinity, &row.priority);
      ++read;
    }
    if (next_pending_path_ < rows_.size()) return true;
    defer_paths_ = false;
    RebuildProcessList();
    return defer_icons_;
  }
  return LoadPendingIcons(max_items);
}

bool ProcessPanel::LoadPendingIcons(int max_icons) {
  controls::ListModel& m = list_.model();
  const std::vector<int> row_of = RowsOfRecords();
  int read = 0;
  while (next_pending_icon_ < pending_icons_.size() && read < max_icons) {
    const size_t k = pending_icons_[next_pending_icon_++];
    if (k >= rows_.size()) continue;
    ProcRow& row = rows_[k];
    row.icon = icons_.GetFileIcon(row.path);
    if (row_of[k] >= 0) m.SetListQuiet(row_of[k], kProcIcon, std::to_string(row.icon));
    ++read;
  }
  if (read > 0) m.ReDraw();
  const bool more = next_pending_icon_ < pending_icons_.size();
  if (!more) {
    // From now on every rebuild reads its icons at once.
    defer_icons_ = false;
    pending_icons_.clear();
    next_pending_icon_ = 0;
  }
  return more;
}

void ProcessPanel::ReleaseRows() {
  rows_.clear();
  selected_pids_.clear();
  list_.model().SetLocked(true);
  list_.model().Clear();
}

void ProcessPanel::UpdateProcessRows() {
  // The icon table was cleared (a profile load): the rows' icons are
  // retired, so the rows are read again with new ones.
  if (icons_.table().generation() != icons_generation_) {
    RebuildProcessList();
    return;
  }
  controls::ListModel& m = list_.model();
  if (static_cast<size_t>(m.ListCount()) != rows_.size()) {
    RebuildProcessList();
    return;
  }
  const std::vector<int> row_of = RowsOfRecords();
  // Inside the engine's tick: timer 0 is the engine's, and it runs on.
  const ListPosition at = BeginListPass(false);
  reader_.BeginPass(false);
  // Every record's figures are read; only a cell whose figure changed is
  // formatted and set.
  bool changed = false;
  for (size_t k = 0; k < rows_.size(); ++k) {
    ProcRow& row = rows_[k];
    const long cpu = CpuFigure(reader_.CpuUsage(k, row.pid));
    std::string kb = reader_.MemoryKB(row.pid);
    const int r = row_of[k];
    if (cpu != row.cpu_percent) {
      row.cpu_percent = cpu;
      if (r >= 0) m.SetList(r, kProcCpu, CpuCellOf(cpu));
      changed = true;
    }
    if (kb != row.memory_kb) {
      row.memory_kb = std::move(kb);
      if (r >= 0) m.SetList(r, kProcMemory, FormatMemoryCell(row.memory_kb));
      changed = true;
    }
  }
  if (changed && m.ListCount() >= 2 && (sort_column == kProcCpu || sort_column == kProcMemory))
    m.SortCol(sort_column, sort_ascending);
  EndListPass(m.SelectedCount() > 0, at, false);
}

ProcessPanel::ListPosition ProcessPanel::BeginListPass(bool pause_engine) {
  if (pause_engine) timer_.StopTimer0();
  controls::ListModel& m = list_.model();
  m.SetLocked(true);
  return ListPosition{m.TopIndex(), list_.GetVertBarPos()};
}

void ProcessPanel::EndListPass(bool kept_selection, const ListPosition& at, bool pause_engine) {
  controls::ListModel& m = list_.model();
  if (!kept_selection && m.ListCount() > 0) {
    m.SelectItem(0, true);
    host_.ShowSelectionInEditor();
  }
  // Setting the top row schedules a repaint of the rows 10 ms later; the
  // unlock below repaints what changed at once, so a pass that kept the
  // top row (every stable tick) leaves it as it is.
  if (m.TopIndex() != at.top) m.SetTopIndex(at.top);
  list_.SetVertBarPos(at.thumb);
  m.SetLocked(false);
  if (pause_engine) timer_.StartTimer0(favorites::kEngineIntervalMs);
}

void ProcessPanel::HeaderClicked(int column, bool ascending) {
  sort_column = column;
  sort_ascending = ascending;
  // The list sorted the texts; the CPUs' order comes with a rebuild.
  if (column == kProcAffinity && list_.model().ListCount() >= 2) RebuildProcessList();
}

void SortRowsByCpus(std::vector<ProcRow>& rows, bool ascending) {
  std::stable_sort(rows.begin(), rows.end(), [ascending](const ProcRow& a, const ProcRow& b) {
    const process::CpuSet x = process::AffinityTextToCpus(a.affinity);
    const process::CpuSet y = process::AffinityTextToCpus(b.affinity);
    return ascending ? x < y : x > y;
  });
}

void ProcessPanel::MouseTip(int row) {
  if (!show_file_tips) return;
  if (row < 0) {
    if (last_tip_row > -1) host_.HideTip();
    last_tip_row = -1;
    return;
  }
  if (row == last_tip_row) return;
  host_.HideTip();
  last_tip_row = row;
  const ProcRow* record = RecordAt(row);
  if (record == nullptr) return;
  const Pid id = record->pid;
  const std::string& file = record->file;
  const std::string caption =
      file == kExplorerFile ? std::string() : process::GetWindowCaption(windows_, id);
  const std::string title = RowTipTitle(file, caption);
  const std::string text =
      record->path + "\r\n" + kUpTimeLabel +
      process::FormatUpTime(process::GetProcessStartTime(pa_, sys_, id), host_.Now());
  host_.ShowRowTip(text, title);
}

}  // namespace morv::mainwindow
