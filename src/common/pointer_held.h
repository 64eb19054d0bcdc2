// PointerHeld: set while a mouse button is held on a list or a graph, or
// while the main window is moved or sized; the engine skips its tick while
// it is set. One per program, owned by the program and passed by reference
// to the engine, the lists, the graphs and the main window. UI thread only.
#pragma once

namespace morv {

class PointerHeld {
 public:
  void Set(bool held) { held_ = held; }
  bool IsSet() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace morv
