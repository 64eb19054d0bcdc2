// The colour index of the settings (keys "GrphCapColur", "GrphValColr",
// "TrayForeColor", "TrayBrdrIdx"): indexes 0..7 name eight colours, listed by
// the options window in index order. Constants and a pure function; any
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace morv::settings {

inline constexpr std::array<std::string_view, 8> kColourNames = {
    "Black", "Blue", "Cyan", "Green", "Purple", "Red", "White", "Yellow"};

// The colour as 0x00BBGGRR. White and purple use 254, not 255, in their
// channels. Any index outside 0..7 gives black.
uint32_t ColorFromIndex(int index);

}  // namespace morv::settings
