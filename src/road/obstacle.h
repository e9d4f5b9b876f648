// Every object on the road, whether to catch, to dodge or only a divider mark: moves down the
// road at the pace of the run and judges what touches it.
//
// The judging happens whether or not the component is enabled: a frozen object (disabled at
// game over) no longer moves but still reacts to a car steered into it.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "road/obstacle_type.h"

namespace lw {

// The tags of what an object can touch.
namespace tags {
inline constexpr const char* LeftCar = "CAR";
inline constexpr const char* RightCar = "CAR2";
inline constexpr const char* LeftEnd = "END";
inline constexpr const char* RightEnd = "END2";
inline constexpr const char* Destroyer = "Destroyer";
}  // namespace tags

class Obstacle : public Component {
 public:
  ObstacleType myType = ObstacleType::LET_GO;

  void Update() override { Move(); }
  // One frame's travel: obstacleSpeed / spawnInterval world units per second along `direction`.
  void Move();
  void OnContactBegin(GameObject& other) override;

 private:
  void Catch(bool coin);
  void Miss(bool coin, bool rightHalf);
  void Crash(bool rightCar);
  void GameOver();

  Vec2 direction{0.f, -1.f};
};

}  // namespace lw
