// BalloonRemover: how a control removes the program's balloon tooltip
// (DestroyBalloon) when the pointer leaves the place the balloon is for.
// The balloon itself is a window service above the controls; the program
// gives its remover to the controls that need one (the toolbar). UI thread.
#pragma once

namespace morv::controls {

class BalloonRemover {
 public:
  virtual ~BalloonRemover() = default;
  // Removes the current balloon, if any; harmless when there is none.
  virtual void DestroyBalloon() = 0;
};

}  // namespace morv::controls
