// Which kind of road object each of a track's ten template slots holds.
#pragma once

#include <array>

#include "road/obstacle_type.h"
#include "road/spawn_manager.h"

namespace lw {

// Four pick-ups, three coins, three blocks, spread out so that a short array (a track made with
// fewer) still keeps a mix.
inline constexpr std::array<ObstacleType, SpawnManager::kTemplatesDrawn> kRoadSlots{
    ObstacleType::PickUp, ObstacleType::Coin,   ObstacleType::Block, ObstacleType::PickUp, ObstacleType::Coin,
    ObstacleType::Block,  ObstacleType::PickUp, ObstacleType::Coin,  ObstacleType::Block,  ObstacleType::PickUp};

// The first slot that holds `type`, or -1 (a divider has no slot: it has its own template).
constexpr int FirstRoadSlotOf(ObstacleType type) {
  for (std::size_t i = 0; i < kRoadSlots.size(); ++i)
    if (kRoadSlots[i] == type) return static_cast<int>(i);
  return -1;
}

}  // namespace lw
