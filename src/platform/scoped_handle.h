// Something attached for as long as a handle lives: an event's listener, a service pointed at
// from the scene. The handle runs its ending once, when it is destroyed, reset or assigned over,
// so an early return cannot leave the attachment behind. Move-only.
#pragma once

#include <functional>
#include <utility>

namespace lw {

class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(std::function<void()> end) : end_(std::move(end)) {}
  ScopedHandle(ScopedHandle&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other) {
      reset();
      end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ~ScopedHandle() { reset(); }

  void reset() {
    if (auto end = std::exchange(end_, nullptr)) end();
  }

 private:
  std::function<void()> end_;
};

}  // namespace lw
