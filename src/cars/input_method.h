// The ways a player can steer; the scene picks one for the whole session. The desktop method
// reads the keyboard, the mouse and any gamepad together, as a desktop player expects.
#pragma once

#include <cstdint>

namespace lw {

enum class InputMethod : std::int32_t { KeyboardInput = 0, MouseInput = 1, TouchInput = 2, DesktopInput = 3 };

}  // namespace lw
