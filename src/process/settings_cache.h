// ProcessSettingsCache: the affinity text and priority name of the
// processes the process list showed before, keyed by process id and
// creation time (ids are reused, a creation time is not), so that a rebuild
// after the process set changed opens only the processes that are new.
//
// What the program changed itself is read again: every write that went
// through the ProcessAccess (the editor, the engine's passes) is in its
// journal (ProcessAccess::WrittenSince), and BeginPass forgets those
// processes, or everything when the journal lost some. Changes made by
// other programs are seen after Clear (the user's "File List Refresh").
//
// The creation time comes from the tick's snapshot; without a snapshot
// that lists the process, every lookup reads it (one open), as does a
// process that could not be opened (nothing is remembered for it). Owned
// by the process list's reader; UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "process/per_process.h"
#include "process/process_access.h"

namespace morv::process {

struct ProcessSettings {
  std::string affinity;  // AffinityToString of the mask; "" when unreadable
  std::string priority;  // PriorityToName of the class; "" when unreadable
};

// Both with one open for PROCESS_QUERY_INFORMATION (limited as fallback);
// false when the process could not be opened (both "").
bool ReadProcessSettings(ProcessAccess& pa, Pid pid, ProcessSettings* out);

class ProcessSettingsCache {
 public:
  // Starts a pass: the processes written since the last pass are read
  // again, and entries not looked up in the previous pass are dropped, so
  // that only live processes are held.
  void BeginPass(const ProcessAccess& pa);
  const ProcessSettings& Lookup(ProcessAccess& pa, Pid pid);
  // Every process is read again at its next lookup.
  void Clear() { entries_.Clear(); }
  size_t size() const { return entries_.size(); }

 private:
  PerProcess<ProcessSettings> entries_;
  uint64_t writes_seen_ = 0;
  std::vector<Pid> written_;  // scratch of BeginPass
  ProcessSettings scratch_;
};

}  // namespace morv::process
