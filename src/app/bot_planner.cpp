#include "app/bot_planner.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {
// Half a lane apart counts as the same lane: the objects sit exactly on the lanes.
bool SameLane(float a, float b) { return std::fabs(a - b) < 0.5f; }
}  // namespace

std::optional<float> PlanLaneInPlace(const CarView& car, std::vector<SeenObject>& objects, float speed,
                                     bool letPickUpsPass, const RoadGeometry& road) {
  // Heights between which an object overlaps the car's band.
  const float bandTop = road.carY + road.carHalfHeight + road.objectHalfHeight;
  const float bandBottom = road.carY - road.carHalfHeight - road.objectHalfHeight;
  // An object below the band has passed the car for good; nothing more can be done about it.
  std::erase_if(objects, [&](const SeenObject& o) { return o.y < bandBottom; });
  if (objects.empty()) return std::nullopt;
  std::sort(objects.begin(), objects.end(), [](const SeenObject& a, const SeenObject& b) { return a.y < b.y; });

  const SeenObject& next = objects.front();
  const bool avoid = next.block || letPickUpsPass;
  const float other = SameLane(next.x, car.lanes[0]) ? car.lanes[1] : car.lanes[0];
  const float want = avoid ? other : (SameLane(next.x, car.lanes[0]) ? car.lanes[0] : car.lanes[1]);
  if (SameLane(car.x, want) || !car.resting) return std::nullopt;

  // Never slide into a block that reaches the band before the slide has carried the car there:
  // wait for it to pass instead (the next object is then the one to plan for).
  const float reach = speed * road.slideSeconds;
  for (const SeenObject& o : objects)
    if (o.block && SameLane(o.x, want) && o.y - reach < bandTop) return std::nullopt;
  return want;
}

}  // namespace lw
