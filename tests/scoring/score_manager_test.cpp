// The score and coins of a run, and what the end of a run settles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

// Checks how a run's points and coins are counted, shown and settled, inside a whole game running
// in-process. The table test seeds the saved values through Game's constructor, writes a score
// straight into the manager without starting a run, and calls CheckHighScore once. The other tests
// start a run and use the manager's own methods, so the in-game labels can be compared with its
// counters.
struct Settle {
  const char* name;
  int savedHighScore;
  int score;
  int wantHighScore;
  std::vector<std::string> wantAchievements;
};

class CheckHighScore : public ::testing::TestWithParam<Settle> {};

TEST_P(CheckHighScore, SettlesHighScoreAchievementsAndTotal) {
  const Settle& c = GetParam();
  Game g({{"HighScore", c.savedHighScore}, {"TotalScore", 1000}});
  Game::Score(c.score, 0);
  Managers::Score()->CheckHighScore();
  const json d = g.Run("dump");
  EXPECT_EQ(d["prefs"]["HighScore"], c.wantHighScore);
  // The total grows even when the high score stands: 150 points against a saved 200 still give
  // 1150.
  EXPECT_EQ(d["prefs"]["TotalScore"], 1000 + c.score);
  EXPECT_EQ(d["achievements"], json(c.wantAchievements));
}

// A tie reports no achievement, although 150 is past the 20 and 100 marks; 19 beats 10 but reaches
// no mark.
INSTANTIATE_TEST_SUITE_P(
    Runs, CheckHighScore,
    ::testing::Values(
        Settle{"NothingOnAFreshInstall", 0, 0, 0, {}},
        Settle{"BeatenReportsEveryThresholdReached", 120, 150, 150, {"achievement_score_20", "achievement_score_100"}},
        Settle{"UnderTheHighScoreReportsNothing", 200, 150, 200, {}}, Settle{"EqualIsNotBeaten", 150, 150, 150, {}},
        Settle{"AThousandReportsAllFive",
               999,
               1000,
               1000,
               {"achievement_score_20", "achievement_score_100", "achievement_score_200", "achievement_score_500",
                "achievement_score_1000"}},
        Settle{"JustUnderAThreshold", 10, 19, 19, {}}),
    CaseName());

TEST(ScoreManager, CatchesShowOnTheInGameLabels) {
  Game g;
  g.StartRun();
  ScoreManager& score = *Managers::Score();
  // Points and coins count separately: three of each here, then two bare points make 5 against 3.
  for (int coin = 0; coin < 3; ++coin) {
    score.OnScore(1);
    score.AddRunCoin();
  }
  score.OnScore(1);
  score.OnScore(1);
  const json d = g.Run("dump");
  EXPECT_EQ(d["score"], (json{{"currentScore", 5}, {"CoinIG", 3}}));
  EXPECT_EQ(Game::TextOf(d, "InGameUI.score"), "5");
  EXPECT_EQ(Game::TextOf(d, "InGameUI.runCoins"), "3");
}

TEST(ScoreManager, ResetRefreshesTheScoreLabelOnly) {
  Game g;
  g.StartRun();
  Managers::Score()->OnScore(4);
  Managers::Score()->AddRunCoin();
  Managers::Score()->ResetScore();
  const json d = g.Run("dump");
  EXPECT_EQ(d["score"], (json{{"currentScore", 0}, {"CoinIG", 0}}));
  EXPECT_EQ(Game::TextOf(d, "InGameUI.score"), "0");
  // The coin label waits for the next coin of the new run.
  EXPECT_EQ(Game::TextOf(d, "InGameUI.runCoins"), "1");
}

}  // namespace
}  // namespace lw::testing
