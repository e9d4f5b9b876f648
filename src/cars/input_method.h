// The ways a player can steer; the scene picks one for the whole session. The desktop method
// reads the keyboard, the mouse and any gamepad together, as a desktop player expects. Touch
// steers as a finger leaves the screen; finger steers as it comes down, a refresh sooner than
// a lift can be told from a hold (the page's default on a touch screen).
#pragma once

#include <cstdint>

namespace lw {

enum class InputMethod : std::int32_t {
  KeyboardInput = 0,
  MouseInput = 1,
  TouchInput = 2,
  DesktopInput = 3,
  FingerDownInput = 4,
};

}  // namespace lw
