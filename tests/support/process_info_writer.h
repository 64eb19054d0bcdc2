// Builds SystemProcessInformation buffers as NtQuerySystemInformation gives
// them to a 32-bit or a 64-bit process: fixed records chained by
// NextEntryOffset, each followed by its thread records and its UTF-16 image
// name. For the fake system, the parser tests and the fuzzer's seeds. The
// offsets are written out here on their own, from the record's definition,
// so that a parser that reads the wrong place fails its tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "process/process_snapshot.h"

namespace morv::testing {

struct ProcessInfoEntry {
  uint32_t pid = 0;
  uint64_t creation = 0, kernel = 0, user = 0;
  uint64_t working_set = 0;
  uint32_t threads = 1;
  std::string image;  // ASCII; "" gives a zero-length name
};

// Offset of the record's NextEntryOffset is 0; these are the others a test
// may want to spoil.
inline constexpr size_t kProcessInfoFixedBytes32 = 0xB8;
inline constexpr size_t kProcessInfoFixedBytes64 = 0x100;
inline constexpr size_t kProcessInfoThreadBytes32 = 0x40;
inline constexpr size_t kProcessInfoThreadBytes64 = 0x50;
// Where a built buffer is taken to lie unless the caller says.
inline constexpr uint64_t kProcessInfoDefaultBase = 0x10000;

// The records in order; offsets[i] (when not null) gets where record i
// starts. The layout this build receives unless one is named. Each name's
// pointer is the address its characters get when the buffer lies at `base`.
std::vector<unsigned char> BuildProcessInformation(
    const std::vector<ProcessInfoEntry>& entries, std::vector<size_t>* offsets = nullptr,
    process::ProcessInfoLayout layout = process::kNativeProcessInfoLayout,
    uint64_t base = kProcessInfoDefaultBase);

}  // namespace morv::testing
