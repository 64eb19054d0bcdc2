// Where every element of the companion's window sits, in twips as the
// window was designed (common/twips.h).
// The sizes are those of the window's client area. Portable; constants.
#pragma once

namespace morv::companion {

struct TwipsRect {
  int x, y, width, height;
};

inline constexpr TwipsRect kClientArea = {0, 0, 4020, 1410};
inline constexpr TwipsRect kPicMain = {60, 75, 3885, 1200};
// The four counter labels run up to the image buttons beside them.
inline constexpr TwipsRect kLblFavsLoaded = {720, 165, 2070, 240};
inline constexpr TwipsRect kLblFavsSet = {720, 405, 2070, 240};
inline constexpr TwipsRect kLblFailed = {720, 645, 2340, 240};
inline constexpr TwipsRect kLblPriorityFail = {720, 885, 2340, 240};
inline constexpr TwipsRect kLblProfileUsed = {135, 1185, 3780, 210};
inline constexpr TwipsRect kImage1 = {2790, 240, 360, 360};  // Reset Counts
inline constexpr TwipsRect kImage2 = {3315, 240, 360, 360};  // Minimize
inline constexpr TwipsRect kImage3 = {3060, 705, 375, 360};  // Switch to Morvane 2
inline constexpr int kLabelFontPoints = 9;                   // Tahoma
inline constexpr unsigned kTimerMs = 500;

}  // namespace morv::companion
