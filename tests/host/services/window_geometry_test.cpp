// Placement arithmetic: centring over a window and pulling into the work
// area, alone and through the placement interface.
#include "services/window_geometry.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace morv::services {

// Found by argument-dependent lookup, for the failure messages.
std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "(" << r.left << "," << r.top << " " << r.width() << "x" << r.height() << ")";
}

namespace {

Rect R(int l, int t, int w, int h) {
  return Rect{l, t, l + w, t + h};
}

TEST(WindowGeometry, InsideWorkArea) {
  const Rect work = R(0, 0, 1024, 740);  // a 1024 x 768 screen, taskbar at the bottom
  struct Case {
    Rect window, want;
  };
  const Case cases[] = {
      {R(100, 100, 400, 150), R(100, 100, 400, 150)},  // inside: unchanged
      {R(900, 700, 400, 150), R(624, 590, 400, 150)},  // off the right and bottom
      {R(-50, -20, 400, 150), R(0, 0, 400, 150)},      // off the left and top
      {R(-50, 650, 1200, 900), R(0, 0, 1024, 740)},    // larger: shrunk to the area
      {R(1024, 740, 10, 10), R(1014, 730, 10, 10)},    // just outside the corner
      {R(-32000, -32000, 160, 24), R(0, 0, 160, 24)},  // a minimized window's place
  };
  for (const Case& c : cases) EXPECT_EQ(InsideWorkArea(c.window, work), c.want) << c.window;

  // A work area that does not start at 0 (taskbar on the left or top).
  EXPECT_EQ(InsideWorkArea(R(0, 0, 200, 100), R(60, 30, 964, 738)), R(60, 30, 200, 100));
  EXPECT_EQ(InsideWorkArea(R(900, 700, 200, 100), R(60, 30, 964, 738)), R(824, 668, 200, 100));
}

TEST(WindowGeometry, CenteredOnKeepsTheSizeAndRoundsHalvesToEven) {
  struct Case {
    Rect window, reference, want;
  };
  const Case cases[] = {
      {R(0, 0, 403, 171), R(100, 50, 883, 445), R(340, 187, 403, 171)},
      // odd differences: 481/2 = 240.5 -> 240, 275/2 = 137.5 -> 138
      {R(0, 0, 402, 170), R(100, 50, 883, 445), R(340, 188, 402, 170)},
      // a reference smaller than the window: negative offsets, -3/2 -> -2
      {R(500, 500, 403, 170), R(10, 10, 400, 100), R(8, -25, 403, 170)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CenteredOn(c.window, c.reference), c.want) << c.window << " on " << c.reference;
  }
  const std::vector<std::pair<int, int>> halves = {
      {0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 2}, {-1, 0}, {-3, -2}, {-5, -2}, {-4, -2}, {481, 240}};
  for (auto [v, want] : halves) EXPECT_EQ(HalfRoundedEven(v), want) << v;
}

class FakePlacement : public PlacementApi {
 public:
  std::optional<Rect> WindowRect(WindowHandle w) override {
    auto it = rects.find(w);
    if (it == rects.end()) return std::nullopt;
    return it->second;
  }
  bool IsMinimized(WindowHandle w) override { return minimized.count(w) != 0; }
  Rect WorkArea() override { return work; }
  void MoveWindowTo(WindowHandle w, const Rect& r, bool repaint) override {
    rects[w] = r;
    moves.push_back({w, r, repaint});
  }
  struct Move {
    WindowHandle w;
    Rect r;
    bool repaint;
  };
  std::map<WindowHandle, Rect> rects;
  std::map<WindowHandle, bool> minimized;
  Rect work = R(0, 0, 1024, 740);
  std::vector<Move> moves;
};

constexpr WindowHandle kBox = 1, kOwner = 2;

TEST(WindowGeometry, BoxOverAWindowNearTheScreenEdgeIsCentredThenPulledIn) {
  FakePlacement api;
  api.rects[kBox] = R(0, 0, 403, 172);
  api.rects[kOwner] = R(850, 600, 300, 200);  // partly off the bottom right
  CenterWindowOn(api, kBox, kOwner);
  // Centred: (850 + (300 - 403) / 2, 600 + (200 - 172) / 2) = (798, 614);
  // then pulled in to 1024 - 403 = 621 and 740 - 172 = 568.
  ASSERT_EQ(api.moves.size(), 2u);
  EXPECT_EQ(api.moves[0].r, R(798, 614, 403, 172));
  EXPECT_EQ(api.moves[1].r, R(621, 568, 403, 172));
  EXPECT_TRUE(api.moves[1].repaint);
}

TEST(WindowGeometry, BoxOverAWindowInsideTheScreenStaysCentred) {
  FakePlacement api;
  api.rects[kBox] = R(0, 0, 403, 172);
  api.rects[kOwner] = R(70, 161, 883, 445);
  CenterWindowOn(api, kBox, kOwner);
  EXPECT_EQ(api.rects[kBox], R(310, 297, 403, 172));  // 273 / 2 = 136.5 -> 136
}

TEST(WindowGeometry, MissingOrMinimizedReferenceCentresOnTheWorkArea) {
  for (int variant = 0; variant < 3; ++variant) {
    FakePlacement api;
    api.rects[kBox] = R(0, 0, 400, 140);
    WindowHandle ref = kOwner;
    if (variant == 0) ref = 0;   // no owner given
    if (variant == 1) ref = 77;  // a window that no longer exists
    if (variant == 2) {
      api.rects[kOwner] = R(-32000, -32000, 160, 24);  // main window in the tray
      api.minimized[kOwner] = true;
    }
    CenterWindowOn(api, kBox, ref);
    EXPECT_EQ(api.rects[kBox], R(312, 300, 400, 140)) << variant;
  }
}

TEST(WindowGeometry, KeepOnScreenOfNoWindowDoesNothing) {
  FakePlacement api;
  KeepOnScreen(api, 55);
  CenterWindowOn(api, 55, kOwner);
  EXPECT_TRUE(api.moves.empty());
}

}  // namespace
}  // namespace morv::services
