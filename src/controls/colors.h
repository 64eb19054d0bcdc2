// Colour arithmetic shared by every owner-drawn surface: colours are 32-bit
// values 0x00BBGGRR, and a value whose top 24 bits are 0x800000 refers to
// system colour number (low byte). Pure functions, any thread.
//
// Resolving a system-colour reference needs the OS (GetSysColor); that lives
// in controls/colors_win32.h (ResolveColor, ShadeColor). Here are the pieces
// that decide: whether a value is a reference, and the per-byte shading.
#pragma once

#include <cstdint>

namespace morv::controls {

using Color = uint32_t;

// System colour indexes the controls use (COLOR_* of winuser.h).
namespace syscolor {
constexpr int kMenuText = 7;
constexpr int kWindowText = 8;
constexpr int kButtonFace = 15;
constexpr int kHighlight = 13;
constexpr int kHighlightText = 14;
}  // namespace syscolor

// A reference to system colour n, as stored in properties (0x8000000F is the
// button face).
constexpr Color SystemColorRef(int index) {
  return 0x80000000u | (static_cast<Color>(index) & 0xFFu);
}
constexpr bool IsSystemColorRef(Color c) {
  return (c & 0xFFFFFF00u) == 0x80000000u;
}
constexpr int SystemColorIndex(Color c) {
  return static_cast<int>(c & 0xFFu);
}

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>(r & 0xFF) | (static_cast<Color>(g & 0xFF) << 8) |
         (static_cast<Color>(b & 0xFF) << 16);
}
constexpr int RedOf(Color c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// The program-wide system highlight colours: SysHighlightColor, its text
// colour SysHighlightTextColor, and SysHighlightLightColor (the highlight
// lightened by 48 per channel). Set at start and again by each list on a
// system colour change; surfaces that draw a highlight read them when they
// draw. One object per program, owned by its start-up code.
struct HighlightColors {
  Color sys_highlight = 0;
  Color sys_highlight_text = 0;
  Color sys_highlight_light = 0;
};

// Adds amount to each of the three colour bytes of an already resolved
// colour, clamping each to 0..255; the top byte of the result is 0.
Color ShadeResolvedColor(Color resolved, int amount);

// Linear blend of two resolved colours: t = num / den of the way from a to b,
// each channel rounded to nearest. den > 0, 0 <= num <= den.
Color BlendColor(Color a, Color b, int num, int den);

}  // namespace morv::controls
