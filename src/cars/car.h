// A car: slides between its two lanes. (Lane changes come with the run.)
#pragma once

#include "platform/component.h"

namespace lw {

class Car : public Component {
 public:
  float leftLane = 0.f;
  float rightLane = 0.f;
  float rotationInterval = 0.f;
  float moveInterval = 0.f;
  float rotationDegree = 25.f;

  void ChangeLane() {}
};

}  // namespace lw
