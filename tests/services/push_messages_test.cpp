// Push-messaging registration: the platform's check, the token and the messages, which may all
// arrive on another thread and only ever reach the development log.
#include <gtest/gtest.h>

#include <thread>

#include "services/push_messages.h"
#include "services/service_world.h"

namespace lw::testing {
namespace {

// Each test builds a small world with one PushMessages component and runs its first frame, so the
// platform fake already holds the check's continuation and both event handlers. The tests then
// call these by hand on a short-lived thread, standing in for the platform, and join it before
// they read the results. A LogRecorder is made after the set-up and before the call, so it sees
// what the callback writes and not the start-up.
constexpr const char* kToken = "fcm-token-3f9a7c1e-never-to-be-seen";

class PushMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.Add<PushMessages>("PushMessages");
    w_.Wake();
    w_.Frames();
  }
  ServiceWorld w_;
};

// The whole list is compared, so a changed order, a repeated call or an extra one fails too.
TEST_F(PushMessagesTest, ItsFirstFrameStartsTheCheckThenSubscribesBothEvents) {
  EXPECT_EQ(w_.platform.calls, (std::vector<std::string>{"CheckAndFixDependenciesAsync", "SubscribeTokenReceived",
                                                         "SubscribeMessageReceived"}));
}

TEST_F(PushMessagesTest, AnAvailablePlatformIsAskedForItsAppAndLogsNothing) {
  LogRecorder log;
  std::thread([&] { w_.platform.continuation(DependencyStatus::Available); }).join();
  EXPECT_EQ(w_.platform.instancesAsked, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PushMessagesTest, AnUnavailablePlatformIsLoggedAsAnErrorNamingTheStatus) {
  LogRecorder log;
  std::thread([&] { w_.platform.continuation(DependencyStatus::UnavailableUpdateRequired); }).join();
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Could not resolve all Firebase dependencies: UnavailableUpdateRequired");
  // The app is asked for only after an Available status; here the error line is the sole outcome.
  EXPECT_EQ(w_.platform.instancesAsked, 0);
  EXPECT_EQ(w_.platform.messageHandlers.size(), 1u);  // the subscriptions stay
}

TEST_F(PushMessagesTest, EachTokenWritesOneLineAndNeverTheToken) {
  LogRecorder log;
  std::thread([&] {
    for (int i = 0; i < 3; ++i) w_.platform.tokenHandlers[0](TokenReceivedEvent{kToken});
  }).join();
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) {
    // A search from the end limited to position 0 can match only at the start, so 0 means the line
    // begins with this prefix.
    EXPECT_EQ(line.text.rfind("Received Registration Token: ", 0), 0u) << line.text;
    // The prefix alone would still match if the token followed it, hence the separate search for
    // the token anywhere in the line.
    EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
  }
}

TEST_F(PushMessagesTest, AMessageWritesOneLineNamingItsSender) {
  LogRecorder log;
  MessageReceivedEvent event;
  event.message.from = "/topics/news";
  event.message.notificationBody = "not for the log";
  std::thread([&] { w_.platform.messageHandlers[0](event); }).join();
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Received a new message from: /topics/news");
  EXPECT_EQ(lines[0].level, LogLevel::Info);
}

}  // namespace
}  // namespace lw::testing
