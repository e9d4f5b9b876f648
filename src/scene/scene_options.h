// What the app tells the scene assembly about the session.
#pragma once

#include "cars/player_input_manager.h"

namespace lw {

struct SceneOptions {
  // Steering method; the desktop default, mouse, also serves touch screens.
  InputMethod inputType = InputMethod::MouseInput;
};

}  // namespace lw
