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

// The type's name as the game writes it ("LET_GO"), or "" for a value outside the four.
constexpr const char* ObstacleTypeName(ObstacleType type) {
  switch (type) {
    case ObstacleType::LET_GO:
      return "LET_GO";
    case ObstacleType::COINS:
      return "COINS";
    case ObstacleType::HOLDER:
      return "HOLDER";
    case ObstacleType::DIVIDER:
      return "DIVIDER";
  }
  return "";
}

}  // namespace lw
