// Road objects on the move: their pace, the freeze, and whole contacts as a run produces them
// (cars in their lanes, the end lines below them, the destroyer further down).
#include <gtest/gtest.h>

#include "road/road_world.h"

namespace lw::testing {
namespace {

class MovingWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Wake();
    w.Frames(1);
    w.game->SetState<GamePlayState>();  // no "Road": only what the test places is on the road
  }
  RoadWorld w{{.cars = true, .lines = true, .garage = true}};
};

TEST_F(MovingWorld, ObjectsMoveAtSpeedOverInterval) {
  GameObject& o = w.Place(ObstacleType::DIVIDER, 0.f, 10.f);
  w.Frames(1);  // its first frame: it starts
  const float y0 = o.position().y;
  w.Seconds(1);
  EXPECT_NEAR(y0 - o.position().y, 9.f, 1e-3);
  EXPECT_EQ(o.position().x, 0.f);
  EXPECT_EQ(o.position().z, -1.f);
}

TEST_F(MovingWorld, HalvingTheIntervalDoublesTheSpeedOfEverythingOnTheRoadAtOnce) {
  GameObject& a = w.Place(ObstacleType::DIVIDER, -2.7f, 10.f);
  GameObject& b = w.Place(ObstacleType::LET_GO, Constants::RR, 12.f);
  w.Frames(1);
  const float a0 = a.position().y, b0 = b.position().y;
  w.Frames(1);
  const float stepA = a0 - a.position().y, stepB = b0 - b.position().y;
  w.difficulty->spawnInterval /= 2;
  const float a1 = a.position().y, b1 = b.position().y;
  w.Frames(1);
  EXPECT_NEAR(a1 - a.position().y, 2 * stepA, 1e-5);
  EXPECT_NEAR(b1 - b.position().y, 2 * stepB, 1e-5);
}

TEST_F(MovingWorld, AFrozenObjectStaysPut) {
  GameObject& o = w.Place(ObstacleType::HOLDER, Constants::RL, 5.f);
  w.Frames(2);
  o.GetComponent<Obstacle>()->enabled = false;
  const Vec3 at = o.position();
  w.Seconds(0.5);
  EXPECT_EQ(o.position(), at);
}

TEST_F(MovingWorld, ACoinInTheCarsLaneIsCaught) {
  w.Place(ObstacleType::COINS, Constants::LL, 2.f);
  w.Seconds(1.5);
  EXPECT_EQ(w.score->currentScore, 1);
  EXPECT_EQ(w.score->CoinIG, 1);
  EXPECT_EQ(w.Pref(keys::Collected), 1);
  EXPECT_EQ(w.OnRoad(), 0);
  EXPECT_EQ(w.StateName(), "GamePlayState");
}

TEST_F(MovingWorld, ACoinLetThroughOnTheRightEndsTheRunWhereItWas) {
  GameObject& coin = w.Place(ObstacleType::COINS, Constants::RL, 0.f);  // the right car is in RR
  float lastY = 0.f;
  // The coin's memory goes at the end of the frame that destroys it: watch the road, not the coin.
  while (w.OnRoad() > 0) {
    lastY = coin.position().y;
    w.Frames(1);
  }
  EXPECT_EQ(w.StateName(), "GameOverState");
  EXPECT_EQ(w.Pref(keys::RightBrain), 1);
  EXPECT_EQ(w.Pref(keys::LeftBrain), 0);
  EXPECT_TRUE(w.garage->CoinBlast->isPlaying());
  const Vec3 fx = w.garage->CoinBlast->gameObject().position();
  EXPECT_FLOAT_EQ(fx.x, Constants::RL);
  // Where the coin stood when it touched the line (its last position), just above the line.
  EXPECT_NEAR(fx.y, lastY, 0.2f);
  EXPECT_GT(fx.y, -10.5f);
}

TEST_F(MovingWorld, ADodgedBlockIsCountedOnceAndGoesOnToTheDestroyer) {
  GameObject& block = w.Place(ObstacleType::HOLDER, Constants::LR, 0.f);  // the left car is in LL
  while (block.position().y > -12.f) w.Frames(1);
  EXPECT_EQ(w.Pref(keys::Dodged), 1);
  EXPECT_FALSE(block.destroyed());
  EXPECT_TRUE(block.GetComponent<Obstacle>()->enabled);
  w.Seconds(0.5);
  EXPECT_EQ(w.OnRoad(), 0);
  EXPECT_EQ(w.Pref(keys::Dodged), 1);
  EXPECT_EQ(w.StateName(), "GamePlayState");
}

TEST_F(MovingWorld, ABlockHittingTheRightCarCountsOnTheRightAndStaysUntilCleared) {
  GameObject& block = w.Place(ObstacleType::HOLDER, Constants::RR, 0.f);
  w.Seconds(1);
  EXPECT_EQ(w.StateName(), "GameOverState");
  EXPECT_EQ(w.Pref(keys::RightBrain), 1);
  EXPECT_EQ(w.Pref(keys::LeftBrain), 0);
  EXPECT_FALSE(w.garage->CAR2->GetComponent<SpriteRenderer>()->enabled);
  EXPECT_FALSE(block.destroyed());
  EXPECT_FALSE(block.GetComponent<Obstacle>()->enabled);
  w.Seconds(1.5);
  EXPECT_EQ(w.OnRoad(), 0);
}

// Once the run has ended the frozen road is scenery: a car steered into a frozen coin or block,
// and back out and in again, scores nothing, counts nothing and replays no crash.
TEST(FrozenRoad, ACarSteeredThroughItAfterGameOverChangesNothing) {
  for (const ObstacleType type : {ObstacleType::COINS, ObstacleType::LET_GO, ObstacleType::HOLDER}) {
    SCOPED_TRACE(ObstacleTypeName(type));
    RoadWorld world{{.cars = true, .lines = true, .garage = true}};
    world.Wake();
    world.Frames(1);
    world.game->SetState<GamePlayState>();
    world.input->inputType = InputMethod::KeyboardInput;
    world.Place(type, Constants::LR, -6.5f);  // beside the left car
    world.game->SetState<GameOverState>();
    const int leftBrain = world.Pref(keys::LeftBrain);
    InputState left;
    left.keysDown.push_back(Key::Left);
    for (int pass = 0; pass < 3; ++pass) {  // in, out, in again
      world.Frames(1, left);
      world.Seconds(0.3);
    }
    EXPECT_EQ(world.score->currentScore, 0);
    EXPECT_EQ(world.score->CoinIG, 0);
    EXPECT_EQ(world.Pref(keys::Collected), 0);
    EXPECT_EQ(world.Pref(keys::LeftBrain), leftBrain);
    EXPECT_TRUE(world.garage->CAR1->GetComponent<SpriteRenderer>()->enabled) << "the crash effect came back";
    EXPECT_EQ(world.OnRoad(), 1) << "the frozen object waits for the road to be cleared";
  }
}

}  // namespace
}  // namespace lw::testing
