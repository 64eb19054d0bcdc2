// Geometry and drawing arithmetic of the list control (UcList1): inclusive
// rectangles, the scroll bar records, hit-test codes, the box styles and
// their shading factors, the arrow glyphs and the colour arithmetic.
// Pure functions and plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "controls/colors.h"

namespace morv::controls::list {

// Left, top, right, bottom, all included.
struct Rect {
  int l = 0, t = 0, r = 0, b = 0;
  bool Contains(int x, int y) const { return x >= l && x <= r && y >= t && y <= b; }
  Rect Grown(int d) const { return Rect{l - d, t - d, r + d, b + d}; }
  bool operator==(const Rect& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};

constexpr int kRowHeight = 17;
constexpr Color kGridColor = 0xE0E0E0;

// Parts of a scroll bar, in the order of ScrollBar::parts.
enum BarPart : int { kFirstArrow = 0, kSecondArrow = 1, kThumb = 2, kTrack = 3 };

struct ScrollBar {
  int pressed_part = -1;  // -1 none
  int grab_offset = 0;
  bool repeating = false;
  bool thumb_drag = false;
  Rect parts[4];
  bool visible = false;
};

// Hit-test area codes.
enum Area : int {
  kUpArrow = 1,
  kDownArrow = 2,
  kVertThumb = 3,
  kVertTrack = 4,
  kLeftArrow = 5,
  kRightArrow = 6,
  kHorzThumb = 7,
  kHorzTrack = 8,
  kHeaderCell = 9,
  kListArea = 10,
  kNowhere = 11,
};

struct HitResult {
  int area = kNowhere;
  int column = 0;
  int row = 0;
};

// Each of red, green and blue times factor, rounded half to even, values
// above 255 made 255.
Color ShadeByFactor(Color resolved, double factor);
// Each channel + d (or - d), clamped to 0..255.
inline Color Lighten(Color resolved, int d) { return ShadeResolvedColor(resolved, d); }
inline Color Darken(Color resolved, int d) { return ShadeResolvedColor(resolved, -d); }

// One edge line of a box, both end points included.
struct BoxLine {
  int x1, y1, x2, y2;
  Color color;
};
// The edge lines of a box of the given style over r in colour c, in painting
// order (the fill of r with c comes first and is the caller's). Styles other
// than 1, 3, 5, 6 and 7 have no edges.
std::vector<BoxLine> BoxEdges(const Rect& r, int style, Color c);

enum class Glyph { kUp, kDown, kLeft, kRight };
// The black pixels of an arrow glyph placed in r (moved one pixel right and
// down when pressed).
std::vector<std::pair<int, int>> GlyphPixels(Glyph g, Rect r, bool pressed);

// Leading decimal integer of a text (blanks and sign allowed, then digits;
// anything else ends it), 0 when there is none; saturates at 32 bits.
int32_t LeadingInt(const std::string& text);

// A file name without its extension: cut before the last "." unless that
// dot is the first character (or there is none).
std::string WithoutExtension(const std::string& name);

}  // namespace morv::controls::list
