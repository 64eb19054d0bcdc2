// AliveToken: lets code that raises an event learn whether the event's
// handler destroyed the object raising it. The object holds a token; before
// it raises an event it takes a Watch, and after the handler returns it
// stops at once when the watch says Gone(). The owner's destructor calls
// End() first, so handlers that run while it tears down see it gone too.
// UI thread only.
#pragma once

#include <memory>

namespace morv {

class AliveToken {
 public:
  class Watch {
   public:
    bool Gone() const { return !*alive_; }

   private:
    friend class AliveToken;
    explicit Watch(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
    std::shared_ptr<const bool> alive_;
  };

  AliveToken() = default;
  AliveToken(const AliveToken&) = delete;
  AliveToken& operator=(const AliveToken&) = delete;
  ~AliveToken() { End(); }

  Watch TakeWatch() const { return Watch(alive_); }
  void End() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morv
