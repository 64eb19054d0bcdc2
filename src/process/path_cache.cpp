#include "process/path_cache.h"

#include "process/process_snapshot.h"

namespace morv::process {

void ProcessPathCache::BeginPass() {
  ++pass_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (pass_ - it->second.pass > 1)
      it = entries_.erase(it);
    else
      ++it;
  }
}

const std::string& ProcessPathCache::Lookup(ProcessAccess& pa, Pid pid) {
  uint64_t creation = 0;
  scratch_ = pa.GetProcessPathIfChanged(pid, &creation, [&](uint64_t c) -> const std::string* {
    auto it = entries_.find(pid);
    if (it == entries_.end() || it->second.creation != c) return nullptr;
    return &it->second.path;
  });
  return Remember(pid, creation);
}

const std::string& ProcessPathCache::LookupLive(ProcessAccess& pa, Pid pid) {
  const ProcessSnapshot* snapshot = pa.Snapshot();
  const ProcessRecord* record =
      snapshot != nullptr && snapshot->Valid() ? snapshot->Find(pid) : nullptr;
  if (record == nullptr || record->creation == 0) return Lookup(pa, pid);
  return Lookup(pa, pid, record->creation);
}

const std::string& ProcessPathCache::Lookup(ProcessAccess& pa, Pid pid, uint64_t creation) {
  auto it = entries_.find(pid);
  if (it != entries_.end() && it->second.creation == creation) {
    it->second.pass = pass_;
    return it->second.path;
  }
  scratch_ = pa.LivePath(pid, creation);
  return Remember(pid, creation);
}

const std::string& ProcessPathCache::Remember(Pid pid, uint64_t creation) {
  if (scratch_.empty() || creation == 0) {
    entries_.erase(pid);
    return scratch_;
  }
  Entry& e = entries_[pid];
  e.creation = creation;
  e.path = scratch_;
  e.pass = pass_;
  return e.path;
}

}  // namespace morv::process
