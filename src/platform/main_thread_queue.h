// Work handed to the main thread by code that runs elsewhere (an outside service's own thread),
// or deferred by a service to a later frame. Post may be called from any thread; RunPending only
// from the main thread, once a frame, by whoever owns the services (the local backends do it in
// their frame step). Jobs run in the order they were posted.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace lw {

class MainThreadQueue {
 public:
  void Post(std::function<void()> job);
  // Runs what was posted before this call; jobs posted while they run wait for the next call,
  // so a job that posts again cannot keep the frame busy. Returns how many ran.
  std::size_t RunPending();
  // Drops what is waiting without running it (shutting down).
  void Clear();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> jobs_;
};

}  // namespace lw
