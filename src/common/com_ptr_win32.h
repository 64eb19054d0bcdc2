// RAII for COM: ComPtr<T> holds one reference to an interface and releases
// it exactly once; ComApartment joins the calling thread to a single-
// threaded apartment for its lifetime (CoInitialize / CoUninitialize, the
// latter only when the join succeeded). Win32 code only; the thread that
// made them ends them.
#pragma once

#include <objbase.h>

#include <utility>

#include "common/system_library_win32.h"

namespace morv::win32 {

template <class T>
class ComPtr {
 public:
  ComPtr() noexcept = default;
  // Takes over a reference the caller owns (a pointer fresh from a
  // creating call or an out parameter).
  explicit ComPtr(T* p) noexcept : p_(p) {}
  ComPtr(const ComPtr& o) noexcept : p_(o.p_) {
    if (p_ != nullptr) p_->AddRef();
  }
  ComPtr& operator=(const ComPtr& o) noexcept {
    if (this != &o) {
      if (o.p_ != nullptr) o.p_->AddRef();
      Reset(o.p_);
    }
    return *this;
  }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& o) noexcept {
    if (this != &o) Reset(std::exchange(o.p_, nullptr));
    return *this;
  }
  ~ComPtr() { Reset(); }

  T* Get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  // For out parameters: releases what is held and gives the slot.
  T** Put() noexcept {
    Reset();
    return &p_;
  }
  void Reset(T* p = nullptr) noexcept {
    T* old = std::exchange(p_, p);
    if (old != nullptr) old->Release();
  }
  // Gives the reference to the caller (an out parameter of our own).
  T* Detach() noexcept { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

class ComApartment {
 public:
  ComApartment() : joined_(SUCCEEDED(late::CoInitialize(nullptr))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (joined_) late::CoUninitialize();
  }
  // False when the thread is in a multithreaded apartment already (COM
  // works, but we must not leave it).
  bool joined() const { return joined_; }

 private:
  bool joined_;
};

}  // namespace morv::win32
