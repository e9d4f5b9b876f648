// Moving an object along its own axes: the step is turned by the object's rotation first, so a
// rotated object travels the way it faces. An unrotated object moves by the step as given, to
// the last bit.
#pragma once

#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/math.h"

namespace lw {

inline void TranslateInOwnAxes(GameObject& object, Vec3 step) {
  const float degrees = object.rotation();
  if (degrees != 0.f) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    step = {step.x * c - step.y * s, step.x * s + step.y * c, step.z};
  }
  object.Translate(step);
}

}  // namespace lw
