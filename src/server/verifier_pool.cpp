/*
 * Submit wraps a record in a task and hands its future back to the caller; the threads running
 * Work take tasks from the front of the queue and play them with the mutex released. That one
 * mutex guards the queue, the stop flag and both counters. Destruction drains the queue before
 * joining, so an accepted record still gets its result.
 */
#include "server/verifier_pool.h"

#include <chrono>

namespace lw::server {

VerifierPool::VerifierPool(int workers, std::size_t queueLimit) : limit_(queueLimit) {
  RecordAssets();  // made once, before any worker needs it
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

VerifierPool::~VerifierPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& t : threads_) t.join();
}

std::optional<std::future<RecordPlay>> VerifierPool::Submit(RunRecord record) {
  std::packaged_task<RecordPlay()> task([this, record = std::move(record)] {
    const auto started = std::chrono::steady_clock::now();
    RecordPlay play = PlayRecord(record, RecordAssets());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // Reached only when the play did not throw; an exception goes to the future and leaves both
    // counters as they were.
    std::lock_guard lock(mutex_);
    ++played_;
    seconds_ += took.count();
    return play;
  });
  std::future<RecordPlay> result = task.get_future();
  {
    std::lock_guard lock(mutex_);
    // Only waiting tasks count: 4 busy workers and a limit of 8 make 12 records in hand.
    if (queue_.size() >= limit_) return std::nullopt;
    queue_.push_back(std::move(task));
  }
  ready_.notify_one();
  return result;
}

void VerifierPool::Work() {
  for (;;) {
    std::packaged_task<RecordPlay()> task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tests the queue, not the stop flag, so work queued before a stop is still done.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

std::size_t VerifierPool::queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

std::uint64_t VerifierPool::played() const {
  std::lock_guard lock(mutex_);
  return played_;
}

double VerifierPool::secondsPlaying() const {
  std::lock_guard lock(mutex_);
  return seconds_;
}

}  // namespace lw::server
