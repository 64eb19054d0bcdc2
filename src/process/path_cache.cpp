/*
 * Every miss lands in scratch_ and goes through Remember, which either stores a copy in the map or
 * hands back scratch_ itself. A returned reference may therefore change at the next look-up, so
 * callers copy what they keep.
 */
#include "process/path_cache.h"

#include "process/process_snapshot.h"

namespace morv::process {

const std::string& ProcessPathCache::Lookup(ProcessAccess& pa, Pid pid) {
  uint64_t creation = 0;
  scratch_ = pa.GetProcessPathIfChanged(
      pid, &creation, [&](uint64_t c) -> const std::string* { return paths_.Find(pid, c); });
  return Remember(pid, creation);
}

const std::string& ProcessPathCache::LookupLive(ProcessAccess& pa, Pid pid) {
  const ProcessSnapshot* snapshot = pa.Snapshot();
  const ProcessRecord* record =
      snapshot != nullptr && snapshot->Valid() ? snapshot->Find(pid) : nullptr;
  // Creation time 0 is never stored as a key, so it takes the route that reads the time from the
  // process.
  if (record == nullptr || record->creation == 0) return Lookup(pa, pid);
  return Lookup(pa, pid, record->creation);
}

const std::string& ProcessPathCache::Lookup(ProcessAccess& pa, Pid pid, uint64_t creation) {
  if (const std::string* known = paths_.Find(pid, creation)) return *known;
  scratch_ = pa.LivePath(pid, creation);
  return Remember(pid, creation);
}

const std::string& ProcessPathCache::Remember(Pid pid, uint64_t creation) {
  if (scratch_.empty() || creation == 0) {
    paths_.Forget(pid);
    return scratch_;
  }
  return paths_.Remember(pid, creation, scratch_);
}

}  // namespace morv::process
