// The three ways a player can steer; the scene picks one for the whole session.
#pragma once

#include <cstdint>

namespace lw {

enum class InputMethod : std::int32_t { KeyboardInput = 0, MouseInput = 1, TouchInput = 2 };

}  // namespace lw
