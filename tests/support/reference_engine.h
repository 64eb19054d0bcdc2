// The plain form of a favorites pass: every favorite against every process,
// reading each process's path once per favorite. The engine's own pass must
// make exactly the changes this one makes, in the same order, with the same
// failure counts; tests compare the two and the benchmarks measure both.
#pragma once

#include "favorites/engine.h"
#include "process/process_access.h"

namespace morv::testing {

// Morvane2: favorites outside, processes inside, every match; true when
// something was changed. Resets the error counters first.
bool ReferenceSetFavs(process::ProcessAccess& pa,
                      const std::vector<favorites::Favorite>& favorites);

// Morvane_Jr: processes outside, the first favorite with an exactly equal
// path; returns the hits of this pass. Counters are not reset.
int64_t ReferenceCompanionPass(process::ProcessAccess& pa,
                               const std::vector<favorites::CompanionFavorite>& favorites);

}  // namespace morv::testing
