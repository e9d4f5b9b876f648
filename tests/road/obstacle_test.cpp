// Road objects on the move: their pace, the freeze, and whole contacts as a run produces them
// (cars in their lanes, the end lines below them, the destroyer further down).
#include <gtest/gtest.h>

#include "road/road_world.h"

namespace lw::testing {
namespace {

class MovingWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.Wake();
    w_.Frames(1);
    w_.game->SetState<GamePlayState>();  // no "Road": only what the test places is on the road
  }
  RoadWorld w_{{.cars = true, .lines = true, .garage = true}};
};

TEST_F(MovingWorld, ObjectsMoveAtSpeedOverInterval) {
  GameObject& o = w_.Place(ObstacleType::Divider, 0.f, 10.f);
  w_.Frames(1);  // its first frame: it starts
  const float y0 = o.position().y;
  w_.Seconds(1);
  EXPECT_NEAR(y0 - o.position().y, 9.f, 1e-3);
  EXPECT_EQ(o.position().x, 0.f);
  EXPECT_EQ(o.position().z, -1.f);
}

TEST_F(MovingWorld, HalvingTheIntervalDoublesTheSpeedOfEverythingOnTheRoadAtOnce) {
  GameObject& a = w_.Place(ObstacleType::Divider, -2.7f, 10.f);
  GameObject& b = w_.Place(ObstacleType::PickUp, Constants::kRightOuterLane, 12.f);
  w_.Frames(1);
  const float a0 = a.position().y, b0 = b.position().y;
  w_.Frames(1);
  const float stepA = a0 - a.position().y, stepB = b0 - b.position().y;
  w_.difficulty->spawnInterval /= 2;
  const float a1 = a.position().y, b1 = b.position().y;
  w_.Frames(1);
  EXPECT_NEAR(a1 - a.position().y, 2 * stepA, 1e-5);
  EXPECT_NEAR(b1 - b.position().y, 2 * stepB, 1e-5);
}

TEST_F(MovingWorld, AFrozenObjectStaysPut) {
  GameObject& o = w_.Place(ObstacleType::Block, Constants::kRightInnerLane, 5.f);
  w_.Frames(2);
  o.GetComponent<Obstacle>()->enabled = false;
  const Vec3 at = o.position();
  w_.Seconds(0.5);
  EXPECT_EQ(o.position(), at);
}

TEST_F(MovingWorld, ACoinInTheCarsLaneIsCaught) {
  w_.Place(ObstacleType::Coin, Constants::kLeftOuterLane, 2.f);
  w_.Seconds(1.5);
  EXPECT_EQ(w_.score->currentScore, 1);
  EXPECT_EQ(w_.score->runCoins, 1);
  EXPECT_EQ(w_.Pref(keys::kCollected), 1);
  EXPECT_EQ(w_.OnRoad(), 0);
  EXPECT_EQ(w_.StateName(), "GamePlayState");
}

TEST_F(MovingWorld, ACoinLetThroughOnTheRightEndsTheRunWhereItWas) {
  GameObject& coin = w_.Place(ObstacleType::Coin, Constants::kRightInnerLane, 0.f);  // the right car is in RR
  float lastY = 0.f;
  // The coin's memory goes at the end of the frame that destroys it: watch the road, not the coin.
  while (w_.OnRoad() > 0) {
    lastY = coin.position().y;
    w_.Frames(1);
  }
  EXPECT_EQ(w_.StateName(), "GameOverState");
  EXPECT_EQ(w_.Pref(keys::kRightBrain), 1);
  EXPECT_EQ(w_.Pref(keys::kLeftBrain), 0);
  EXPECT_TRUE(w_.garage->coinBurst->isPlaying());
  const Vec3 fx = w_.garage->coinBurst->gameObject().position();
  EXPECT_FLOAT_EQ(fx.x, Constants::kRightInnerLane);
  // Where the coin stood when it touched the line (its last position), just above the line.
  EXPECT_NEAR(fx.y, lastY, 0.2f);
  EXPECT_GT(fx.y, -10.5f);
}

TEST_F(MovingWorld, ADodgedBlockIsCountedOnceAndGoesOnToTheDestroyer) {
  GameObject& block = w_.Place(ObstacleType::Block, Constants::kLeftInnerLane, 0.f);  // the left car is in LL
  while (block.position().y > -12.f) w_.Frames(1);
  EXPECT_EQ(w_.Pref(keys::kDodged), 1);
  EXPECT_FALSE(block.destroyed());
  EXPECT_TRUE(block.GetComponent<Obstacle>()->enabled);
  w_.Seconds(0.5);
  EXPECT_EQ(w_.OnRoad(), 0);
  EXPECT_EQ(w_.Pref(keys::kDodged), 1);
  EXPECT_EQ(w_.StateName(), "GamePlayState");
}

TEST_F(MovingWorld, ABlockHittingTheRightCarCountsOnTheRightAndStaysUntilCleared) {
  GameObject& block = w_.Place(ObstacleType::Block, Constants::kRightOuterLane, 0.f);
  w_.Seconds(1);
  EXPECT_EQ(w_.StateName(), "GameOverState");
  EXPECT_EQ(w_.Pref(keys::kRightBrain), 1);
  EXPECT_EQ(w_.Pref(keys::kLeftBrain), 0);
  EXPECT_FALSE(w_.garage->rightCar->GetComponent<SpriteRenderer>()->enabled);
  EXPECT_FALSE(block.destroyed());
  EXPECT_FALSE(block.GetComponent<Obstacle>()->enabled);
  w_.Seconds(1.5);
  EXPECT_EQ(w_.OnRoad(), 0);
}

// Once the run has ended the frozen road is scenery: a car steered into a frozen coin or block,
// and back out and in again, scores nothing, counts nothing and replays no crash.
TEST(FrozenRoad, ACarSteeredThroughItAfterGameOverChangesNothing) {
  for (const ObstacleType type : {ObstacleType::Coin, ObstacleType::PickUp, ObstacleType::Block}) {
    SCOPED_TRACE(ObstacleTypeName(type));
    RoadWorld world{{.cars = true, .lines = true, .garage = true}};
    world.Wake();
    world.Frames(1);
    world.game->SetState<GamePlayState>();
    world.input->inputType = InputMethod::KeyboardInput;
    world.Place(type, Constants::kLeftInnerLane, -6.5f);  // beside the left car
    world.game->SetState<GameOverState>();
    const int leftBrain = world.Pref(keys::kLeftBrain);
    InputState left;
    left.keysDown.push_back(Key::Left);
    for (int pass = 0; pass < 3; ++pass) {  // in, out, in again
      world.Frames(1, left);
      world.Seconds(0.3);
    }
    EXPECT_EQ(world.score->currentScore, 0);
    EXPECT_EQ(world.score->runCoins, 0);
    EXPECT_EQ(world.Pref(keys::kCollected), 0);
    EXPECT_EQ(world.Pref(keys::kLeftBrain), leftBrain);
    EXPECT_TRUE(world.garage->leftCar->GetComponent<SpriteRenderer>()->enabled) << "the crash effect came back";
    EXPECT_EQ(world.OnRoad(), 1) << "the frozen object waits for the road to be cleared";
  }
}

}  // namespace
}  // namespace lw::testing
