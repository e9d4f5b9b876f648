/*
 * Runs queued jobs on one thread. A single mutex guards the queue and both flags; wake_ tells the
 * thread of a new job or a stop, and idle_ tells Flush that nothing is left.
 */
#include "platform/worker.h"

#include <utility>

#include "platform/threading.h"

namespace lw {

Worker::Worker(AtStop atStop) : atStop_(atStop) {
  if constexpr (kThreadsAvailable) thread_ = std::thread([this] { Run(); });
}

Worker::~Worker() { Stop(); }

void Worker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Worker::Post(std::function<void()> job) {
  if constexpr (!kThreadsAvailable) {
    // No thread to hand it to: the job runs now, on the caller's.
    if (!stopping_) job();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // nobody would run it
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Worker::Flush() {
  std::unique_lock lock(mutex_);
  // busy_ covers the job that has left the queue but is still running.
  idle_.wait(lock, [this] { return (jobs_.empty() && !busy_) || (stopping_ && atStop_ == AtStop::Drop); });
}

void Worker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // With Finish the loop goes on until the queue is empty; with Drop it discards what waits.
    if (stopping_ && (jobs_.empty() || atStop_ == AtStop::Drop)) {
      jobs_.clear();
      idle_.notify_all();
      return;
    }
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Run without the lock, so a job can post to its own worker without deadlock.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace lw
