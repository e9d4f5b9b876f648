// The registry's entry for the main camera; it only holds the reference.
#pragma once

#include "platform/component.h"

namespace lw {

class Camera;

class CameraManager : public Component {
 public:
  Camera* camera = nullptr;  // non-owning, set by the scene
};

}  // namespace lw
