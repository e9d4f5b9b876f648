#pragma once

#include <cstdint>

namespace lw {

// The two screens (and the game-over popup, which ActivateUI leaves alone).
enum class Menus : std::int32_t { MAIN = 0, INGAME = 1, GAMEOVER = 2 };

}  // namespace lw
