// Builds SystemProcessInformation buffers as a 32-bit process receives them
// from NtQuerySystemInformation: fixed records chained by NextEntryOffset,
// each followed by its thread records and its UTF-16 image name. For the
// fake system, the parser tests and the fuzzer's seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morv::testing {

struct ProcessInfoEntry {
  uint32_t pid = 0;
  uint64_t creation = 0, kernel = 0, user = 0;
  uint32_t working_set = 0;
  uint32_t threads = 1;
  std::string image;  // ASCII; "" gives a zero-length name
};

// Offset of the record's NextEntryOffset is 0; these are the others a test
// may want to spoil.
inline constexpr size_t kProcessInfoFixedBytes = 0xB8;
inline constexpr size_t kProcessInfoThreadBytes = 0x40;

// The records in order; offsets[i] (when not null) gets where record i starts.
std::vector<unsigned char> BuildProcessInformation(const std::vector<ProcessInfoEntry>& entries,
                                                   std::vector<size_t>* offsets = nullptr);

}  // namespace morv::testing
