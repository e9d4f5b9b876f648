// A whole run with a block laid by hand on the left car: the crash ends the run, the popup opens
// 1.5 s later, and restart starts the next run straight away.
#include <gtest/gtest.h>

#include "cars/car.h"
#include "platform/sprite_renderer.h"
#include "road/obstacle.h"
#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

// A block on the road, right where the left car is.
void BlockOnTheLeftCar(Scene& scene) {
  GameObject& block = scene.CreateObject("", scene.FindAny("Obstacles"));
  block.listed = false;
  block.SetPosition(Managers::Game()->leftCar->gameObject().position());
  block.AddComponent<Obstacle>().type = ObstacleType::Block;
  block.AddComponent<BoxCollider>().size = {1.2f, 1.2f};
}

TEST(Run, ACrashEndsTheRunAndRestartStartsTheNextOneAtOnce) {
  Game g({{"Coins", 5}});
  g.StartRun();
  Managers::Score()->OnScore(1);
  Managers::Score()->AddRunCoin();
  BlockOnTheLeftCar(g.scene());
  g.Run("frames 1");
  json d = g.Dump();
  ASSERT_EQ(d["state"], "GameOverState");
  EXPECT_FALSE(d["cars"][0]["drawn"].get<bool>());
  EXPECT_EQ(d["prefs"]["LeftBrain"], 1);
  EXPECT_EQ(d["road"].size(), 1u);
  EXPECT_FALSE(d["road"][0]["moving"].get<bool>());

  g.Run("wait 1.5");
  d = g.Dump();
  EXPECT_TRUE(Game::Shown(d, "GameOver"));
  EXPECT_EQ(Game::TextOf(d, "GameOverPopUp.totalCoins"), "6");

  g.Run("press RestartButton.OnClickRestartButton");
  d = g.Dump();
  EXPECT_EQ(d["state"], "GamePlayState");
  EXPECT_TRUE(d["cars"][0]["drawn"].get<bool>());
  EXPECT_TRUE(Game::Shown(d, "UIManager.inGameUI"));
  EXPECT_FALSE(Game::Shown(d, "UIManager.mainMenu"));
  EXPECT_FALSE(Game::Shown(d, "GameOver"));
  EXPECT_EQ(Game::TextOf(d, "InGameUI.score"), "0");
  EXPECT_EQ(Game::TextOf(d, "InGameUI.runCoins"), "0");
  EXPECT_TRUE(d["road"].empty());
}

}  // namespace
}  // namespace lw::testing
