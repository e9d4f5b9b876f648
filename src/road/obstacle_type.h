// The four kinds of road object, stored as 32-bit integers.
#pragma once

#include <cstdint>

namespace lw {

enum class ObstacleType : std::int32_t {
  PickUp = 0,   // a pick-up: must be caught
  Coin = 1,     // a coin: must be caught, and earns a coin
  Block = 2,    // a block: must be dodged
  Divider = 3,  // a lane-divider mark: scenery only
};

// The type's name as the game writes it ("LET_GO"), or "" for a value outside the four.
constexpr const char* ObstacleTypeName(ObstacleType type) {
  switch (type) {
    case ObstacleType::PickUp:
      return "LET_GO";
    case ObstacleType::Coin:
      return "COINS";
    case ObstacleType::Block:
      return "HOLDER";
    case ObstacleType::Divider:
      return "DIVIDER";
  }
  return "";
}

}  // namespace lw
