// The one balloon: bound to one target, left alone on repeated asks,
// replaced for another target, "ShowTips" and the forced data tips.
#include "services/balloon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morv::services {
namespace {

// Writes every call into log as one line of text, so a test can compare the calls, their arguments
// and their order in a single check. Alongside that, live holds the handles that were created and
// not yet destroyed.
class FakeTooltips : public TooltipApi {
 public:
  WindowHandle CreateTooltip() override {
    log.push_back("create");
    // The attempt is logged before this exit, so a failed creation still shows as "create", while
    // next and live stay as they were.
    if (fail) return 0;
    const WindowHandle w = next++;
    live.push_back(w);
    return w;
  }
  void AddTool(WindowHandle tip, WindowHandle target, const std::string& text) override {
    log.push_back("tool " + std::to_string(tip) + " for " + std::to_string(target) + ": " + text);
  }
  void SetInfoTitle(WindowHandle tip, const std::string& title) override {
    log.push_back("title " + std::to_string(tip) + ": " + title);
  }
  void SetDelays(WindowHandle tip, int autopop, int initial) override {
    log.push_back("delays " + std::to_string(tip) + " " + std::to_string(autopop) + "/" +
                  std::to_string(initial));
  }
  void DestroyTooltip(WindowHandle tip) override {
    log.push_back("destroy " + std::to_string(tip));
    // Erasing invalidates the iterator, so the loop has to end right there. A handle that is not
    // in live is logged and otherwise ignored.
    for (auto it = live.begin(); it != live.end(); ++it) {
      if (*it == tip) {
        live.erase(it);
        break;
      }
    }
  }
  std::vector<std::string> log;
  std::vector<WindowHandle> live;
  // Counts up and never reuses a number, so a replacement (101) can be told from the balloon
  // before it (100).
  WindowHandle next = 100;
  bool fail = false;
};

using Log = std::vector<std::string>;
constexpr WindowHandle kCombo = 7, kButton = 8;

TEST(Balloon, FirstAskCreatesTheTooltipWithTitleAndDelays) {
  FakeTooltips api;
  Balloon b(api);
  b.Show("Select a priority.", kCombo, "Priority", false, true);
  EXPECT_EQ(api.log, (Log{"create", "tool 100 for 7: Select a priority.", "title 100: Priority",
                          "delays 100 7000/800"}));
  EXPECT_EQ(b.Window(), 100u);
  EXPECT_EQ(b.Target(), kCombo);
  EXPECT_TRUE(b.Shown());
}

TEST(Balloon, RepeatedAsksFromTheSameControlDoNothing) {
  FakeTooltips api;
  Balloon b(api);
  // The first ask makes the four calls; the other four must add no line to the log.
  for (int i = 0; i < 5; ++i) b.Show("text", kCombo, "Title", false, true);
  EXPECT_EQ(api.log.size(), 4u);  // one creation, its tool, title, delays
  EXPECT_EQ(api.live.size(), 1u);
}

TEST(Balloon, AnotherControlReplacesItAndTheFirstGetsAFreshOneBack) {
  FakeTooltips api;
  Balloon b(api);
  b.Show("a", kCombo, "A", false, true);
  api.log.clear();
  b.Show("b", kButton, "B", false, true);
  EXPECT_EQ(api.log, (Log{"destroy 100", "create", "tool 101 for 8: b", "title 101: B",
                          "delays 101 7000/800"}));
  api.log.clear();
  // The combo had window 100, but that one is gone: 101 is destroyed and 102 created.
  b.Show("a", kCombo, "A", false, true);
  EXPECT_EQ(api.log.front(), "destroy 101");
  EXPECT_EQ(api.live, (std::vector<WindowHandle>{102}));
}

TEST(Balloon, ShowTipsOffLeavesOnlyForcedTips) {
  FakeTooltips api;
  Balloon b(api);
  // The last two arguments are the forced flag and the "ShowTips" value. With both false the ask
  // must end before any tooltip call.
  b.Show("help", kButton, "Help", false, false);
  EXPECT_TRUE(api.log.empty());
  EXPECT_FALSE(b.Shown());
  b.Show("row data", kCombo, "Process", true, false);
  EXPECT_EQ(api.live.size(), 1u);
  EXPECT_EQ(b.Target(), kCombo);
  // A help hint refused by "ShowTips" leaves the data tip alone.
  b.Show("help", kButton, "Help", false, false);
  EXPECT_EQ(api.live.size(), 1u);
  EXPECT_EQ(b.Target(), kCombo);
}

TEST(Balloon, EmptyTitleShowsTheTextAloneWithoutIcon) {
  FakeTooltips api;
  Balloon b(api);
  b.Show("just text", kCombo, "", false, true);
  // No "title" line at all: an empty title skips SetInfoTitle instead of passing on an empty text.
  EXPECT_EQ(api.log, (Log{"create", "tool 100 for 7: just text", "delays 100 7000/800"}));
}

TEST(Balloon, DestroyIsHarmlessWithoutABalloonAndResetsTheBinding) {
  FakeTooltips api;
  Balloon b(api);
  b.Destroy();
  EXPECT_TRUE(api.log.empty());
  b.Show("a", kCombo, "A", false, true);
  b.Destroy();
  EXPECT_TRUE(api.live.empty());
  EXPECT_EQ(b.Window(), 0u);
  EXPECT_FALSE(b.Shown());
  // The pointer comes back onto the same control: a fresh balloon.
  b.Show("a", kCombo, "A", false, true);
  // Had Destroy kept kCombo as the target, this ask would count as a repeat and show nothing.
  EXPECT_EQ(api.live.size(), 1u);
}

TEST(Balloon, FailedCreationIsNotRetriedForTheSameControl) {
  FakeTooltips api;
  Balloon b(api);
  api.fail = true;
  b.Show("a", kCombo, "A", false, true);
  // The target is remembered even though no window came back, so this second ask counts as a
  // repeat.
  b.Show("a", kCombo, "A", false, true);
  EXPECT_EQ(api.log, (Log{"create"}));  // no tool sent to a missing window
  api.fail = false;
  // Another target ends the block left by the failure, and creation is tried again.
  b.Show("b", kButton, "B", false, true);
  EXPECT_EQ(api.live.size(), 1u);
}

}  // namespace
}  // namespace morv::services
