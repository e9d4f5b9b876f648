// Push messaging in the whole game: the message is noted once with its sender, and the
// installation's token never reaches the development log, the console or the analytics log.
#include <gtest/gtest.h>

#include "backends/local/local_analytics.h"
#include "backends/local/local_app_platform.h"
#include "services/service_game.h"

namespace lw::testing {
namespace {

using nlohmann::json;

constexpr const char* kToken = "dQw4w9WgXcQ:APA91bH-local-test-token-7731";

int Count(const json& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log) n += line["text"] == text;
  return n;
}

TEST(MessagingGameTest, APushMessageIsLoggedOnceWithItsSenderAndTheTokenNever) {
  ServiceGame game({"service token " + std::string(kToken)});
  game.Ok("service push Moonvale");
  const json d = game.Dump();
  EXPECT_EQ(Count(d["log"], "Received a new message from: Moonvale"), 1);
  int tokenLines = 0;
  for (const auto& line : d["log"])
    tokenLines += line["text"].get<std::string>().rfind("Received Registration Token: ", 0) == 0;
  EXPECT_EQ(tokenLines, 1);
  EXPECT_EQ(d.dump().find(kToken), std::string::npos);
  game.s.Close();
  EXPECT_EQ(ServiceGame::Read(game.s.dataDir() / "lanewise.log").find(kToken), std::string::npos);
}

TEST(MessagingGameTest, AnUnavailablePlatformIsLoggedAndTheGamePlaysOn) {
  ServiceGame game({"service messaging-unavailable"});
  const json d = game.Dump();
  bool found = false;
  for (const auto& line : d["log"])
    found = found || (line["level"] == "error" &&
                      line["text"] == "Could not resolve all Firebase dependencies: UnavailableOther");
  EXPECT_TRUE(found) << d["log"].dump();
  game.PlayRun(3, 1);
  EXPECT_EQ(game.Dump()["state"], "GameOverState");
}

// A session of several runs with every service in use; afterwards neither the development log
// nor the analytics log holds the installation's token.
TEST(MessagingGameTest, NoLogOfAWholeSessionHoldsTheToken) {
  ServiceGame game({"service token " + std::string(kToken)});
  game.Ok("press Leaderboards.SignInToGamesService");
  game.Ok("press ContinueButton.OnClickContinueButton");
  for (int run = 0; run < 3; ++run) {
    if (run > 0) game.Restart();
    game.EndRun(10 * run + 5, run);
    game.Ok("press ShareScore.ShareWithoutCapture");
    game.Ok("press GameOverPopUp.shareButton");
    game.Ok("service push Sender" + std::to_string(run));
    game.Ok("service token " + std::string(kToken) + "-" + std::to_string(run));
  }
  game.Ok("press HomeButton.OnClickHomeButton");
  game.Dump();
  const auto folder = game.s.dataDir();
  game.s.Close();
  const std::string devLog = ServiceGame::Read(folder / "lanewise.log");
  const std::string analytics = ServiceGame::Read(folder / local::LocalAnalytics::kFileName);
  ASSERT_NE(analytics.find("\"Score\""), std::string::npos);  // the session did send its events
  ASSERT_NE(devLog.find("Received a new message from: Sender2"), std::string::npos);
  EXPECT_EQ(devLog.find("APA91bH"), std::string::npos);
  EXPECT_EQ(analytics.find("APA91bH"), std::string::npos);
  // The installation keeps its token, in its own file only.
  EXPECT_EQ(ServiceGame::Read(folder / local::LocalAppPlatform::kTokenFileName), std::string(kToken) + "-2\n");
}

}  // namespace
}  // namespace lw::testing
