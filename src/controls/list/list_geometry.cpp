/*
 * Works out colours, lines and pixel positions for the list's boxes and arrows, and takes apart
 * short texts. Nothing is drawn here and no state is kept: BoxEdges and GlyphPixels return lists
 * for the caller to paint. BoxEdges gets its shades from ShadeByFactor, and the order of its lines
 * matters because they overlap.
 */
#include "controls/list/list_geometry.h"

#include <cmath>
#include <limits>
#include <string>

namespace morv::controls::list {
namespace {

int ShadeChannel(int v, double f) {
  // 6 * 1.25 = 7.5 becomes 8, but 2 * 1.25 = 2.5 becomes 2; 224 * 1.25 = 280 is cut to 255 below.
  const double r = std::nearbyint(v * f);  // default rounding: halves to even
  if (r > 255.0) return 255;
  if (r < 0.0) return 0;
  return static_cast<int>(r);
}

// Rows are split by commas and a 1 is a black pixel. Rows of one glyph must be equally long, since
// GlyphPixels takes the width from the first.
const char* GlyphPattern(Glyph g) {
  switch (g) {
    case Glyph::kUp: return "0001000,0011100,0111110,1111111";
    case Glyph::kDown: return "1111111,0111110,0011100,0001000";
    case Glyph::kLeft: return "0001,0011,0111,1111,0111,0011,0001";
    case Glyph::kRight: return "1000,1100,1110,1111,1110,1100,1000";
  }
  return "";
}

}  // namespace

Color ShadeByFactor(Color c, double f) {
  return Rgb(ShadeChannel(RedOf(c), f), ShadeChannel(GreenOf(c), f), ShadeChannel(BlueOf(c), f));
}

std::vector<BoxLine> BoxEdges(const Rect& r, int style, Color c) {
  std::vector<BoxLine> out;
  auto row = [&](int y, Color col) { out.push_back({r.l, y, r.r, y, col}); };
  auto column = [&](int x, int y1, int y2, Color col) { out.push_back({x, y1, x, y2, col}); };
  auto s = [&](double f) { return ShadeByFactor(c, f); };
  switch (style) {
    case 1:
      // Later lines win the shared corners: the dark right column takes the top right one, and the
      // dark bottom row the bottom left one.
      row(r.t, s(1.25));
      column(r.l, r.t, r.b, s(1.25));
      column(r.r, r.t, r.b, s(0.35));
      row(r.b, s(0.35));
      break;
    case 3:
      row(r.t, s(0.7));
      column(r.l, r.t, r.b, s(0.7));
      column(r.r, r.t, r.b, s(0.7));
      row(r.b, s(0.7));
      break;
    case 5:
    case 6:
    case 7: {
      // One layout, three sets of shades: top rows, row b-1, row b, left, right.
      struct Shades {
        Color top[3], below, bottom, left, right;
      };
      Shades sh{};
      if (style == 5) sh = {{s(1.15), s(1.1), s(1.05)}, s(0.96), s(0.91), s(1.15), s(0.91)};
      else if (style == 6) sh = {{s(0.35), s(0.7), s(1.25)}, 0, 0, s(0.35), 0};
      else sh = {{s(0.88), s(0.91), s(0.96)}, s(1.05), s(1.1), s(0.88), s(1.1)};
      for (int i = 0; i < 3; ++i) row(r.t + i, sh.top[i]);
      row(r.b - 1, sh.below);
      row(r.b, sh.bottom);
      // The side columns come last and cover the ends of the third top row and of row b-1; row b
      // keeps its full width.
      column(r.l, r.t + 2, r.b - 1, sh.left);
      column(r.r, r.t + 2, r.b - 1, sh.right);
      break;
    }
    default:
      break;
  }
  return out;
}

std::vector<std::pair<int, int>> GlyphPixels(Glyph g, Rect r, bool pressed) {
  if (pressed) r = Rect{r.l + 1, r.t + 1, r.r + 1, r.b + 1};
  const std::string pattern = GlyphPattern(g);
  std::vector<std::string> rows;
  std::string cur;
  for (char ch : pattern) {
    if (ch == ',') {
      rows.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(ch);
    }
  }
  rows.push_back(cur);
  const int w = static_cast<int>(rows[0].size());
  const int n = static_cast<int>(rows.size());
  // k counts from 1, so x0 lies one pixel left of the glyph. For kUp (7 by 4) in {0, 0, 16, 16},
  // x0 is 4 and y0 is 6, giving columns 5 to 11 and rows 6 to 9.
  const int x0 = (r.r - r.l - w) / 2 + r.l;
  const int y0 = (r.b - r.t - (n - 1)) / 2 + r.t;
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < n; ++i)
    for (int k = 1; k <= w; ++k)
      if (rows[static_cast<size_t>(i)][static_cast<size_t>(k - 1)] == '1')
        out.emplace_back(x0 + k, y0 + i);
  return out;
}

int32_t LeadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Tested after each digit, so v itself cannot overflow however long the text is. The sign is
    // applied afterwards, so large negative values stop at -2147483647.
    if (v > std::numeric_limits<int32_t>::max()) {
      v = std::numeric_limits<int32_t>::max();
      break;
    }
  }
  return static_cast<int32_t>(negative ? -v : v);
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  // "a.tar.gz" becomes "a.tar", while ".profile" stays whole.
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace morv::controls::list
