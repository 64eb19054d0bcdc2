#include "process/process_snapshot.h"

#include <algorithm>
#include <cstring>

namespace morv::process {
namespace {

// SYSTEM_PROCESS_INFORMATION as a 32-bit and as a 64-bit process receive
// it (the same on NT 4 to Windows 11 and Wine; a 32-bit process under WOW64
// gets the 32-bit form). Both start alike up to the times; the UNICODE_STRING
// of the image name holds a pointer, and the ids and memory figures that
// follow it are pointer-sized. Thread records follow each fixed part; the
// image name's characters sit somewhere in the buffer, where the string's
// pointer says.
struct RecordLayout {
  size_t unique_process_id;
  size_t working_set_size;
  size_t fixed_bytes;  // up to and with the I/O counters
  size_t pointer_bytes;
  size_t image_name_buffer;  // the UNICODE_STRING's pointer
};
constexpr size_t kNextEntryOffset = 0x00;
constexpr size_t kCreateTime = 0x20;
constexpr size_t kUserTime = 0x28;
constexpr size_t kKernelTime = 0x30;
constexpr size_t kImageNameLength = 0x38;  // bytes, USHORT
constexpr RecordLayout kLayout32 = {0x44, 0x68, 0xB8, 4, 0x3C};
constexpr RecordLayout kLayout64 = {0x50, 0x90, 0x100, 8, 0x40};

const RecordLayout& LayoutOf(ProcessInfoLayout layout) {
  return layout == ProcessInfoLayout::k64 ? kLayout64 : kLayout32;
}

constexpr size_t kFirstBufferBytes = 64 * 1024;
// A machine with thousands of processes needs a few MB; past this the
// answer is taken as broken rather than grown further.
constexpr size_t kMaxBufferBytes = 32u << 20;
constexpr int kMaxAttempts = 8;

uint16_t Read16(const unsigned char* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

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

uint64_t ReadPointerSized(const unsigned char* p, size_t bytes) {
  return bytes == 8 ? Read64(p) : Read32(p);
}

}  // namespace

size_t ProcessInfoFixedBytes(ProcessInfoLayout layout) {
  return LayoutOf(layout).fixed_bytes;
}

namespace {

// Calls each(record) for every record of the chain, in order. False when the
// chain is broken (see ParseProcessInformation); each has seen the records
// before the break.
template <class Each>
bool WalkRecords(const unsigned char* data, size_t size, const RecordLayout& l, Each&& each) {
  if (data == nullptr) return false;
  size_t pos = 0;
  for (;;) {
    // Every step moves forward by at least a whole record, so the walk ends.
    if (size - pos < l.fixed_bytes) return false;
    const unsigned char* r = data + pos;
    each(r);
    const uint32_t next = Read32(r + kNextEntryOffset);
    if (next == 0) return true;
    if (next < l.fixed_bytes || next > size - pos) return false;
    pos += next;
  }
}

Pid PidOf(const unsigned char* r, const RecordLayout& l) {
  // Ids are handle-sized but always fit in 32 bits (what EnumProcesses gives).
  return static_cast<Pid>(ReadPointerSized(r + l.unique_process_id, l.pointer_bytes));
}

}  // namespace

bool ParseProcessInformation(const unsigned char* data, size_t size, ProcessInfoLayout layout,
                             std::vector<ProcessRecord>* out) {
  out->clear();
  const RecordLayout& l = LayoutOf(layout);
  const bool whole = WalkRecords(data, size, l, [&](const unsigned char* r) {
    ProcessRecord rec;
    rec.pid = PidOf(r, l);
    rec.creation = Read64(r + kCreateTime);
    rec.user = Read64(r + kUserTime);
    rec.kernel = Read64(r + kKernelTime);
    rec.working_set = ReadPointerSized(r + l.working_set_size, l.pointer_bytes);
    out->push_back(rec);
  });
  if (!whole) out->clear();
  return whole;
}

bool ParseProcessImageNames(const unsigned char* data, size_t size, ProcessInfoLayout layout,
                            uint64_t base, std::vector<ImageName>* out) {
  out->clear();
  const RecordLayout& l = LayoutOf(layout);
  const bool whole = WalkRecords(data, size, l, [&](const unsigned char* r) {
    ImageName name;
    name.pid = PidOf(r, l);
    const size_t bytes = Read16(r + kImageNameLength) & ~size_t{1};
    const uint64_t at = ReadPointerSized(r + l.image_name_buffer, l.pointer_bytes);
    // Only characters inside the buffer are read; anything else reads as "".
    if (bytes != 0 && at >= base && at - base <= size && bytes <= size - (at - base)) {
      const unsigned char* chars = data + (at - base);
      name.name.resize(bytes / 2);
      for (size_t i = 0; i < name.name.size(); ++i) name.name[i] = Read16(chars + 2 * i);
    }
    out->push_back(std::move(name));
  });
  if (!whole) out->clear();
  return whole;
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
                               kNativeProcessInfoLayout, &records_))
    return false;
  used_ = used;

  by_pid_.reserve(records_.size());
  for (size_t i = 0; i < records_.size(); ++i)
    by_pid_.emplace_back(records_[i].pid, static_cast<uint32_t>(i));
  std::sort(by_pid_.begin(), by_pid_.end());
  valid_ = true;
  ++sequence_;
  return true;
}

bool ProcessSnapshot::ImageNames(std::vector<ImageName>* out) const {
  out->clear();
  if (!valid_) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(buffer_.data());
  return ParseProcessImageNames(data, used_, kNativeProcessInfoLayout,
                                reinterpret_cast<uintptr_t>(data), out);
}

const ProcessRecord* ProcessSnapshot::Find(Pid pid) const {
  const auto it = std::lower_bound(by_pid_.begin(), by_pid_.end(), std::make_pair(pid, 0u));
  if (it == by_pid_.end() || it->first != pid) return nullptr;
  return &records_[it->second];
}

}  // namespace morv::process
