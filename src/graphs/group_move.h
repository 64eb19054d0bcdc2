// GroupMove: the state of a middle-button group move of the graph windows.
// The middle press on a graph starts it and sends a simulated left press,
// which the system turns into the drag of that window (the others follow
// it in formation on the move timer). That press can miss (the pointer has
// left the window, another window takes it): then no drag comes to end the
// move, and the move ends at the first move-timer tick after kPressGraceMs,
// so that the pointer hold it set does not outlive it. Owned by the graph
// windows' manager; UI thread only.
#pragma once

#include <cstdint>

namespace morv::graphs {

class GroupMove {
 public:
  // How long the simulated press may take to become the drag.
  static constexpr uint32_t kPressGraceMs = 500;

  // The middle press at now_ms (a millisecond tick count).
  void Begin(uint32_t now_ms) {
    active_ = true;
    dragging_ = false;
    began_ms_ = now_ms;
  }
  // The simulated press arrived: the system drag runs until its release.
  void DragStarted() { dragging_ = active_; }
  void End() { active_ = dragging_ = false; }

  bool active() const { return active_; }
  // The four-way pointer shows while the move is on.
  bool ShowsMoveCursor() const { return active_; }
  // At a move-timer tick: the press has not become a drag within the grace
  // (tick counts wrap; the difference is taken unsigned).
  bool PressMissed(uint32_t now_ms) const {
    return active_ && !dragging_ && now_ms - began_ms_ >= kPressGraceMs;
  }

 private:
  bool active_ = false;
  bool dragging_ = false;
  uint32_t began_ms_ = 0;
};

}  // namespace morv::graphs
