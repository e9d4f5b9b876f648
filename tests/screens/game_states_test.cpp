// The game states as the screens see them: the end of a run is counted once, 1.5 s after it,
// and restart goes straight into the next run.
#include <gtest/gtest.h>

#include <string>

#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

int Saved(const json& dump, const char* key) { return dump["prefs"].value(key, 0); }

TEST(GameStates, ARunCountsOneGameOneAndAHalfSecondsAfterItEnds) {
  Game g;
  g.StartRun();
  Game::EndRun();
  g.Run("wait 1.45");
  EXPECT_EQ(Saved(g.Dump(), "TotalGames"), 0);
  g.Run("wait 0.1");
  EXPECT_EQ(Saved(g.Dump(), "TotalGames"), 1);
  g.Run("wait 3");
  EXPECT_EQ(Saved(g.Dump(), "TotalGames"), 1);
}

TEST(GameStates, TwoRunEndingContactsInOneFrameCountOnce) {
  Game g({{"TotalScore", 40}});
  g.StartRun();
  g.Dump();
  Game::Score(9, 0);
  Game::EndRun();
  Game::EndRun();
  g.Run("wait 2");
  const json d = g.Dump();
  EXPECT_EQ(Saved(d, "TotalGames"), 1);
  EXPECT_EQ(Saved(d, "TotalScore"), 49);
  int loses = 0;
  for (const std::string& sound : Game::Sounds(d)) loses += sound == "soundSource/loseSound";
  EXPECT_EQ(loses, 1);
}

TEST(GameStates, RestartGoesStraightIntoTheNextRun) {
  Game g;
  g.StartRun();
  g.EndRunAndOpenPopUp();
  g.Run("press RestartButton.OnClickRestartButton");
  // The menu state would hide the in-game screen at once and bring up the menu: neither happens.
  for (const char* later : {"frames 1", "wait 0.5"}) {
    g.Run(later);
    const json d = g.Dump();
    SCOPED_TRACE(later);
    EXPECT_EQ(d["state"], "GamePlayState");
    EXPECT_TRUE(d["isGameActive"].get<bool>());
    EXPECT_TRUE(Game::Shown(d, "UIManager.inGameUI"));
    EXPECT_FALSE(Game::Shown(d, "UIManager.mainMenu"));
    EXPECT_FALSE(Game::Shown(d, "GameOver"));
    EXPECT_FALSE(Game::Shown(d, "UIManager.panel"));
  }
}

}  // namespace
}  // namespace lw::testing
