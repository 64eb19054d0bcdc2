// ProcessPathCache: image paths of the processes seen in earlier passes,
// keyed by process id and creation time (ids are reused, a creation time
// is not), so that a pass resolves the path of a process only once in its
// life instead of once per pass.
//
// Lookup costs one open per process (the creation time is read with the
// same handle as the path), none for a caller that has the creation time
// from the tick's snapshot; the path itself (module name, fix-ups, long
// form: a walk of the file system) is only resolved for processes not seen
// before. An empty path is never remembered: a process whose path is not
// yet readable is asked again next time. Owned by one user (an engine, the
// process list's reader); UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "process/per_process.h"
#include "process/process_access.h"

namespace morv::process {

class ProcessPathCache {
 public:
  // Path of pid as GetProcessPath gives it.
  const std::string& Lookup(ProcessAccess& pa, Pid pid);
  // The same for a process whose creation time (non-zero) the caller read
  // already (a snapshot of the tick): no open at all once it is known.
  const std::string& Lookup(ProcessAccess& pa, Pid pid, uint64_t creation);
  // The creation time from the tick's snapshot when the ProcessAccess has
  // one that lists pid (a known process costs nothing), else as Lookup.
  const std::string& LookupLive(ProcessAccess& pa, Pid pid);
  // Starts a pass: entries not looked up until the next BeginPass are
  // dropped then, so the cache holds only live processes.
  void BeginPass() { paths_.BeginPass(); }
  void Clear() { paths_.Clear(); }

 private:
  // Remembers scratch_ for (pid, creation), or forgets pid when either is
  // empty; returns what Lookup returns.
  const std::string& Remember(Pid pid, uint64_t creation);

  PerProcess<std::string> paths_;
  std::string scratch_;
};

}  // namespace morv::process
