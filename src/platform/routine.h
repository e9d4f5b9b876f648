// Routines: C++20 coroutines owned by a component, resumed by the scene's scheduler.
//
//   Routine Blink() { Show(); co_await WaitForSeconds{0.3f}; Hide(); }
//   StartCoroutine(Blink());
//
// A routine runs at once, inside the call that starts it, up to its first wait. The waits:
// - WaitForSeconds{s}: resumes at step 4 of the first later frame whose game time is at least the
//   time the wait began plus s (never in the frame it began in);
// - NextFrame{}: step 4 of the next frame;
// - WaitForEndOfFrame{}: step 8 of the same frame;
// - WaitUntil{pred}: step 4 of the first later frame in which pred() is true.
// Routines that resume in one step do so in the order they were started.
//
// GCC 12 mishandles a temporary awaitable whose lambda owns something (a shared_ptr capture):
// name it first (`WaitUntil done{...}; co_await done;`) rather than `co_await WaitUntil{...}`.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "platform/coroutine.h"

namespace lw {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0.f;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Gives up ownership (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::Seconds, seconds, {}}}; }
};
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0.f, {}}}; }
};
struct WaitForEndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::EndOfFrame, 0.f, {}}}; }
};
struct WaitUntil {
  std::function<bool()> predicate;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::Until, 0.f, predicate}}; }
};

}  // namespace lw
