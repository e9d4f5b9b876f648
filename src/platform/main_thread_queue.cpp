#include "platform/main_thread_queue.h"

#include <utility>

namespace lw {

void MainThreadQueue::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(jobs_);
  }
  // Run outside the lock: a job may post, and posting threads must never wait on the game.
  for (auto& job : batch) job();
  return batch.size();
}

void MainThreadQueue::Clear() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(jobs_);
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace lw
