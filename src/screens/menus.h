#pragma once

#include <cstdint>

namespace lw {

// The two screens (and the game-over popup, which ActivateUI leaves alone).
enum class Menus : std::int32_t { Main = 0, InGame = 1, GameOver = 2 };

}  // namespace lw
