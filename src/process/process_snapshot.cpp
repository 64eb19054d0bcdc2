#include "process/process_snapshot.h"

#include <algorithm>
#include <cstring>

namespace morv::process {
namespace {

// SYSTEM_PROCESS_INFORMATION as a 32-bit process receives it (the same on
// NT 4 to Windows 11 and Wine, WOW64 included). Thread records follow each
// fixed part; the image name's characters sit somewhere in the buffer and
// are not read here.
constexpr size_t kNextEntryOffset = 0x00;
constexpr size_t kCreateTime = 0x20;
constexpr size_t kUserTime = 0x28;
constexpr size_t kKernelTime = 0x30;
constexpr size_t kUniqueProcessId = 0x44;
constexpr size_t kWorkingSetSize = 0x68;
constexpr size_t kFixedRecordBytes = 0xB8;  // up to and with the I/O counters

constexpr size_t kFirstBufferBytes = 64 * 1024;
// A machine with thousands of processes needs a few MB; past this the
// answer is taken as broken rather than grown further.
constexpr size_t kMaxBufferBytes = 32u << 20;
constexpr int kMaxAttempts = 8;

uint32_t Read32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

uint64_t Read64(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

bool ParseProcessInformation(const unsigned char* data, size_t size,
                             std::vector<ProcessRecord>* out) {
  out->clear();
  if (data == nullptr) return false;
  size_t pos = 0;
  for (;;) {
    // Every step moves forward by at least a whole record, so the walk ends.
    if (size - pos < kFixedRecordBytes) break;
    const unsigned char* r = data + pos;
    ProcessRecord rec;
    rec.pid = Read32(r + kUniqueProcessId);
    rec.creation = Read64(r + kCreateTime);
    rec.user = Read64(r + kUserTime);
    rec.kernel = Read64(r + kKernelTime);
    rec.working_set = Read32(r + kWorkingSetSize);
    out->push_back(rec);
    const uint32_t next = Read32(r + kNextEntryOffset);
    if (next == 0) return true;
    if (next < kFixedRecordBytes || next > size - pos) break;
    pos += next;
  }
  out->clear();
  return false;
}

ProcessSnapshot::ProcessSnapshot(SystemApi& sys) : sys_(sys) {}

bool ProcessSnapshot::Take() {
  valid_ = false;
  records_.clear();
  by_pid_.clear();
  if (buffer_.empty()) buffer_.resize(kFirstBufferBytes / sizeof(buffer_[0]));

  int32_t status = kNtStatusMissing;
  uint32_t returned = 0;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const size_t bytes = BufferBytes();
    ++calls_;
    returned = 0;
    status = sys_.NtQuerySystemInformation(kSystemProcessInformation, buffer_.data(),
                                           static_cast<uint32_t>(bytes), &returned);
    if (status != kStatusInfoLengthMismatch && status != kStatusBufferTooSmall) break;
    if (bytes >= kMaxBufferBytes) break;
    // Room for what the call asked for plus some growth before the next
    // tick; at least double, so that a call that reports no size still ends.
    size_t want = std::max<size_t>(bytes * 2, size_t{returned} + returned / 4);
    want = std::min(want, kMaxBufferBytes);
    buffer_.assign((want + sizeof(buffer_[0]) - 1) / sizeof(buffer_[0]), 0);
  }
  if (status != 0) {
    // Whatever the buffer grew to for a broken answer is not kept.
    if (BufferBytes() > kFirstBufferBytes) std::vector<uint64_t>().swap(buffer_);
    return false;
  }
  if (!sys_.QueryPerformanceCounter(&counter_)) counter_ = 0;

  // The call says how much it wrote; without that, the whole buffer is read.
  size_t used = BufferBytes();
  if (returned != 0 && returned < used) used = returned;
  if (!ParseProcessInformation(reinterpret_cast<const unsigned char*>(buffer_.data()), used,
                               &records_))
    return false;

  by_pid_.reserve(records_.size());
  for (size_t i = 0; i < records_.size(); ++i)
    by_pid_.emplace_back(records_[i].pid, static_cast<uint32_t>(i));
  std::sort(by_pid_.begin(), by_pid_.end());
  valid_ = true;
  ++sequence_;
  return true;
}

const ProcessRecord* ProcessSnapshot::Find(Pid pid) const {
  const auto it = std::lower_bound(by_pid_.begin(), by_pid_.end(), std::make_pair(pid, 0u));
  if (it == by_pid_.end() || it->first != pid) return nullptr;
  return &records_[it->second];
}

}  // namespace morv::process
