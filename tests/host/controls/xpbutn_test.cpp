// XPbutn: skin layout, input rules and saved design; and the see-through runs.
#include "controls/xpbutn.h"

#include <gtest/gtest.h>

#include "controls/region.h"

namespace morv::controls {
namespace {

TEST(XPbutnSkinPieces, MiddlePiecesWhileTheyFitThenBothCaps) {
  EXPECT_EQ(XPbutnSkinPieces(15), (std::vector<SkinPiece>{{5, 5}, {5, 10}, {0, 0}, {10, 10}}));
  // 23 wide: middles at 5, 10, 15 (18 is the last x that fits), right cap at 18
  EXPECT_EQ(XPbutnSkinPieces(23),
            (std::vector<SkinPiece>{{5, 5}, {5, 10}, {5, 15}, {0, 0}, {10, 18}}));
  EXPECT_EQ(XPbutnSkinPieces(8), (std::vector<SkinPiece>{{0, 0}, {10, 3}}));
}

TEST(XPbutnModel, PressMoveOutReleaseOutsideStaysArmedUntilTheNextMoveOutside) {
  XPbutnModel m;
  // hover: takes the capture, hot, MouseOver
  auto e = m.Move(5, 5, 75, 25, false);
  EXPECT_EQ(e.capture, CaptureOp::kTake);
  EXPECT_EQ(e.draw, XPbutnSkin::kHot);
  EXPECT_TRUE(e.mouse_over);
  EXPECT_EQ(m.LeftDown().draw, XPbutnSkin::kPressed);
  EXPECT_TRUE(m.armed());
  // moves while pressed do nothing, even outside
  e = m.Move(200, 5, 75, 25, true);
  EXPECT_EQ(e.draw, XPbutnSkin::kNone);
  EXPECT_FALSE(e.mouse_over);
  // released outside: hot again, still armed (no platform click came)
  e = m.LeftUp(true);
  EXPECT_EQ(e.draw, XPbutnSkin::kHot);
  EXPECT_EQ(e.capture, CaptureOp::kNone);
  EXPECT_TRUE(m.armed());
  // the next move outside lets go, disarms, draws normal
  e = m.Move(200, 5, 75, 25, true);
  EXPECT_EQ(e.capture, CaptureOp::kRelease);
  EXPECT_EQ(e.draw, XPbutnSkin::kNormal);
  EXPECT_TRUE(e.mouse_over);
  EXPECT_FALSE(m.armed());
  EXPECT_FALSE(m.Click().click);
}

TEST(XPbutnModel, ClickOnlyWhenArmedAndOnce) {
  XPbutnModel m;
  EXPECT_FALSE(m.Click().click);  // a click without a press on this button
  m.LeftDown();
  EXPECT_EQ(m.LeftUp(false).capture, CaptureOp::kTake);
  EXPECT_TRUE(m.Click().click);
  EXPECT_FALSE(m.Click().click);
  // edges: x == w and y == h still count as inside
  auto e = m.Move(75, 25, 75, 25, true);
  EXPECT_EQ(e.capture, CaptureOp::kNone);
  EXPECT_TRUE(e.mouse_over);
  EXPECT_EQ(m.Move(-1, 3, 75, 25, true).capture, CaptureOp::kRelease);
}

TEST(XPbutnModel, SavedDesignDefaultsToDisabledAndEnabledIsAlwaysStored) {
  XPbutnModel m;
  PropertyBag empty;
  EXPECT_EQ(m.Load(empty), (std::vector<XPbutnSkin>{XPbutnSkin::kNormal, XPbutnSkin::kDisabled}));
  EXPECT_FALSE(m.enabled());

  XPbutnModel ok;
  ok.SetCaption("OK");
  PropertyBag bag;
  ok.Save(bag);
  EXPECT_TRUE(bag.Has("Enabled"));
  EXPECT_EQ(bag.ReadString("Caption", ""), "OK");
  XPbutnModel back;
  EXPECT_EQ(back.Load(bag), (std::vector<XPbutnSkin>{XPbutnSkin::kNormal, XPbutnSkin::kNormal}));
  EXPECT_TRUE(back.enabled());
  EXPECT_EQ(back.caption(), "OK");
}

TEST(OpaqueRuns, KeyColourPixelsAreLeftOutRowByRow) {
  constexpr uint32_t K = 0xFF00FF, X = 0x123456;
  // a 25-row button image: skin rows 0..20, rows 21..24 key colour
  std::vector<uint32_t> img(6 * 25, X);
  img[0] = img[5] = img[20 * 6] = img[20 * 6 + 5] = K;
  for (int y = 21; y < 25; ++y)
    for (int x = 0; x < 6; ++x) img[y * 6 + x] = 0xFF000000u | K;  // top byte ignored
  const auto runs = OpaqueRuns(img.data(), 6, 25, K);
  ASSERT_EQ(runs.size(), 21u);
  EXPECT_EQ(runs.front(), (OpaqueRun{0, 1, 5}));
  EXPECT_EQ(runs[1], (OpaqueRun{1, 0, 6}));
  EXPECT_EQ(runs.back(), (OpaqueRun{20, 1, 5}));
  const uint32_t holes[] = {X, K, X, K, K, X};
  EXPECT_EQ(OpaqueRuns(holes, 6, 1, K), (std::vector<OpaqueRun>{{0, 0, 1}, {0, 2, 3}, {0, 5, 6}}));
}

}  // namespace
}  // namespace morv::controls
