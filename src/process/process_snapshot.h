// ProcessSnapshot: one look at every running process per tick.
//
// Take() makes one NtQuerySystemInformation(SystemProcessInformation) call
// and keeps, for each process, its id, creation time, kernel and user time
// and working set: what GetProcessTimes and GetProcessMemoryInfo would give
// per process, without opening any (so also for processes we may not open,
// and, under Wine, with times that move). The buffer is kept from one Take
// to the next and grown only when the system says it is too small.
//
// Ownership and freshness:
//   - The program owns one ProcessSnapshot for its whole run and attaches it
//     to its ProcessAccess (ProcessAccess::AttachSnapshot). The main
//     program's engine tick takes it first (ProcessAccess::RefreshProcessIds,
//     called by AutoSetEngine::ProcTimer), and the process table of that
//     tick is the snapshot's ids.
//   - Between two Takes the snapshot is the view of the last tick. The
//     readers of metrics.h (GetProcessMemoryKB, GetProcessStartTime,
//     clsProcessCpuUsage) use it while Valid() and fall back to their
//     per-process open when it is not (the call is missing or failed, or
//     nothing was taken yet). A valid snapshot answers for every process:
//     one it does not list has ended, and reads as one that cannot be
//     opened.
//   - A CPU sampler that finds no newer snapshot than its previous reading,
//     and this one older than kStaleMs, takes it again itself (a graph
//     window whose timer runs while the engine tick does not). A Take
//     replaces Records(): do not keep references to records across a call
//     into the samplers.
// UI thread only; nothing is locked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "process/process_api.h"
#include "process/system_api.h"

namespace morv::process {

// Information class of NtQuerySystemInformation for the process list.
inline constexpr uint32_t kSystemProcessInformation = 5;

struct ProcessRecord {
  Pid pid = 0;
  uint64_t creation = 0;     // FILETIME, UTC; 0 for the idle process
  uint64_t kernel = 0;       // 100-ns units
  uint64_t user = 0;         // 100-ns units
  uint64_t working_set = 0;  // bytes
};

// The two forms of a SystemProcessInformation record: the image name's
// pointer, the process ids and the memory sizes are pointer-sized, so every
// field after the times sits elsewhere for a 64-bit caller, and its fixed
// part is 0x100 bytes rather than 0xB8.
enum class ProcessInfoLayout { k32, k64 };
// The form the system gives this build.
inline constexpr ProcessInfoLayout kNativeProcessInfoLayout =
    sizeof(void*) == 8 ? ProcessInfoLayout::k64 : ProcessInfoLayout::k32;
// Bytes of a record's fixed part, up to and with the I/O counters.
size_t ProcessInfoFixedBytes(ProcessInfoLayout layout);

// Parses a SystemProcessInformation buffer of the given layout: records
// chained by NextEntryOffset, the last one with offset 0. Reads only inside
// [data, data + size). False (and *out empty) when the chain is broken: a
// record that does not fit, an offset that leaves the buffer or would step
// back into the record it starts from.
bool ParseProcessInformation(const unsigned char* data, size_t size, ProcessInfoLayout layout,
                             std::vector<ProcessRecord>* out);

// A process's image file name as the record gives it (UTF-16; "" for the
// idle process, which has none).
struct ImageName {
  Pid pid = 0;
  std::u16string name;
};

// The image names of the same buffer, as it lay at address `base` when the
// system filled it (each name's pointer points into it): a name whose
// characters do not lie inside [data, data + size) reads as "". False, and
// *out empty, when the chain is broken, as for ParseProcessInformation.
bool ParseProcessImageNames(const unsigned char* data, size_t size, ProcessInfoLayout layout,
                            uint64_t base, std::vector<ImageName>* out);

class ProcessSnapshot {
 public:
  // A sampler re-takes a snapshot older than this that it has already read.
  static constexpr int kStaleMs = 250;

  explicit ProcessSnapshot(SystemApi& sys);

  // One call (more only while the kept buffer is too small, bounded).
  // True when the snapshot is now valid; on failure it is empty and not
  // valid until the next successful Take.
  bool Take();

  bool Valid() const { return valid_; }
  // Counts successful Takes; a reader that remembers it can tell a new
  // snapshot from the one it read before. 0 before the first.
  uint64_t Sequence() const { return sequence_; }
  // QueryPerformanceCounter read right after the call of the last Take (0
  // when the counter could not be read): when these figures were true.
  int64_t Counter() const { return counter_; }

  // Processes in the order the system lists them (the order of
  // EnumProcesses: on NT the idle and the system process first).
  const std::vector<ProcessRecord>& Records() const { return records_; }
  // The record of pid, or nullptr when the snapshot does not list it.
  const ProcessRecord* Find(Pid pid) const;
  // The image names of the processes of the last Take, in the order of
  // Records(), read from the kept buffer; false (and *out empty) while the
  // snapshot is not valid.
  bool ImageNames(std::vector<ImageName>* out) const;

  // NtQuerySystemInformation calls made by Take (for the benchmarks).
  uint64_t Calls() const { return calls_; }
  size_t BufferBytes() const { return buffer_.size() * sizeof(buffer_[0]); }

 private:
  SystemApi& sys_;
  std::vector<uint64_t> buffer_;  // 8-byte aligned, as the call wants
  size_t used_ = 0;               // bytes of buffer_ the last valid Take filled
  std::vector<ProcessRecord> records_;
  std::vector<std::pair<Pid, uint32_t>> by_pid_;  // sorted: pid -> index
  bool valid_ = false;
  uint64_t sequence_ = 0;
  int64_t counter_ = 0;
  uint64_t calls_ = 0;
};

}  // namespace morv::process
