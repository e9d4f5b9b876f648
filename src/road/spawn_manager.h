// Lays objects on the road while a run is active.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;

class SpawnManager : public Component {
 public:
  GameObject* obstacleParent = nullptr;

  void StartSpawning() {}
  void RukoObstacles() {}
  void ClearObstacles() {}
};

}  // namespace lw
