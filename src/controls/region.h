// See-through shapes: the opaque runs of an image whose key colour is
// see-through, row by row, for building a window region. Pure function.
#pragma once

#include <cstdint>
#include <vector>

namespace morv::controls {

// A horizontal run of opaque pixels on row y, from x0 to x1 (exclusive).
struct OpaqueRun {
  int y = 0;
  int x0 = 0;
  int x1 = 0;
  bool operator==(const OpaqueRun& o) const { return y == o.y && x0 == o.x0 && x1 == o.x1; }
};

// pixels: width * height values 0x00RRGGBB (DIB order), row 0 at the top;
// the top byte is ignored. key is given the same way.
std::vector<OpaqueRun> OpaqueRuns(const uint32_t* pixels, int width, int height, uint32_t key);

}  // namespace morv::controls
