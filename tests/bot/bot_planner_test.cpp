// The bot's lane choice on roads laid by hand: the nearest thing that matters decides, a block is
// never slid into when it is near, and a car in a slide is left alone.
#include <gtest/gtest.h>

#include "app/bot_planner.h"
#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

constexpr float kOuter = -4.f;
constexpr float kInner = -1.31f;
constexpr float kFloorPace = 21.95f;  // world units per second at the shortest spawn interval

struct Plan {
  const char* name;
  float carX;
  std::vector<SeenObject> road;
  bool letPickUpsPass;
  std::optional<float> want;
};

class LanePlan : public ::testing::TestWithParam<Plan> {};

TEST_P(LanePlan, HeadsForWhatMattersFirst) {
  const Plan& p = GetParam();
  const CarView car{p.carX, {kOuter, kInner}, true};
  EXPECT_EQ(PlanLane(car, p.road, kFloorPace, p.letPickUpsPass), p.want);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, LanePlan,
    ::testing::Values(
        Plan{"EmptyRoadStays", kOuter, {}, false, std::nullopt},
        Plan{"PickUpInTheOtherLane", kOuter, {{kInner, 6.f, false}}, false, kInner},
        Plan{"PickUpInOwnLaneStays", kInner, {{kInner, 6.f, false}}, false, std::nullopt},
        Plan{"BlockInOwnLaneLeaves", kInner, {{kInner, 6.f, true}}, false, kOuter},
        Plan{"BlockInTheOtherLaneStays", kOuter, {{kInner, 6.f, true}}, false, std::nullopt},
        // The nearest object decides, whatever order the road lists them in.
        Plan{"NearestFirst", kOuter, {{kOuter, 12.f, true}, {kInner, 3.f, false}}, false, kInner},
        // A block beside the car, not yet past it: the pick-up behind it must wait.
        Plan{"BlockBesideBlocksTheLane", kOuter, {{kInner, -7.f, true}, {kInner, 2.f, false}}, false, std::nullopt},
        // Once its top is below the car it is gone for good and the pick-up is next.
        Plan{"PassedBlockIsForgotten", kOuter, {{kInner, -9.f, true}, {kInner, 2.f, false}}, false, kInner},
        // A pick-up in the other lane with a block right behind it in that lane, closer than a
        // slide: the car does not go (it would arrive with the block).
        Plan{"NeverIntoANearBlock", kOuter, {{kInner, -4.8f, false}, {kInner, -2.f, true}}, false, std::nullopt},
        // Told to let pick-ups pass, the car leaves the lane of the next one.
        Plan{"LetsThePickUpPass", kInner, {{kInner, 6.f, false}}, true, kOuter},
        Plan{"LettingPassStaysAway", kOuter, {{kInner, 6.f, false}}, true, std::nullopt}),
    CaseName{});

TEST(LanePlan, ACarInASlideIsLeftAlone) {
  const CarView sliding{-2.5f, {kOuter, kInner}, false};
  EXPECT_EQ(PlanLane(sliding, {{kInner, 6.f, true}}, kFloorPace, false), std::nullopt);
}

}  // namespace
}  // namespace lw::testing
