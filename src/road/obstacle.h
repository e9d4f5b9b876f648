// Every object on the road: moves down at the run's pace and judges what touches it.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace lw {

enum class ObstacleType : std::int32_t { LET_GO = 0, COINS = 1, HOLDER = 2, DIVIDER = 3 };

class Obstacle : public Component {
 public:
  ObstacleType myType = ObstacleType::LET_GO;
};

}  // namespace lw
