// Leaving a run in the 1.5 s between its end and the popup (Back to the menu, then maybe straight
// into the next run): the ended run is counted once, its coins are banked once and its score
// event is sent once, and no popup opens over the menu or over the later run, whose road stays.
#include <gtest/gtest.h>

#include <string>

#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

int ScoreEvents(const json& dump) {
  int n = 0;
  for (const auto& event : dump["events"]) n += event.value("name", "") == "Score";
  return n;
}

TEST(LeaveDuringThePause, BackSettlesTheEndedRunOnceAndNothingLeaksIntoWhatComesNext) {
  for (const bool playAgain : {false, true}) {
    SCOPED_TRACE(playAgain ? "back, then the next run" : "back to the menu");
    Game game({{"Coins", 100}, {"HowTo", 1}});
    game.StartRun();
    Game::Score(12, 7);
    Game::EndRun();
    game.Run("wait 0.5");
    game.Run("press GameBackButton.OnClickBackButton");
    json d = game.Dump();
    EXPECT_EQ(d["state"], "MenuState");
    EXPECT_EQ(d["prefs"]["Coins"], 107);
    EXPECT_EQ(d["prefs"]["TotalGames"], 1);
    EXPECT_EQ(ScoreEvents(d), 1);
    if (playAgain) {
      game.Run("set Road 1");  // the next run lays a road that the old routine must not wipe
      game.Run("wait 0.5");
      game.Run("press ContinueButton.OnClickContinueButton");
    }
    game.Run("wait 2");  // well past the old routine's 1.5 s
    d = game.Dump();
    EXPECT_EQ(d["state"], playAgain ? "GamePlayState" : "MenuState");
    EXPECT_FALSE(Game::Shown(d, "GameOver")) << "the old run's popup opened";
    EXPECT_FALSE(Game::Shown(d, "UIManager.panel"));
    EXPECT_EQ(d["prefs"]["Coins"], 107);
    EXPECT_EQ(d["prefs"]["TotalGames"], 1);
    EXPECT_EQ(ScoreEvents(d), 0);
    if (playAgain) {
      EXPECT_FALSE(d["road"].empty()) << "the next run's road was wiped";
    }
  }
}

}  // namespace
}  // namespace lw::testing
