// A car: rests in one of its two lanes and slides to the other on request, turning its nose away
// from straight as the slide starts and back when it arrives.
//
// The scene sets the lanes and durations. A request that comes while a slide is running is
// dropped, not queued: the player's tap during a slide does nothing.
#pragma once

#include "platform/component.h"

namespace lw {

class Car : public Component {
 public:
  float leftLane = 0.f;          // x of one lane (world units)
  float rightLane = 0.f;         // x of the other lane
  float rotationInterval = 0.f;  // seconds of each turning tween
  float moveInterval = 0.f;      // seconds of the sideways slide
  float rotationDegree = 25.f;   // how far the nose turns during a slide

  // Reads the position the car is created at, which decides which way its nose turns.
  void Awake() override;

  // To the other lane if the car rests exactly in one of its lanes; otherwise nothing.
  void ChangeLane();

  // For tests and the console: the turn flags and the sign that mirrors the turn.
  bool turningRight() const { return rotateRight_; }
  bool turningLeft() const { return rotateLeft_; }
  float sign() const { return laneSign_; }

 private:
  // Start and completion callbacks of the slide: the first call turns away, the second back.
  void RotateCarRight();
  void RotateCarLeft();

  bool rotateRight_ = false;
  bool rotateLeft_ = false;
  // +1 for a car created left of x = 0, -1 at or right of it, so both cars turn their noses
  // towards the median when they slide towards it.
  float laneSign_ = -1.f;
};

}  // namespace lw
