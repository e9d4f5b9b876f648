// The pace of a run: obstacle speed and spawn interval.
#pragma once

#include "platform/component.h"

namespace lw {

class DifficultyManager : public Component {
 public:
  float obstacleSpeed = 9.f;
  float spawnInterval = 1.f;

  void ResetDifficulty() {}
};

}  // namespace lw
