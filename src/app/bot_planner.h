// The bot's judgement, apart from the game: given what a player sees of one half of the road
// (the objects coming down it, their lanes and heights, and how fast they come) and where that
// half's car is, which lane the car should head for now. Kept free of the scene so the rules can
// be tried on a road laid by hand.
#pragma once

#include <optional>
#include <vector>

namespace lw {

// One road object of a half, as seen on screen: its lane (x), its height (y, world units, the
// car's band is around y -7) and whether it is a block to dodge rather than a pick-up to catch.
struct SeenObject {
  float x = 0.f;
  float y = 0.f;
  bool block = false;
};

struct CarView {
  float x = 0.f;         // where the car is now
  float lanes[2] = {};   // its two lanes
  bool resting = false;  // not in a slide, so a tap moves it
};

struct RoadGeometry {
  float carY = -7.f;
  float carHalfHeight = 1.3f;
  float objectHalfHeight = 0.6f;
  float slideSeconds = 0.15f;
};

// The lane the car should be in now: the lane of the nearest pick-up not yet caught, or the
// other lane than the nearest block not yet passed. With `letPickUpsPass` pick-ups are dodged
// like blocks, so the next one is missed and the run ends the way a player's does. Null when
// the car may stay where it is. A slide is never started into a lane where a block would reach
// the car before the slide is over (`speed` in world units per second).
//
// This form works on `objects` in place (they are left sorted by height, the passed ones gone),
// so that a caller planning every frame can keep one list and its room.
std::optional<float> PlanLaneInPlace(const CarView& car, std::vector<SeenObject>& objects, float speed,
                                     bool letPickUpsPass, const RoadGeometry& road = {});

inline std::optional<float> PlanLane(const CarView& car, std::vector<SeenObject> objects, float speed,
                                     bool letPickUpsPass, const RoadGeometry& road = {}) {
  return PlanLaneInPlace(car, objects, speed, letPickUpsPass, road);
}

}  // namespace lw
