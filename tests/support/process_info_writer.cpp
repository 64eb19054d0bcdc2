/*
 * Encodes process entries as the chained, variable-length records of the Windows process list
 * query, in the 32-bit or 64-bit layout. A record holds a fixed part, room for its threads and the
 * name in 16-bit units, and begins with the distance to the next record. Name pointers are
 * computed from base, so they are only right for a reader that sees the bytes at that address.
 */
#include "process_info_writer.h"

#include <cstring>

namespace morv::testing {
namespace {

// The explicit type argument sets how many bytes are written. The vector must already cover at +
// sizeof v, as nothing here grows it.
template <typename T>
void Put(std::vector<unsigned char>& b, size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

}  // namespace

std::vector<unsigned char> BuildProcessInformation(const std::vector<ProcessInfoEntry>& entries,
                                                   std::vector<size_t>* offsets,
                                                   process::ProcessInfoLayout layout,
                                                   uint64_t base) {
  const bool wide = layout == process::ProcessInfoLayout::k64;
  const size_t fixed = wide ? kProcessInfoFixedBytes64 : kProcessInfoFixedBytes32;
  const size_t thread = wide ? kProcessInfoThreadBytes64 : kProcessInfoThreadBytes32;
  std::vector<unsigned char> b;
  size_t last = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ProcessInfoEntry& e = entries[i];
    const size_t at = b.size();
    if (offsets != nullptr) offsets->push_back(at);
    const size_t name_at = at + fixed + e.threads * thread;
    const size_t name_bytes = e.image.size() * 2;
    size_t end = name_at + name_bytes + (name_bytes ? 2 : 0);
    // Rounds up so the next record starts on a multiple of 8: 270 becomes 272.
    end = (end + 7) & ~size_t{7};
    // Zero-filling supplies the thread area, the name's terminator and unset fields. Growing may
    // move the storage, which is why positions are kept as offsets.
    b.resize(end, 0);
    // The link can be written only once the next start is known. The last record keeps 0, which
    // ends the chain.
    if (i > 0) Put<uint32_t>(b, last, static_cast<uint32_t>(at - last));
    Put<uint32_t>(b, at + 0x04, e.threads);
    Put<uint64_t>(b, at + 0x20, e.creation);
    Put<uint64_t>(b, at + 0x28, e.user);
    Put<uint64_t>(b, at + 0x30, e.kernel);
    // UNICODE_STRING ImageName: lengths, then the name's address as the
    // caller sees it; 4 bytes of padding before a 64-bit pointer.
    Put<uint16_t>(b, at + 0x38, static_cast<uint16_t>(name_bytes));
    // This length counts the terminator and the previous one does not: "a.exe" gives 10 and 12. An
    // empty name gets 0 for both and a null address.
    Put<uint16_t>(b, at + 0x3A, static_cast<uint16_t>(name_bytes ? name_bytes + 2 : 0));
    const uint64_t name_address = name_bytes ? base + name_at : 0;
    if (wide) {
      Put<uint64_t>(b, at + 0x40, name_address);
      Put<uint32_t>(b, at + 0x48, 8);                                  // BasePriority
      Put<uint64_t>(b, at + 0x50, e.pid);                              // UniqueProcessId
      Put<uint64_t>(b, at + 0x58, 4);                                  // InheritedFrom...
      Put<uint32_t>(b, at + 0x60, 100);                                // HandleCount
      Put<uint64_t>(b, at + 0x88, e.working_set + 4096);               // PeakWorkingSetSize
      Put<uint64_t>(b, at + 0x90, e.working_set);                      // WorkingSetSize
      Put<uint64_t>(b, at + 0xB8, 0x7777);                             // PagefileUsage
    } else {
      // Only the low 32 bits are kept, so base must lie below 4 GB for this pointer to be usable.
      Put<uint32_t>(b, at + 0x3C, static_cast<uint32_t>(name_address));
      Put<uint32_t>(b, at + 0x40, 8);                                  // BasePriority
      Put<uint32_t>(b, at + 0x44, e.pid);                              // UniqueProcessId
      Put<uint32_t>(b, at + 0x48, 4);                                  // InheritedFrom...
      Put<uint32_t>(b, at + 0x4C, 100);                                // HandleCount
      Put<uint32_t>(b, at + 0x64, static_cast<uint32_t>(e.working_set + 4096));  // Peak
      Put<uint32_t>(b, at + 0x68, static_cast<uint32_t>(e.working_set));  // WorkingSetSize
      Put<uint32_t>(b, at + 0x7C, 0x7777);                             // PagefileUsage
    }
    // Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (size_t c = 0; c < e.image.size(); ++c)
      Put<uint16_t>(b, name_at + 2 * c, static_cast<uint16_t>(static_cast<unsigned char>(e.image[c])));
    last = at;
  }
  return b;
}

}  // namespace morv::testing
