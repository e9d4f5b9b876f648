// The four kinds of road object, stored as 32-bit integers.
#pragma once

#include <cstdint>

namespace lw {

enum class ObstacleType : std::int32_t {
  LET_GO = 0,   // a pick-up: must be caught
  COINS = 1,    // a coin: must be caught, and earns a coin
  HOLDER = 2,   // a block: must be dodged
  DIVIDER = 3,  // a lane-divider mark: scenery only
};

}  // namespace lw
