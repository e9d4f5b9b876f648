// Reads the steering input of a frame and turns it into lane changes.
#pragma once

#include <cstdint>

#include "platform/component.h"

namespace lw {

enum class InputMethod : std::int32_t { KeyboardInput = 0, MouseInput = 1, TouchInput = 2 };

class PlayerInputManager : public Component {
 public:
  bool isActive = false;
  InputMethod inputType = InputMethod::KeyboardInput;
};

}  // namespace lw
