// Plays run records again on a fixed number of worker threads, each with scenes of its own,
// taking work from a bounded queue: a burst of submissions waits its turn or is turned away at
// once (the API answers 503 with Retry-After), never grows the server's memory without bound.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "record/run_record.h"
#include "verify/play_record.h"

namespace lw::server {

class VerifierPool {
 public:
  VerifierPool(int workers, std::size_t queueLimit);
  ~VerifierPool();
  VerifierPool(const VerifierPool&) = delete;
  VerifierPool& operator=(const VerifierPool&) = delete;

  // The play of `record`, to come; null when the queue is full.
  std::optional<std::future<RecordPlay>> Submit(RunRecord record);

  std::size_t queued() const;
  int workers() const { return static_cast<int>(threads_.size()); }
  std::uint64_t played() const;
  double secondsPlaying() const;

 private:
  void Work();

  std::size_t limit_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<RecordPlay()>> queue_;
  bool stopping_ = false;
  std::uint64_t played_ = 0;
  double seconds_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace lw::server
