// Lane changes: a slide to the other lane with the nose turned away and back, requests during a
// slide dropped, a car off its lanes left alone, and the turn's sign from where a car starts.
#include <gtest/gtest.h>

#include "road/road_world.h"

namespace lw::testing {
namespace {

class Cars : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.Wake();
    w_.Frames(1);
  }
  RoadWorld w_{{.cars = true}};
  GameObject& red() { return w_.red->gameObject(); }
  GameObject& blue() { return w_.blue->gameObject(); }
};

TEST_F(Cars, ASlideEndsExactlyInTheOtherLaneWithTheNoseStraight) {
  w_.red->ChangeLane();
  w_.Seconds(0.1);                     // the turn (0.075 s) is done, the slide (0.15 s) is not
  EXPECT_EQ(red().rotation(), -25.f);  // the left car turns clockwise towards the median
  EXPECT_GT(red().position().x, Constants::kLeftOuterLane);
  EXPECT_LT(red().position().x, Constants::kLeftInnerLane);
  EXPECT_TRUE(w_.red->turningRight());
  w_.Seconds(0.2);
  EXPECT_EQ(red().position().x, Constants::kLeftInnerLane);
  EXPECT_EQ(red().rotation(), 0.f);
  EXPECT_FALSE(w_.red->turningRight());
  EXPECT_FALSE(w_.red->turningLeft());

  w_.red->ChangeLane();  // and back, turning the other way
  w_.Seconds(0.1);
  EXPECT_EQ(red().rotation(), 25.f);
  EXPECT_TRUE(w_.red->turningLeft());
  w_.Seconds(0.2);
  EXPECT_EQ(red().position().x, Constants::kLeftOuterLane);
  EXPECT_EQ(red().rotation(), 0.f);
  EXPECT_FALSE(w_.red->turningRight());
  EXPECT_FALSE(w_.red->turningLeft());
}

TEST_F(Cars, TheRightCarTurnsItsNoseTheWayItSlides) {
  w_.blue->ChangeLane();  // from RR inwards, to the left of the screen: counterclockwise
  w_.Seconds(0.1);
  EXPECT_EQ(blue().rotation(), 25.f);
  w_.Seconds(0.2);
  EXPECT_EQ(blue().position().x, Constants::kRightInnerLane);
  EXPECT_EQ(blue().rotation(), 0.f);
  w_.blue->ChangeLane();
  w_.Seconds(0.1);
  EXPECT_EQ(blue().rotation(), -25.f);
  w_.Seconds(0.2);
  EXPECT_EQ(blue().position().x, Constants::kRightOuterLane);
  EXPECT_EQ(blue().rotation(), 0.f);
}

TEST_F(Cars, ASecondRequestDuringASlideIsDropped) {
  w_.red->ChangeLane();
  w_.Seconds(0.05);
  w_.red->ChangeLane();
  w_.Seconds(0.05);
  w_.red->ChangeLane();
  w_.Seconds(0.5);
  EXPECT_EQ(red().position().x, Constants::kLeftInnerLane);
  EXPECT_EQ(red().rotation(), 0.f);
  EXPECT_FALSE(w_.red->turningRight());
  EXPECT_FALSE(w_.red->turningLeft());
}

TEST_F(Cars, ACarOffBothLanesNeverMoves) {
  red().SetPosition({-2.f, -7.f, -2.f});
  w_.red->ChangeLane();
  EXPECT_EQ(w_.scene.tweens().size(), 0u);
  w_.Seconds(0.5);
  EXPECT_EQ(red().position().x, -2.f);
  EXPECT_EQ(red().rotation(), 0.f);
}

TEST_F(Cars, ASlideThatWasRunningWhenTheRunEndedCompletes) {
  w_.game->SetState<GamePlayState>();
  w_.red->ChangeLane();
  w_.Frames(3);
  w_.game->SetState<GameOverState>();
  w_.Seconds(0.3);
  EXPECT_EQ(red().position().x, Constants::kLeftInnerLane);
  EXPECT_EQ(red().rotation(), 0.f);
}

struct SignCase {
  float x;
  float sign;
};

class TurnSign : public ::testing::TestWithParam<SignCase> {};

TEST_P(TurnSign, FromWhereTheCarIsCreated) {
  RoadWorld w;
  GameObject& o = w.scene.CreateObject("car");
  o.SetPosition({GetParam().x, -7.f, -2.f});
  Car& car = o.AddComponent<Car>();
  w.Wake();
  EXPECT_EQ(car.sign(), GetParam().sign);
}

INSTANTIATE_TEST_SUITE_P(LeftMedianRight, TurnSign,
                         ::testing::Values(SignCase{-4.f, 1.f}, SignCase{-0.001f, 1.f}, SignCase{0.f, -1.f},
                                           SignCase{4.f, -1.f}));

}  // namespace
}  // namespace lw::testing
