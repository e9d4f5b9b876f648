// Whole runs of the assembled game, driven through the console as a player would, with the road
// laid by hand from the scene's own templates (the saved "Road" is set to 0 once the run has
// started, so the spawner lays nothing of its own): a coin caught, a coin missed on the right
// ending the run, and the roadside scrolling through many wraps without opening a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/constants.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/scene.h"
#include "road/obstacle.h"
#include "road/spawn_manager.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

class WholeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.Run({"wait 0.5", "press ContinueButton.OnClickContinueButton", "press ContinueButton.playButton", "set Road 0"});
    ASSERT_EQ(s_.Dump()["state"], "GamePlayState");
  }
  Scene& scene() { return s_.session().scene(); }
  // A road object of the first track, made from the spawner's own template, where it enters.
  GameObject& Lay(ObstacleType type, float x) {
    SpawnManager* spawner = Managers::Spawner();
    for (const Template& recipe : spawner->track1Objects) {
      GameObject* o = scene().Instantiate(recipe, {x, SpawnManager::kSpawnY, SpawnManager::kSpawnZ},
                                          scene().FindAny("Obstacles"));
      if (o->GetComponent<Obstacle>()->type == type) return *o;
      scene().Destroy(*o);
    }
    throw std::runtime_error("no template of that type");
  }
  Scenario s_;
};

TEST_F(WholeRun, ACoinCaughtThenACoinMissedOnTheRight) {
  Lay(ObstacleType::Coin, Constants::kLeftOuterLane);  // the left car's lane
  s_.Run("wait 3");
  auto d = s_.Dump();
  EXPECT_EQ(d["state"], "GamePlayState");
  EXPECT_EQ(d["score"]["currentScore"], 1);
  EXPECT_EQ(d["score"]["CoinIG"], 1);
  EXPECT_EQ(d["prefs"]["Collected"], 1);
  EXPECT_FLOAT_EQ(d["difficulty"]["spawnInterval"].get<float>(), 1.f - 0.01f);
  EXPECT_EQ(d["objects"]["InGameUI.score"]["text"], "1");
  EXPECT_TRUE(std::ranges::any_of(d["sounds"], [](const auto& p) { return p["clip"] == "collect"; }));
  EXPECT_TRUE(d["road"].empty());

  Lay(ObstacleType::Coin, Constants::kRightInnerLane);  // the right car stays in RR
  s_.Run("wait 3");
  d = s_.Dump();
  EXPECT_EQ(d["state"], "GameOverState");
  EXPECT_EQ(d["isGameActive"], false);
  EXPECT_EQ(d["prefs"]["RightBrain"], 1);
  EXPECT_FALSE(d["prefs"].contains("LeftBrain"));
  EXPECT_TRUE(std::ranges::any_of(d["sounds"], [](const auto& p) { return p["clip"] == "loseSound"; }));
  s_.Run("wait 1.5");
  d = s_.Dump();
  EXPECT_TRUE(d["objects"]["GameOver"]["shown"]);
  EXPECT_EQ(d["prefs"]["TotalGames"], 1);
  EXPECT_EQ(d["prefs"]["Coins"], 1);  // banked by the popup
}

TEST_F(WholeRun, TheRoadsideScrollsWithTheRoadAndStaysOneStrip) {
  GameObject* first = scene().FindAny("Scenery1");
  GameObject* second = scene().FindAny("Scenery2");
  ASSERT_TRUE(first && second);
  const float start = first->position().y;
  int wraps = 0;
  float lastLow = std::min(first->position().y, second->position().y);
  for (int frame = 0; frame < 120 * 40; ++frame) {
    s_.session().Frame({});
    const float a = first->position().y, b = second->position().y;
    const float low = std::min(a, b);
    if (low > lastLow + 1.f) ++wraps;
    lastLow = low;
    // The lower tile is never past the wrap line and the other is one tile above it: with their
    // copies two tiles away they cover the whole view in every frame.
    ASSERT_GT(low, -18.5f - 1e-3f) << "frame " << frame;
    ASSERT_NEAR(std::fabs(a - b), 18.5f, 1e-3f) << "frame " << frame;
  }
  EXPECT_NE(first->position().y, start);
  EXPECT_GE(wraps, 15);  // 40 s at 9 units per second
}

TEST_F(WholeRun, TheStartLineIsParkedAtTheTopDuringTheRun) {
  s_.Run("frames 1");
  const Vec3 at = scene().FindAny("StartLine.startL")->position();
  EXPECT_EQ(at, (Vec3{0.f, 12.f, 0.f}));
}

}  // namespace
}  // namespace lw::testing
