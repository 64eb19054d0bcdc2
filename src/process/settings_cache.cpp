#include "process/settings_cache.h"

#include "process/process_snapshot.h"

namespace morv::process {

bool ReadProcessSettings(ProcessAccess& pa, Pid pid, ProcessSettings* out) {
  out->affinity.clear();
  out->priority.clear();
  AffinityMask mask = 0;
  PriorityClass priority = 0;
  if (!pa.GetAffinityAndPriority(pid, &mask, &priority)) return false;
  // The compact form of the machine's CPUs: "0-14", not fifteen digits.
  if (mask != 0) out->affinity = pa.AffinityToString(mask);
  out->priority = PriorityToName(priority);
  return true;
}

void ProcessSettingsCache::BeginPass(const ProcessAccess& pa) {
  ++pass_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (pass_ - it->second.pass > 1)
      it = entries_.erase(it);
    else
      ++it;
  }
  written_.clear();
  if (pa.WrittenSince(writes_seen_, &written_)) {
    for (const Pid pid : written_) entries_.erase(pid);
  } else {
    entries_.clear();
  }
  writes_seen_ = pa.SettingsWrites();
}

const ProcessSettings& ProcessSettingsCache::Lookup(ProcessAccess& pa, Pid pid) {
  const ProcessSnapshot* snapshot = pa.Snapshot();
  const ProcessRecord* record =
      snapshot != nullptr && snapshot->Valid() ? snapshot->Find(pid) : nullptr;
  const uint64_t creation = record != nullptr ? record->creation : 0;
  if (creation == 0) {
    entries_.erase(pid);
    ReadProcessSettings(pa, pid, &scratch_);
    return scratch_;
  }
  auto it = entries_.find(pid);
  if (it != entries_.end() && it->second.creation == creation) {
    it->second.pass = pass_;
    return it->second.settings;
  }
  if (!ReadProcessSettings(pa, pid, &scratch_)) {
    if (it != entries_.end()) entries_.erase(it);
    return scratch_;
  }
  Entry& e = entries_[pid];
  e.creation = creation;
  e.settings = scratch_;
  e.pass = pass_;
  return e.settings;
}

}  // namespace morv::process
