// ProcessAccess: how both programs list, read and change running processes.
//
// Every operation opens the process by id, does one thing and closes the
// handle again (through ProcessHandle); no handle outlives a call. Failures
// never raise: reads return "" or 0, SetAffinity/SetPriority count failures
// in errors(), which the caller resets before a batch and reports after it.
//
// One implementation serves both programs; Variant picks the differences:
//   kMain      (Morvane2):   main image module, 260-char path buffer,
//                            16-bit error counts (saturating at 32767).
//   kCompanion (Morvane_Jr): first module from EnumProcessModules,
//                            512-char buffer, 64-bit error counts.
// Both fall back to QueryFullProcessImageName when the module read yields
// nothing (a 32-bit process cannot read a 64-bit one's modules), and retry
// reads with PROCESS_QUERY_LIMITED_INFORMATION where the full open fails.
//
// Owned by the program's start-up code; used on the UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "process/process_api.h"
#include "process/process_types.h"

namespace morv::process {

enum class Variant { kMain, kCompanion };

class ProcessSnapshot;

// Ids of the last enumeration, numbered from 1. Positions 1 and 2 are the
// first two ids the system reports (idle and system process on NT) and are
// never examined for favorites.
class ProcessIdTable {
 public:
  // First position that consumers walking the table for favorites use.
  static constexpr int kFirstExamined = 3;

  int Count() const { return count_; }
  // Id at position 1..Count().
  Pid At(int position) const { return ids_[static_cast<size_t>(position)]; }

 private:
  friend class ProcessAccess;
  std::vector<Pid> ids_ = std::vector<Pid>(1);  // slot 0 unused
  int count_ = 0;
};

struct ErrorCounters {
  int64_t affinity = 0;
  int64_t priority = 0;
  void Reset() { affinity = priority = 0; }
};

class ProcessAccess {
 public:
  ProcessAccess(ProcessApi& api, Variant variant);

  // Start-up reads: the Windows directory (kept for GetProcessPath) and
  // the machine's CPUs from the system affinity mask. Called once before
  // the first enumeration.
  void ReadSystemFacts();

  Variant variant() const { return variant_; }
  // The highest CPU the program offers and handles: the machine's highest,
  // at most what a mask of the build holds (31 in the 32-bit build, 63 in
  // the 64-bit one). The CPU boxes, the engines, the
  // companion and the per-process CPU figures follow it.
  int MaxCpuIndex() const { return machine_.max_cpu_index; }
  // The CPUs the machine has, within 0..MaxCpuIndex.
  AffinityMask MachineCpus() const { return machine_.cpus; }
  const std::string& WinDir() const { return win_dir_; }
  // For tests and callers that read the facts elsewhere: a machine with
  // CPUs 0..max_cpu_index.
  void SetSystemFacts(std::string win_dir, int max_cpu_index);
  void SetSystemFacts(std::string win_dir, CpuFacts machine);

  // Refreshes Table() with EnumProcesses. The buffer is kept between calls
  // and starts at the last size that fitted, so a set that did not grow
  // past it costs one call; otherwise it doubles (from 16 bytes the first
  // time) until the ids fit. An EnumProcesses failure leaves the table
  // empty.
  void EnumProcessIds();
  const ProcessIdTable& Table() const { return table_; }

  // The per-tick process snapshot (process_snapshot.h) that the readers of
  // metrics.h consult; nullptr (the default) detaches it. Not owned: the
  // program owns it and keeps it alive while attached.
  void AttachSnapshot(ProcessSnapshot* snapshot) { snapshot_ = snapshot; }
  ProcessSnapshot* Snapshot() const { return snapshot_; }
  // The main program's tick: takes the attached snapshot and fills Table()
  // with its ids, in the system's order (one system call, no open). Without
  // a snapshot, or when taking it fails, EnumProcessIds does the job.
  void RefreshProcessIds();

  // Full image path in long form; "" when it cannot be read.
  std::string GetProcessPath(Pid pid);
  // The same path, read with one open together with the creation time
  // (*creation, 0 when unreadable). known(creation) may return a path
  // already resolved for that creation time, which is then returned
  // without resolving it again.
  std::string GetProcessPathIfChanged(
      Pid pid, uint64_t* creation,
      const std::function<const std::string*(uint64_t creation)>& known);
  // The Windows directory with a trailing backslash; "" when unknown.
  std::string GetWinDir();
  // Long form of path; "" on any failure (a path that no longer exists).
  std::string GetLongPath(const std::string& path);

  AffinityMask GetAffinity(Pid pid);
  // Affinity mask and priority class with one open (PROCESS_QUERY_INFORMATION,
  // limited as fallback); false when it could not be opened. A value that
  // cannot be read is 0, as GetAffinity and GetPriority give it.
  bool GetAffinityAndPriority(Pid pid, AffinityMask* mask, PriorityClass* priority);
  // The affinity text of the machine's CPUs of mask: "0123", "0-14".
  std::string AffinityToString(AffinityMask mask) const {
    return CpusToAffinityText(mask & machine_.cpus);
  }
  // The text for every CPU of the machine, what a new favorite gets.
  std::string AllCpusText() const { return CpusToAffinityText(machine_.cpus); }
  // An affinity text on this machine: the CPUs to apply and those missing.
  AffinityRule ResolveAffinity(std::string_view text) const {
    return process::ResolveAffinity(AffinityTextToCpus(text), machine_.cpus);
  }
  // Applies the CPUs of text that the machine has (ResolveAffinity); when
  // it has none of them the process is left alone and a failure counted.
  void SetAffinity(Pid pid, const std::string& affinity);
  void SetAffinity(Pid pid, const AffinityRule& rule);
  // Sets exactly mask; the OS refuses CPUs the machine lacks (a failure).
  void SetAffinity(Pid pid, AffinityMask mask);
  // Whether a process's current mask already is `wanted` for the CPUs
  // 0..MaxCpuIndex: masks are compared, never texts, so a favorite's text
  // in any form ("10" and "01", "0-3" and "0123") is one mask.
  bool AffinityIs(AffinityMask current, AffinityMask wanted) const;

  PriorityClass GetPriority(Pid pid);
  void SetPriority(Pid pid, PriorityClass priority_class);

  // The long image path (GetProcessPath) of a process that the attached
  // snapshot lists with this creation time, resolved once in its life and
  // shared by every reader of the program (the engine, the process list);
  // each RefreshProcessIds drops the processes its snapshot no longer lists
  // so. An empty path is not kept: it is read again next time.
  const std::string& LivePath(Pid pid, uint64_t creation);

  // The writes of SetAffinity and SetPriority that reached a process
  // (opened for the change, whatever the outcome), counted from the start:
  // a reader that keeps what it read of processes (ProcessSettingsCache)
  // reads those again. The last kSettingsJournal are named.
  static constexpr size_t kSettingsJournal = 256;
  uint64_t SettingsWrites() const { return settings_writes_; }
  // Appends to *pids the processes of the writes after the first `since`
  // (repeats kept); false, *pids unchanged, when the journal no longer
  // names them all.
  bool WrittenSince(uint64_t since, std::vector<Pid>* pids) const;

  bool KillProcess(Pid pid);
  bool EnableDebugPrivilege(bool enable);

  ErrorCounters& errors() { return errors_; }
  const ErrorCounters& errors() const { return errors_; }

  // Opens pid for a read that needs `access`; when that is refused, retries
  // with PROCESS_QUERY_LIMITED_INFORMATION, which suffices for the query
  // calls on Vista and later.
  ProcessHandle OpenForQuery(Pid pid, uint32_t access);

  ProcessApi& api() { return api_; }

 private:
  void CountFailure(int64_t& counter) const;
  void NoteWrite(Pid pid);
  std::string ReadImageName(ProcessHandle& h);

  ProcessApi& api_;
  Variant variant_;
  std::string win_dir_;
  CpuFacts machine_;
  ProcessIdTable table_;
  uint32_t enum_fit_bytes_ = 0;  // last EnumProcesses buffer the ids fitted in
  ProcessSnapshot* snapshot_ = nullptr;
  ErrorCounters errors_;
  struct LivePathEntry {
    uint64_t creation = 0;
    std::string path;
  };
  std::unordered_map<Pid, LivePathEntry> live_paths_;
  std::string live_scratch_;
  std::vector<Pid> settings_journal_ = std::vector<Pid>(kSettingsJournal);  // a ring
  uint64_t settings_writes_ = 0;
};

// Image-path fix-ups: every "\??\" removed, then every "\SystemRoot\"
// replaced with win_dir (which ends in a backslash). Both case-sensitive.
std::string FixUpImagePath(std::string path, const std::string& win_dir);

}  // namespace morv::process
