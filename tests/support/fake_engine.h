// FakeEngineHost and FakeTimer0: the auto-set engine's host and its timer 0
// as fakes that keep what they are asked, for the tests of the engine and
// of the rooms that drive it (commands, panels, the filter dialog). Test
// code only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "favorites/engine.h"

namespace morv::testing {

struct FakeEngineHost : favorites::EngineHost {
  bool minimized = false;
  int rebuilds = 0, updates = 0;
  std::vector<std::string> balloons;                                 // "title|icon|text"
  std::map<favorites::EngineButton, std::pair<bool, bool>> buttons;  // enabled, checked
  int re_enforce = -1;
  bool IsMinimized() override { return minimized; }
  void RebuildProcessList() override { ++rebuilds; }
  void UpdateProcessRows() override { ++updates; }
  void SetToolbarButton(favorites::EngineButton b, bool enabled, bool checked) override {
    buttons[b] = {enabled, checked};
  }
  void TrayBalloon(const std::string& text, const std::string& title,
                   favorites::BalloonIcon icon) override {
    balloons.push_back(title + "|" + std::to_string(static_cast<int>(icon)) + "|" + text);
  }
  void WriteReEnforce(int v) override { re_enforce = v; }
};

// Timer 0 starts running; every stop and start is counted and logged.
struct FakeTimer0 : favorites::EngineTimer {
  bool running = true;
  int starts = 0, stops = 0;
  uint32_t last_ms = 0;            // the interval of the last start
  std::vector<std::string> calls;  // "stop", "start <ms>"
  void StopTimer0() override {
    running = false;
    ++stops;
    calls.push_back("stop");
  }
  void StartTimer0(uint32_t ms) override {
    running = true;
    ++starts;
    last_ms = ms;
    calls.push_back("start " + std::to_string(ms));
  }
};

}  // namespace morv::testing
