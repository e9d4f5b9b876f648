// The offline app platform: its answers come from a thread of its own, messages wait for a
// listener, and the token goes only to the token handlers.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "backends/local/local_app_platform.h"
#include "support/fake_services.h"

namespace lw::testing {
namespace {

// Subscribes to the offline platform, asks it for checks and delivers tokens and messages, using
// Flush to wait until the answers have arrived. The handlers that record what they get fill
// vectors shared with the test's thread, so both sides take the same mutex. The last test leaves
// out Flush on purpose, to destroy the platform while messages may still be waiting.
TEST(LocalAppPlatformTest, TheCheckAnswersFromAnotherThreadAvailableUnlessSwitchedOff) {
  local::LocalAppPlatform platform;
  std::mutex mutex;
  std::vector<DependencyStatus> statuses;
  std::vector<std::thread::id> threads;
  auto record = [&](DependencyStatus status) {
    std::lock_guard lock(mutex);
    statuses.push_back(status);
    threads.push_back(std::this_thread::get_id());
  };
  platform.CheckAndFixDependenciesAsync(record);
  platform.Flush();
  // The Flush above lets the first check finish as Available before the status changes, so the two
  // answers cannot mix.
  platform.SetUnavailable(DependencyStatus::UnavailableMissing);
  platform.CheckAndFixDependenciesAsync(record);
  platform.Flush();
  std::lock_guard lock(mutex);
  EXPECT_EQ(statuses,
            (std::vector<DependencyStatus>{DependencyStatus::Available, DependencyStatus::UnavailableMissing}));
  for (const auto& id : threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_NE(platform.DefaultInstance(), nullptr);
}

TEST(LocalAppPlatformTest, TheTokenIsIssuedOnceSomeoneListensAndRenewedOnRequest) {
  local::LocalAppPlatform platform;
  platform.DeliverToken("first-token");  // before anyone listens: the one issued at registration
  std::mutex mutex;
  std::vector<std::string> tokens;
  platform.SubscribeTokenReceived([&](const TokenReceivedEvent& e) {
    std::lock_guard lock(mutex);
    tokens.push_back(e.token);
  });
  // Once this returns the handler has the first token, so the second can only come after it and
  // the expected order is fixed.
  platform.Flush();
  platform.DeliverToken("second-token");
  platform.Flush();
  std::lock_guard lock(mutex);
  EXPECT_EQ(tokens, (std::vector<std::string>{"first-token", "second-token"}));
}

TEST(LocalAppPlatformTest, AMessageSentBeforeAnyoneListensWaitsForTheFirstHandler) {
  local::LocalAppPlatform platform;
  platform.DeliverMessage("early");
  std::mutex mutex;
  std::vector<std::string> senders;
  platform.SubscribeMessageReceived([&](const MessageReceivedEvent& e) {
    std::lock_guard lock(mutex);
    senders.push_back(e.message.from);
  });
  platform.DeliverMessage("late");
  platform.Flush();
  std::lock_guard lock(mutex);
  EXPECT_EQ(senders, (std::vector<std::string>{"early", "late"}));
}

TEST(LocalAppPlatformTest, ThePlatformItselfWritesNothingToTheLog) {
  // Declared outside the block so that it outlives the platform and also catches lines logged
  // while the platform shuts down.
  LogRecorder log;
  {
    local::LocalAppPlatform platform;
    platform.SubscribeTokenReceived([](const TokenReceivedEvent&) {});
    platform.SubscribeMessageReceived([](const MessageReceivedEvent&) {});
    platform.DeliverToken("secret-token-value");
    platform.DeliverMessage("someone");
    platform.CheckAndFixDependenciesAsync([](DependencyStatus) {});
    platform.Flush();
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(LocalAppPlatformTest, GoingAwayWhileBusyIsSafe) {
  // Outlives the platform because the handler holds a reference to it and may run until the
  // platform is gone.
  std::atomic<int> calls{0};
  {
    local::LocalAppPlatform platform;
    platform.SubscribeMessageReceived([&](const MessageReceivedEvent&) { ++calls; });
    for (int i = 0; i < 200; ++i) platform.DeliverMessage("x");
  }  // what is still waiting is dropped
  // Without a Flush the number handled depends on timing, so anything from 0 to 200 passes; more
  // would mean a message was handled twice.
  EXPECT_LE(calls.load(), 200);
}

}  // namespace
}  // namespace lw::testing
