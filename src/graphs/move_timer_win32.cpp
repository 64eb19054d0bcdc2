#include "graphs/move_timer_win32.h"

#include <utility>

namespace morv::graphs {
namespace {

UINT_PTR g_timer = 0;
std::function<void()> g_tick;

void CALLBACK OnMoveTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (id != g_timer || !g_tick) return;
  // The job may stop the timer; keep it alive while it runs.
  const std::function<void()> tick = g_tick;
  tick();
}

}  // namespace

void StartMoveTimer(UINT interval_ms, std::function<void()> tick) {
  if (g_timer != 0) return;
  g_tick = std::move(tick);
  g_timer = ::SetTimer(nullptr, 0, interval_ms, OnMoveTimer);
}

void StopMoveTimer() {
  if (g_timer == 0) return;
  ::KillTimer(nullptr, g_timer);
  g_timer = 0;
  g_tick = nullptr;
}

bool MoveTimerRunning() {
  return g_timer != 0;
}

}  // namespace morv::graphs
