// The process snapshot's buffer comes from the system, but a parser that
// walks offsets found in it must never leave it, loop, or keep a record
// the buffer does not hold, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "process/process_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size heap copy, so that any read past the end is caught.
  std::vector<unsigned char> buffer(data, data + size);
  // The same bytes as each build would read them: 32-bit and 64-bit records.
  for (const auto layout : {morv::process::ProcessInfoLayout::k32,
                            morv::process::ProcessInfoLayout::k64}) {
    std::vector<morv::process::ProcessRecord> records;
    const bool ok =
        morv::process::ParseProcessInformation(buffer.data(), buffer.size(), layout, &records);
    // Each record stands on at least its own fixed part of the buffer.
    if (records.size() > size / morv::process::ProcessInfoFixedBytes(layout)) std::abort();
    if (!ok && !records.empty()) std::abort();
    if (ok && records.empty()) std::abort();
    // The names' pointers are taken as addresses in the buffer, as if it had
    // lain at 0x10000 when it was filled: a name is read only from inside it.
    std::vector<morv::process::ImageName> names;
    const bool named = morv::process::ParseProcessImageNames(buffer.data(), buffer.size(), layout,
                                                             0x10000, &names);
    if (named != ok || names.size() != records.size()) std::abort();
    for (const auto& n : names)
      if (n.name.size() * 2 > size) std::abort();
  }
  return 0;
}
