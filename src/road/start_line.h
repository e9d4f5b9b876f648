// Holds the start-line marking at the top of the road while a run is active; outside a run the
// marking is left wherever it is.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace lw {

class GameObject;

class StartLine : public Component {
 public:
  // Two units below where the road objects enter.
  static constexpr Vec3 kParked{0.f, 12.f, 0.f};

  GameObject* startL = nullptr;  // non-owning

  void Update() override { StartLineFunction(); }
  void StartLineFunction();
};

}  // namespace lw
