/*
 * Keeps affinity and priority text under process id and creation time and opens a process only
 * when no entry matches; BeginPass has to come before a pass's lookups, since Lookup itself never
 * checks for writes.
 */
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
  entries_.BeginPass();
  written_.clear();
  if (pa.WrittenSince(writes_seen_, &written_)) {
    for (const Pid pid : written_) entries_.Forget(pid);
  } else {
    entries_.Clear();
  }
  // Moved on only after the journal was asked with the old value, so the next pass gets just the
  // later writes.
  writes_seen_ = pa.SettingsWrites();
}

const ProcessSettings& ProcessSettingsCache::Lookup(ProcessAccess& pa, Pid pid) {
  const ProcessSnapshot* snapshot = pa.Snapshot();
  const ProcessRecord* record =
      snapshot != nullptr && snapshot->Valid() ? snapshot->Find(pid) : nullptr;
  const uint64_t creation = record != nullptr ? record->creation : 0;
  // No usable record, or the idle process: 0 could not tell a reused id apart, so nothing is
  // remembered.
  if (creation == 0) {
    entries_.Forget(pid);
    ReadProcessSettings(pa, pid, &scratch_);
    // The next lookup that reads a process overwrites scratch_, so copy the result first.
    return scratch_;
  }
  if (const ProcessSettings* known = entries_.Find(pid, creation)) return *known;
  if (!ReadProcessSettings(pa, pid, &scratch_)) {
    entries_.Forget(pid);
    return scratch_;
  }
  return entries_.Remember(pid, creation, scratch_);
}

}  // namespace morv::process
