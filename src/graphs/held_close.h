// HeldClose: a close asked for while a window's own handler runs a modal
// loop (the system's move loop of a drag, a pop-up menu) is held back until
// that handler has returned, because the handler still uses the window and
// its picture. The loops run the window's timers, so a timer may ask for the
// close meanwhile. One per graph window and per meter; UI thread only.
#pragma once

#include <utility>

namespace morv::graphs {

class HeldClose {
 public:
  // The handler enters its loop.
  void BeginLoop() { in_loop_ = true; }
  // A close request: true to close now; false when it is held for EndLoop.
  bool Request() {
    if (!in_loop_) return true;
    pending_ = true;
    return false;
  }
  // The loop is done; true when a close was held back meanwhile.
  bool EndLoop() {
    in_loop_ = false;
    return std::exchange(pending_, false);
  }
  bool in_loop() const { return in_loop_; }

 private:
  bool in_loop_ = false;
  bool pending_ = false;
};

}  // namespace morv::graphs
