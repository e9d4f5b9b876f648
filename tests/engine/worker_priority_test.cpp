// A background worker yields the CPU to the program's other threads, and only its own thread does:
// the thread that made it, and a normal worker, keep their share.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/worker.h"

namespace lw {
namespace {

#if defined(__linux__)
int NiceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

TEST(WorkerPriority, OnlyABackgroundWorkersThreadIsNicer) {
  const int caller = NiceOfThisThread();
  struct Case {
    const char* what;
    Worker::Priority priority;
    int nicer;  // steps nicer than the caller, at most up to the nicest there is (19)
  };
  const Case cases[] = {
      {"normal", Worker::Priority::Normal, 0},
      {"background", Worker::Priority::Background, 10},
  };
  for (const Case& c : cases) {
    std::atomic<int> seen{-100};
    {
      Worker worker(Worker::AtStop::Finish, c.priority);
      worker.Post([&] { seen = NiceOfThisThread(); });
      worker.Flush();
    }
    EXPECT_EQ(seen, std::min(caller + c.nicer, 19)) << c.what;
    EXPECT_EQ(NiceOfThisThread(), caller) << c.what << ": the thread that made the worker changed";
  }
}
#endif

}  // namespace
}  // namespace lw
