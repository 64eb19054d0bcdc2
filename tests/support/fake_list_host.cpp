/*
 * A canvas and a host for the list control that record what they are asked instead of showing it.
 * Fills, gradients, lines and single pixels end up in a pixel array through Put, which applies the
 * bounds and the clip; text, icons and invalidated areas are kept as lists. Each drawing or clip
 * call raises calls even when record is off, so calls can be counted without the cost of
 * recording.
 */
#include "fake_list_host.h"

#include <algorithm>

#include "controls/colors.h"

namespace morv::controls::list {
namespace {

// A linear blend, channel by channel, rounded to nearest.
Color Blend(Color a, Color b, int num, int den) {
  // A zero or negative span has no second end to blend towards, so the first colour stands.
  if (den <= 0) return a;
  return BlendColor(a, b, num, den);
}

}  // namespace

void FakeListCanvas::SetSize(int width, int height) {
  w_ = std::max(0, width);
  h_ = std::max(0, height);
  // Resizing wipes the picture to 0xFFFFFFFF, the value At also gives outside the canvas, but
  // leaves a clip in force.
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0xFFFFFFFFu);
}

uint32_t FakeListCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0xFFFFFFFFu;
  return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
}

void FakeListCanvas::Put(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  if (clipped_ && !clip_.Contains(x, y)) return;
  px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = c;
}

void FakeListCanvas::Fill(const Rect& r, Color c) {
  ++calls;
  if (!record) return;
  // The right and bottom edges are included: l = 2 and r = 4 fill three columns. Cutting the loops
  // to the canvas first keeps a huge rectangle cheap.
  for (int y = std::max(0, r.t); y <= std::min(h_ - 1, r.b); ++y)
    for (int x = std::max(0, r.l); x <= std::min(w_ - 1, r.r); ++x) Put(x, y, c);
}

void FakeListCanvas::Gradient(int left, int top, int width, int height, Color first,
                              Color second, int direction) {
  ++calls;
  if (!record || width <= 0 || height <= 0) return;
  // One less than the size, so that the last pixel gets the second colour in full: a width of 5
  // blends offsets 0 to 4 over 4. Offsets count from the given left or top, so a part outside the
  // canvas does not shift the colours.
  const int span = (direction == 0 ? width : height) - 1;
  for (int y = std::max(0, top); y < std::min(h_, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(w_, left + width); ++x)
      Put(x, y, span == 0 ? first : Blend(first, second, direction == 0 ? x - left : y - top, span));
}

// Both end points are drawn. A slanted line is counted but leaves no pixels.
void FakeListCanvas::Line(int x1, int y1, int x2, int y2, Color c) {
  ++calls;
  if (!record) return;
  // Only the straight lines the control draws.
  if (y1 == y2)
    for (int x = std::max(0, std::min(x1, x2)); x <= std::min(w_ - 1, std::max(x1, x2)); ++x)
      Put(x, y1, c);
  else if (x1 == x2)
    for (int y = std::max(0, std::min(y1, y2)); y <= std::min(h_ - 1, std::max(y1, y2)); ++y)
      Put(x1, y, c);
}

void FakeListCanvas::Pixel(int x, int y, Color c) {
  ++calls;
  if (record) Put(x, y, c);
}

void FakeListCanvas::Text(const Rect& r, const std::string& text, int align, bool bold, Color c,
                          bool) {
  ++calls;
  if (record) texts.push_back({r, text, align, bold, c});
}

void FakeListCanvas::Icon(uintptr_t icon, int x, int y) {
  ++calls;
  if (record) icons.push_back({icon, x, y});
}

bool FakeListCanvas::SetClip(const Rect& r) {
  ++calls;
  // A refused clip leaves any earlier one in force; an accepted one replaces it, with no
  // intersection.
  if (!can_clip) return false;
  if (record) clips.push_back(r);
  clipped_ = true;
  clip_ = r;
  return true;
}

void FakeListCanvas::ClearClip() {
  ++calls;
  clipped_ = false;
}

void FakeListCanvas::Invalidate(const Rect& r) {
  ++calls;
  if (record) invalidated.push_back(r);
}

void FakeListHost::StartTimer(int id, int ms) {
  // Starting an id again replaces its interval, so running has one entry per timer while log keeps
  // every call.
  running[id] = ms;
  log.push_back("start " + std::to_string(id) + " " + std::to_string(ms));
}

void FakeListHost::StopTimer(int id) {
  running.erase(id);
  log.push_back("stop " + std::to_string(id));
}

void FakeListHost::SetControlCursor(ListCursor c) {
  cursor = c;
}

void FakeListHost::SetWaitCursor(bool wait) {
  log.push_back(wait ? "wait 1" : "wait 0");
}

Color FakeListHost::SystemColor(int index) {
  // find adds no entry for an unknown index, which reads as 0.
  auto it = system_colors.find(index);
  return it != system_colors.end() ? it->second : 0;
}

}  // namespace morv::controls::list
