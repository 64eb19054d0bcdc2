// NullHost: the favorites store's and the engine's host and timer 0 that do
// nothing but keep the balloon texts, for fuzzers, benchmarks and tests that
// only need the calls to land somewhere. Test code only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "favorites/engine.h"
#include "favorites/profiles.h"

namespace morv::testing {

struct NullHost : favorites::FavoritesHost, favorites::EngineHost, favorites::EngineTimer {
  std::vector<std::string> balloons;
  void TrayBalloon(const std::string& text, const std::string&, favorites::BalloonIcon) override {
    balloons.push_back(text);
  }
  // FavoritesHost
  void PumpMessages() override {}
  void StopEngineTimer() override {}
  void StartEngineTimer() override {}
  void BusyPointer(bool) override {}
  void RefreshProfileLists() override {}
  void ResetProcessCount() override {}
  void SortFavs() override {}
  // EngineHost
  bool IsMinimized() override { return false; }
  void RebuildProcessList() override {}
  void UpdateProcessRows() override {}
  void SetToolbarButton(favorites::EngineButton, bool, bool) override {}
  void WriteReEnforce(int) override {}
  // EngineTimer
  void StopTimer0() override {}
  void StartTimer0(uint32_t) override {}
};

}  // namespace morv::testing
