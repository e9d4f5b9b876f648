#include "platform/worker.h"

#include <cerrno>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/threading.h"

namespace lw {

namespace {

// Ten steps nicer than the thread that made it: on Linux a thread has its own nice value, and one
// ten steps nicer gets about a tenth of a core that another thread wants too, all of an idle one.
void YieldToTheRest() {
#if defined(__linux__)
  const pid_t self = gettid();
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
  if (errno == 0) setpriority(PRIO_PROCESS, static_cast<id_t>(self), now + 10);
#endif
}

}  // namespace

Worker::Worker(AtStop atStop, Priority priority) : atStop_(atStop), priority_(priority) {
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
  idle_.wait(lock, [this] { return (jobs_.empty() && !busy_) || (stopping_ && atStop_ == AtStop::Drop); });
}

void Worker::Run() {
  if (priority_ == Priority::Background) YieldToTheRest();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_ && (jobs_.empty() || atStop_ == AtStop::Drop)) {
      jobs_.clear();
      idle_.notify_all();
      return;
    }
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace lw
