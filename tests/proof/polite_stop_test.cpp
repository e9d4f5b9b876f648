// SIGTERM and SIGINT ask the headless game to stop: it saves what is still queued for the disk
// and ends by the same signal. What the bot printed is what the disk holds.
#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include "proof/game_process.h"
#include "proof/play.h"
#include "proof/saved_db.h"
#include "support/scenario.h"

namespace lw {
namespace {

TEST(PoliteStop, TheBotStopsWithEveryPrintedRunOnDisk) {
  for (const int signal : {SIGTERM, SIGINT, SIGTERM, SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    testing::TempFolder folder;
    proof::GameProcess game({"--headless", "--bot", "--runs", "100000", "--bot-max-score", "20", "--seed", "5",
                             "--data-dir", folder.path().string()});
    std::int64_t printed = 0;
    for (int run = 0; run < 4; ++run) {
      const auto line = game.ReadLine();
      ASSERT_TRUE(line.has_value());
      printed = nlohmann::json::parse(*line).value("TotalGames", 0);
    }
    game.Kill(signal);
    const proof::Ended ended = game.Wait(std::chrono::seconds(60));
    ASSERT_FALSE(ended.timedOut) << "the game did not stop";
    EXPECT_FALSE(ended.exited) << "it should end by the signal it was sent";
    EXPECT_EQ(ended.code, signal);
    for (const std::string& line : proof::SplitLines(ended.out))
      printed = std::max<std::int64_t>(printed, nlohmann::json::parse(line).value("TotalGames", 0));
    const proof::SavedDb look = proof::LookAtDb(folder.path() / "lanewise.db");
    EXPECT_EQ(look.integrity, "ok") << look.error;
    EXPECT_EQ(look.Get("TotalGames"), printed) << "the disk and the printed runs disagree";
    EXPECT_EQ(proof::ErrorLines(ended.err).size(), 0u) << proof::Brief(ended.err);
  }
}

// The console waiting for its next line: the signal ends the wait, and the session closes as
// at `quit`.
TEST(PoliteStop, TheConsoleStopsWhileWaitingForInput) {
  testing::TempFolder folder;
  proof::GameProcess game({"--headless", "--data-dir", folder.path().string()});
  ASSERT_TRUE(game.Send("set Coins 7"));
  ASSERT_TRUE(game.ReadLine().has_value());
  game.Kill(SIGTERM);
  const proof::Ended ended = game.Wait(std::chrono::seconds(60));
  ASSERT_FALSE(ended.timedOut) << "the game went on waiting for input";
  EXPECT_FALSE(ended.exited);
  EXPECT_EQ(ended.code, SIGTERM);
  EXPECT_EQ(proof::LookAtDb(folder.path() / "lanewise.db").Get("Coins"), 7);
}

}  // namespace
}  // namespace lw
