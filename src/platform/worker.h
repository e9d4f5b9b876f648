// A thread of its own with a queue of jobs, for work that must not hold up a frame: files written
// to disk, a service's replies. Jobs run one at a time in the order they were posted. Post() and
// Flush() may be called from any thread; a job must not call Flush() on its own worker. In a build
// without threads (platform/threading.h: a browser page) a job runs inside Post(), at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lw {

class Worker {
 public:
  // What the destructor does with jobs still waiting.
  enum class AtStop {
    Finish,  // runs them all first (writes that must reach the disk)
    Drop,    // drops them (replies nobody is left to hear)
  };

  explicit Worker(AtStop atStop = AtStop::Finish);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Post(std::function<void()> job);
  // Stops the thread as the destructor does (a Post from then on is dropped); for an owner that has
  // work of its own to do once the thread is gone.
  void Stop();
  // Waits until every job posted so far has run (or, once stopping, was dropped).
  void Flush();

 private:
  void Run();

  const AtStop atStop_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace lw
