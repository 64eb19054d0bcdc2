// ProcessPanel: every decision of the process list (UcList11) of the main
// window: which processes are listed and what each row shows, the full
// rebuild after the process set changed and the refresh of the CPU and
// memory columns while it is stable, which rows stay selected, the letter
// keys, the row tooltip, and the widths stored for a list's columns.
//
// Rows (the table of the last rebuild) and the CPU samplers grow with the
// number of processes; a refresh walks exactly the rows of the last
// rebuild. Per-row readings come through RowReader, so the source of the
// figures (one handle per read today, the per-tick snapshot later) changes
// in one place. The window side (process_panel_win32.h) owns the list
// control and forwards its events here.
//
// Owned by the main window; it borrows the list control, the readers and
// the host, which outlive it. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/pointer_held.h"
#include "controls/list/list_control.h"
#include "favorites/engine.h"
#include "mainwindow/process_list/icon_cache.h"
#include "process/metrics.h"
#include "process/path_cache.h"
#include "process/process_access.h"
#include "process/settings_cache.h"

namespace morv::mainwindow {

// Process list columns.
enum ProcColumn {
  kProcFile = 0,
  kProcAffinity = 1,
  kProcPriority = 2,
  kProcPid = 3,
  kProcCpu = 4,
  kProcMemory = 5,
  kProcIcon = 6
};

// The figures of the listed processes. A rebuild asks Path and Settings of
// each candidate and CpuUsage/MemoryKB of each listed row; a refresh asks
// only CpuUsage/MemoryKB, row by row in the order of the last rebuild.
class RowReader {
 public:
  virtual ~RowReader() = default;
  // Before the rows of one rebuild (true) or refresh (false) are read.
  virtual void BeginPass(bool rebuild) = 0;
  // Full long image path; "" when it cannot be read (not listed).
  virtual std::string Path(process::Pid pid) = 0;
  // AffinityString and short priority name; "" when unreadable. A reader
  // may give what it read in an earlier rebuild for the same process, as
  // long as the program has not changed it since.
  virtual void Settings(process::Pid pid, std::string* affinity, std::string* priority) = 0;
  // The next rebuild reads every process's settings from the system again
  // (what other programs changed shows then).
  virtual void ReadAllAgain() = 0;
  // CPU percent of row `row`'s process since that row was last read; a row
  // whose process changed starts measuring afresh (0).
  virtual double CpuUsage(size_t row, process::Pid pid) = 0;
  // Working set in KB as decimal text; "" when unreadable.
  virtual std::string MemoryKB(process::Pid pid) = 0;
};

// RowReader over the process layer's readers. With the per-tick snapshot
// attached to the ProcessAccess, CPU and memory come from it (no open), and
// a process's path, affinity and priority are read once in its life (same
// id and creation time as the snapshot lists), its settings again after
// the program changed them or ReadAllAgain; a rebuild opens only the new
// processes. Without a snapshot each reading opens the process once.
// One clsProcessCpuUsage per row, created on first use.
class MetricsRowReader final : public RowReader {
 public:
  MetricsRowReader(process::ProcessAccess& pa, process::SystemApi& sys) : pa_(pa), sys_(sys) {}
  void BeginPass(bool rebuild) override;
  std::string Path(process::Pid pid) override;
  void Settings(process::Pid pid, std::string* affinity, std::string* priority) override;
  void ReadAllAgain() override { settings_.Clear(); }
  double CpuUsage(size_t row, process::Pid pid) override;
  std::string MemoryKB(process::Pid pid) override;
  size_t SamplerCount() const { return samplers_.size(); }
  // The close: every sampler goes.
  void Release() { samplers_.clear(); }

 private:
  process::ProcessAccess& pa_;
  process::SystemApi& sys_;
  process::ProcessPathCache paths_;
  process::ProcessSettingsCache settings_;
  std::vector<std::unique_ptr<process::clsProcessCpuUsage>> samplers_;
};

// The process list's CPU bar: beneath the CPU column's figure, a gradient
// from 0xC0C0FF to 0x8080FF as wide as the column's share of the figure,
// less one pixel.
class CpuBarPainter final : public controls::list::CellPainter {
 public:
  static constexpr controls::Color kTop = 0xC0C0FF;
  static constexpr controls::Color kBottom = 0x8080FF;
  void PaintCell(controls::list::ListCanvas& canvas, int column, const std::string& cell, int left,
                 int top, int header_width, int height) override;
};

// One row of the last rebuild (a ProcRows record), with typed fields; the
// list's cells are made from them and never read back.
struct ProcRow {
  std::string file;  // the file name as listed (FormatFileName)
  std::string affinity;
  std::string priority;  // the short name
  process::Pid pid = 0;
  std::string path;  // the long image path
  IconHandle icon = 0;
  // The figures its CPU and memory cells show: whole percent (-1 before
  // the first reading) and the working set's KB as read.
  long cpu_percent = -1;
  std::string memory_kb;
};

// Orders rows by the CPUs their affinity texts name, as masks (CPU 0 alone
// first, all CPUs of a large machine last; unreadable "" before all),
// keeping the order of rows that name the same CPUs.
void SortRowsByCpus(std::vector<ProcRow>& rows, bool ascending);

// A selected process as the commands, the editor and the favorites'
// selection read it.
struct ProcessRow {
  std::string name;  // the file name as listed
  std::string affinity;
  process::Pid pid = 0;
  std::string path;  // the long image path
};

// The process list's selected records, in row order.
class ProcessSelection {
 public:
  virtual ~ProcessSelection() = default;
  virtual std::vector<ProcessRow> SelectedProcesses() const = 0;
};

// What the panel asks of the main window.
class ProcessPanelHost {
 public:
  virtual ~ProcessPanelHost() = default;
  // "File Filter" is on (the program's state).
  virtual bool FileFilterOn() = 0;
  // The file filter holds this whole file name.
  virtual bool IsFiltered(const std::string& file_name) = 0;
  // The filter icon, shown for filtered files while the filter is off.
  virtual IconHandle FilterIcon() = 0;
  // The editor shows the first selected row (SyncEditorFromProcess).
  virtual void ShowSelectionInEditor() = 0;
  virtual void DrawStatusStrip() = 0;
  // The row tooltip: the balloon anchored at the list, forced.
  virtual void ShowRowTip(const std::string& text, const std::string& title) = 0;
  virtual void HideTip() = 0;
  // Local time now.
  virtual process::OleDate Now() = 0;
};

// "00": whole percent, at least two digits.
std::string FormatCpuCell(double percent);
// Decimal KB grouped by thousands ("#,###", the user's separator); "" for
// "" and 0, and for text that is not a whole number.
std::string FormatMemoryCell(const std::string& kb);

// The row tooltip's title for a file shown as `file` whose main window is
// titled `caption`: "Windows Explorer" for "Explorer.exe"; the caption cut
// before any CR LF; the file when that leaves nothing; more than 64
// characters cut to 64 with "..." appended.
std::string RowTipTitle(const std::string& file, const std::string& caption);
inline constexpr size_t kRowTipTitleMax = 64;

// The letter selection (controls::SelectRowsByLetter) of the main window's
// lists, with PointerHeld set meanwhile so that no tick rebuilds the list
// under it.
void TypeAheadSelect(controls::ListModel& list, int key, PointerHeld& pointer_held);

// Id of a row of the process list (its kProcPid cell); 0 when the cell
// holds none.

// Applies a stored width list ("134,82,60,40,60,70,") to the list's columns
// from column 0; the field after the last comma is not a width. "" changes
// nothing.
void SetColW(controls::list::ListControl& list, const std::string& widths);

class ProcessPanel final : public ProcessSelection {
 public:
  // Texts of the panel.
  static constexpr char kExplorerFile[] = "Explorer.exe";
  static constexpr char kExplorerTitle[] = "Windows Explorer";
  static constexpr char kUpTimeLabel[] = "UpTime: ";

  ProcessPanel(process::ProcessAccess& pa, process::SystemApi& sys, process::WindowApi& windows,
               RowReader& reader, IconCache& icons, controls::list::ListControl& list,
               favorites::EngineTimer& timer, ProcessPanelHost& host, PointerHeld& pointer_held);
  ~ProcessPanel();
  ProcessPanel(const ProcessPanel&) = delete;
  ProcessPanel& operator=(const ProcessPanel&) = delete;

  // Lists every process of the last enumeration: what is known of the
  // processes listed before is kept, the new ones are read.
  void RebuildProcessList();
  // "File List Refresh": the next rebuild reads every process again.
  void ReadAllAgain() { reader_.ReadAllAgain(); }
  // Refreshes CPU and memory of the rows of the last rebuild.
  void UpdateProcessRows();
  // The close: the rows and the list's cells go, before the icons they
  // show are destroyed.
  void ReleaseRows();
  // The start's first rows come without the icons that are not read yet
  // (reading one takes milliseconds): DeferIcons before the first rebuild,
  // then LoadPendingIcons after the window is shown, up to max_icons at a
  // time, true while some remain; once none remain rebuilds read their
  // icons at once again.
  void DeferIcons() { defer_icons_ = true; }
  bool LoadPendingIcons(int max_icons);

  // --- the list's events (the window forwards them)
  // A header click took the sort over.
  void HeaderClicked(int column, bool ascending);
  void KeyClicked(int key) { TypeAheadSelect(list_.model(), key, pointer_held_); }
  // The pointer rests on `row` (-1: left the rows).
  void MouseTip(int row);

  // --- for the commands and the other panels
  const std::vector<ProcRow>& Rows() const { return rows_; }
  int ListedCount() const { return list_.model().ListCount(); }
  // Ids of the selected rows, in row order.
  std::vector<process::Pid> SelectedIds() const;
  std::vector<ProcessRow> SelectedProcesses() const override;
  controls::list::ListControl& list() { return list_; }

  // "Show File Info In ToolTip" (ShowFileTips); off at start.
  bool show_file_tips = false;
  int last_tip_row = -1;
  int sort_column = 0;  // ProcSortColumn
  bool sort_ascending = true;

 private:
  struct ListPosition {
    int top = 0;    // TopIndex
    int thumb = 0;  // the vertical thumb
  };
  // Freezes the list and remembers where it is scrolled; a rebuild also
  // stops timer 0 (pause_engine), a refresh runs inside the engine's tick.
  ListPosition BeginListPass(bool pause_engine);
  // Row 0 selected (and shown in the editor) when no row kept its
  // selection; the scroll position back; unfrozen; timer 0 restarted when
  // the pass stopped it.
  void EndListPass(bool kept_selection, const ListPosition& at, bool pause_engine);
  std::string RowText(size_t k);
  // The record list row `row` shows; null for a row of no record.
  const ProcRow* RecordAt(int row) const;
  // The list row of each record, -1 for a record no row shows.
  std::vector<int> RowsOfRecords() const;
  // Selects the rows whose id is in ids among the first `limit` rows;
  // true when any was selected.
  bool Reselect(const std::vector<process::Pid>& ids, int limit);

  process::ProcessAccess& pa_;
  process::SystemApi& sys_;
  process::WindowApi& windows_;
  RowReader& reader_;
  IconCache& icons_;
  controls::list::ListControl& list_;
  favorites::EngineTimer& timer_;
  ProcessPanelHost& host_;
  PointerHeld& pointer_held_;
  std::vector<ProcRow> rows_;
  std::vector<process::Pid> selected_pids_;
  // The list draws the CPU column through it from the panel's making on.
  CpuBarPainter cpu_bar_;
  bool defer_icons_ = false;
  std::vector<size_t> pending_icons_;  // records whose icon is still to read
  size_t next_pending_icon_ = 0;
  // The icon table's generation the rows' icons come from.
  unsigned icons_generation_ = 0;
};

}  // namespace morv::mainwindow
