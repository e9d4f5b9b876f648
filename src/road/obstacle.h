// Every object on the road, whether to catch, to dodge or only a divider mark: moves down the
// road at the pace of the run and judges what touches it.
//
// The judging happens whether or not the component is enabled: a frozen object (disabled at
// game over) no longer moves but still reacts to a car steered into it.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "road/obstacle_type.h"

namespace lw {

class ContactSystem;

// The tags of what an object can touch.
namespace tags {
inline constexpr const char* kLeftCar = "CAR";
inline constexpr const char* kRightCar = "CAR2";
inline constexpr const char* kLeftEnd = "END";
inline constexpr const char* kRightEnd = "END2";
inline constexpr const char* kDestroyer = "Destroyer";
}  // namespace tags

// The layers of the boxes on and around the road. Only an obstacle reacts to a contact, and only
// to the tags above (OnContactBegin): a pick-up, coin or block to the cars, the end lines and the
// destroyer; a divider mark to the destroyer alone.
namespace layers {
inline constexpr std::uint8_t kRoadObject = 0;  // the default, so a box laid by hand is one
inline constexpr std::uint8_t kDivider = 1;
inline constexpr std::uint8_t kCar = 2;
inline constexpr std::uint8_t kEndLine = 3;
inline constexpr std::uint8_t kDestroyer = 4;
}  // namespace layers

// Keeps every pair of layers that could never react to each other out of the contact step,
// since most of the road's boxes are divider marks that only ever meet the destroyer.
void KeepApartWhatNeverReacts(ContactSystem& contacts);

class Obstacle : public Component {
 public:
  ObstacleType type = ObstacleType::PickUp;

  void Update() override { Move(); }
  // One frame's travel: obstacleSpeed / spawnInterval world units per second along `direction`.
  void Move();
  void OnContactBegin(GameObject& other) override;

 private:
  void Catch(bool coin);
  void Miss(bool coin, bool rightHalf);
  void Crash(bool rightCar);
  void GameOver();

  Vec2 direction_{0.f, -1.f};
};

}  // namespace lw
