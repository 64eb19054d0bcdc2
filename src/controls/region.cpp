/*
 * Walks each row once, skipping key pixels and then measuring the run that follows, so runs come
 * out top to bottom, left to right.
 */
#include "controls/region.h"

#include <cstddef>

namespace morv::controls {

std::vector<OpaqueRun> OpaqueRuns(const uint32_t* pixels, int width, int height, uint32_t key) {
  std::vector<OpaqueRun> runs;
  key &= 0xFFFFFFu;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
    int x = 0;
    while (x < width) {
      while (x < width && (row[x] & 0xFFFFFFu) == key) ++x;
      const int start = x;
      while (x < width && (row[x] & 0xFFFFFFu) != key) ++x;
      // Key pixels at the row's end leave x == start.
      if (x > start) runs.push_back({y, start, x});
    }
  }
  return runs;
}

}  // namespace morv::controls
