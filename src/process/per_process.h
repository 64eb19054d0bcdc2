// PerProcess<T>: a value kept for each process while it lives, keyed by
// process id and creation time (ids are reused, a creation time is not).
// A value not looked up for a whole pass is dropped at the next BeginPass,
// so only processes still listed are held. The caches of paths and of
// settings are built on it; UI thread.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "process/process_api.h"

namespace morv::process {

template <typename T>
class PerProcess {
 public:
  void BeginPass() {
    ++pass_;
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (pass_ - it->second.pass > 1)
        it = entries_.erase(it);
      else
        ++it;
    }
  }
  // The value of the process pid created at `creation`, marked as seen in
  // this pass; nullptr when none is kept for that process.
  const T* Find(Pid pid, uint64_t creation) {
    auto it = entries_.find(pid);
    if (it == entries_.end() || it->second.creation != creation) return nullptr;
    it->second.pass = pass_;
    return &it->second.value;
  }
  const T& Remember(Pid pid, uint64_t creation, const T& value) {
    Entry& e = entries_[pid];
    e.creation = creation;
    e.value = value;
    e.pass = pass_;
    return e.value;
  }
  void Forget(Pid pid) { entries_.erase(pid); }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t creation = 0;
    T value{};
    uint32_t pass = 0;
  };
  std::unordered_map<Pid, Entry> entries_;
  uint32_t pass_ = 0;
};

}  // namespace morv::process
