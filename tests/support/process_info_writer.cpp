#include "process_info_writer.h"

#include <cstring>

namespace morv::testing {
namespace {

template <typename T>
void Put(std::vector<unsigned char>& b, size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

}  // namespace

std::vector<unsigned char> BuildProcessInformation(const std::vector<ProcessInfoEntry>& entries,
                                                   std::vector<size_t>* offsets) {
  std::vector<unsigned char> b;
  size_t last = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ProcessInfoEntry& e = entries[i];
    const size_t at = b.size();
    if (offsets != nullptr) offsets->push_back(at);
    const size_t name_at = at + kProcessInfoFixedBytes + e.threads * kProcessInfoThreadBytes;
    const size_t name_bytes = e.image.size() * 2;
    size_t end = name_at + name_bytes + (name_bytes ? 2 : 0);
    end = (end + 7) & ~size_t{7};
    b.resize(end, 0);
    if (i > 0) Put<uint32_t>(b, last, static_cast<uint32_t>(at - last));
    Put<uint32_t>(b, at + 0x04, e.threads);
    Put<uint64_t>(b, at + 0x20, e.creation);
    Put<uint64_t>(b, at + 0x28, e.user);
    Put<uint64_t>(b, at + 0x30, e.kernel);
    Put<uint16_t>(b, at + 0x38, static_cast<uint16_t>(name_bytes));
    Put<uint16_t>(b, at + 0x3A, static_cast<uint16_t>(name_bytes ? name_bytes + 2 : 0));
    // The name's address as the 32-bit caller would see it (never read).
    Put<uint32_t>(b, at + 0x3C, name_bytes ? static_cast<uint32_t>(0x10000 + name_at) : 0);
    Put<uint32_t>(b, at + 0x40, 8);  // base priority
    Put<uint32_t>(b, at + 0x44, e.pid);
    Put<uint32_t>(b, at + 0x68, e.working_set);
    for (size_t c = 0; c < e.image.size(); ++c)
      Put<uint16_t>(b, name_at + 2 * c, static_cast<uint16_t>(static_cast<unsigned char>(e.image[c])));
    last = at;
  }
  return b;
}

}  // namespace morv::testing
