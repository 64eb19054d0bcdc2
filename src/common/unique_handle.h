// UniqueHandle: move-only owner of one OS handle, closed exactly once.
//
// Traits supply the handle type, its "no handle" value and how to close it:
//   struct Traits { using Handle = ...; static Handle Invalid(); static void Close(Handle); };
// Each OS handle kind (process or token handle, registry key, GDI object,
// icon, menu, ...) gets one Traits type; see common/win32_handles_win32.h.
// Portable code uses the same template for handles it gets through its own
// OS interfaces (process/process_api.h). Single-threaded, like its owners.
#pragma once

#include <utility>

namespace morv {

template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept : h_(Traits::Invalid()) {}
  explicit UniqueHandle(Handle h) noexcept : h_(h) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& o) noexcept : h_(o.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) Reset(o.Release());
    return *this;
  }
  ~UniqueHandle() { Reset(); }

  Handle Get() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != Traits::Invalid(); }

  Handle Release() noexcept {
    Handle h = h_;
    h_ = Traits::Invalid();
    return h;
  }
  void Reset(Handle h = Traits::Invalid()) noexcept {
    if (h_ != Traits::Invalid()) Traits::Close(h_);
    h_ = h;
  }

 private:
  Handle h_;
};

}  // namespace morv
