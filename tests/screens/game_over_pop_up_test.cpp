// What the game-over popup shows and banks when it opens at the end of a run.
#include <gtest/gtest.h>

#include <string>

#include "screens/game_fixture.h"
#include "screens/game_over_pop_up.h"

namespace lw::testing {
namespace {

using nlohmann::json;

// Plays runs to their end and checks what the popup then displays and adds to the saved coins.
// Each run is started through the menu, given its score and coins by hand, and ended by the switch
// to the game-over state. The numbers must be set before the popup opens, since opening is what
// banks them.
struct Ending {
  const char* name;
  int savedHighScore;
  int balance;
  int score;
  int coins;
  // What the popup shows.
  const char* scoreText;
  // Both texts carry a star once the score reaches the saved high score; below it, the saved value
  // shows plain.
  const char* highScoreText;
  int newBalance;
  bool reachedHighScore;  // banner, share button and leaderboard
};

class GameOverPopUpOpens : public ::testing::TestWithParam<Ending> {};

TEST_P(GameOverPopUpOpens, BanksTheCoinsAndShowsTheRun) {
  const Ending& c = GetParam();
  Game g({{"HighScore", c.savedHighScore}, {"Coins", c.balance}});
  g.StartRun();
  Game::Score(c.score, c.coins);
  g.EndRunAndOpenPopUp();
  const json d = g.Dump();

  EXPECT_TRUE(Game::Shown(d, "GameOver"));
  EXPECT_TRUE(Game::Shown(d, "UIManager.panel"));
  EXPECT_EQ(d["prefs"]["Coins"], c.newBalance);
  EXPECT_EQ(Game::TextOf(d, "GameOverPopUp.score"), c.scoreText);
  EXPECT_EQ(Game::TextOf(d, "GameOverPopUp.highScore"), c.highScoreText);
  EXPECT_EQ(Game::TextOf(d, "GameOverPopUp.runCoins"), std::to_string(c.coins));
  EXPECT_EQ(Game::TextOf(d, "GameOverPopUp.totalCoins"), std::to_string(c.newBalance));
  // The garage's wallet labels follow the new balance.
  EXPECT_EQ(Game::TextOf(d, "Garage.menuCoins"), std::to_string(c.newBalance));
  EXPECT_EQ(Game::Shown(d, "GameOverPopUp.newHighScoreCheer"), c.reachedHighScore);
  EXPECT_EQ(Game::Shown(d, "GameOverPopUp.highScoreCheer"), !c.reachedHighScore);
  EXPECT_EQ(Game::Shown(d, "GameOverPopUp.shareButton"), c.reachedHighScore);
  // Stops the test on a wrong count, because indexing an empty const array below would be
  // undefined.
  ASSERT_EQ(d["leaderboard"].size(), c.reachedHighScore ? 1u : 0u) << d["leaderboard"].dump();
  if (c.reachedHighScore) {
    EXPECT_EQ(d["leaderboard"][0]["score"], c.score);
  }
}

// Equalling the high score is enough here, unlike in CheckHighScore: 30 against 30, and even 0
// against 0, brings the banner and a leaderboard entry.
INSTANTIATE_TEST_SUITE_P(Runs, GameOverPopUpOpens,
                         ::testing::Values(Ending{"UnderTheHighScore", 30, 100, 12, 7, "12", "30", 107, false},
                                           Ending{"NewHighScore", 30, 100, 31, 7, "31*", "31*", 107, true},
                                           Ending{"EqualsTheHighScore", 30, 50, 30, 2, "30*", "30*", 52, true},
                                           Ending{"ScorelessFirstRun", 0, 0, 0, 0, "0*", "0*", 0, true}),
                         CaseName());

TEST(GameOverPopUp, EveryRefreshBanksTheRunsCoinsAgain) {
  Game g({{"HighScore", 30}, {"Coins", 100}});
  g.StartRun();
  Game::Score(12, 7);
  g.EndRunAndOpenPopUp();
  // Banking leaves the run's coins in place: opening made 100 + 7 = 107, and this direct call adds
  // the 7 again for 114.
  g.scene().FindObjectOfType<GameOverPopUp>()->UpdateScoreUI();
  const json d = g.Dump();
  EXPECT_EQ(d["prefs"]["Coins"], 114);
  EXPECT_EQ(Game::TextOf(d, "GameOverPopUp.totalCoins"), "114");
}

TEST(GameOverPopUp, OpensOneAndAHalfSecondsAfterTheRunEnds) {
  Game g({{"Coins", 10}});
  g.StartRun();
  Game::Score(3, 2);
  Game::EndRun();
  // Stops just short of the opening; the further 0.1 below reaches 1.55 seconds, so the two dumps
  // show the balance before and after it goes from 10 to 12.
  g.Run("wait 1.45");
  json d = g.Dump();
  EXPECT_FALSE(Game::Shown(d, "GameOver"));
  EXPECT_EQ(d["prefs"]["Coins"], 10);
  g.Run("wait 0.1");
  d = g.Dump();
  EXPECT_TRUE(Game::Shown(d, "GameOver"));
  EXPECT_EQ(d["prefs"]["Coins"], 12);
}

}  // namespace
}  // namespace lw::testing
