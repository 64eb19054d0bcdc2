// ModMoveTimer: the one group-move timer of the program. While a graph
// window is dragged with the middle button it ticks every 10 ms and keeps
// the other graph windows in formation. A windowless SetTimer timer; its
// job runs between the messages of the system's move loop. UI thread only.
#pragma once

#include <windows.h>

#include <functional>

namespace morv::graphs {

// Starts the timer with `tick`; does nothing when it runs already.
void StartMoveTimer(UINT interval_ms, std::function<void()> tick);
void StopMoveTimer();
bool MoveTimerRunning();

}  // namespace morv::graphs
