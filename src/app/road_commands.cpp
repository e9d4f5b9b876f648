#include "app/road_commands.h"

#include <array>
#include <optional>
#include <utility>

#include "app/session.h"
#include "frame/constants.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/scene.h"
#include "road/obstacle_type.h"
#include "road/spawn_manager.h"
#include "scene/road_slots.h"

namespace lw {

namespace {

constexpr std::array<std::pair<const char*, ObstacleType>, 3> kTypes{{
    {"LET_GO", ObstacleType::PickUp},
    {"COINS", ObstacleType::Coin},
    {"HOLDER", ObstacleType::Block},
}};

constexpr std::array<std::pair<const char*, float>, 4> kLanes{{
    {"LL", Constants::kLeftOuterLane},
    {"LR", Constants::kLeftInnerLane},
    {"RL", Constants::kRightInnerLane},
    {"RR", Constants::kRightOuterLane},
}};

template <class Value, std::size_t N>
std::optional<Value> Named(const std::array<std::pair<const char*, Value>, N>& table, const std::string& word) {
  for (const auto& [name, value] : table)
    if (word == name) return value;
  return std::nullopt;
}

// The busiest stretch of a real run holds a few rows of four lanes; this is several times that.
constexpr std::size_t kMostOnRoad = 64;

}  // namespace

bool RunRoadCommand(Session& session, const std::vector<std::string>& words, std::string& error) {
  if (words.size() != 2) {
    error = std::string("usage: lay ") + kRoadCommandArguments;
    return false;
  }
  const std::optional<ObstacleType> type = Named(kTypes, words[0]);
  if (!type) {
    error = "unknown road object '" + words[0] + "' (LET_GO, COINS, HOLDER)";
    return false;
  }
  const std::optional<float> lane = Named(kLanes, words[1]);
  if (!lane) {
    error = "unknown lane '" + words[1] + "' (LL, LR, RL, RR)";
    return false;
  }
  const GameManager* game = Managers::Game();
  SpawnManager* spawner = Managers::Spawner();
  if (!game || !game->isGameActive || !spawner) {
    // The spawner drops nothing outside a run either: a frozen road takes no new objects.
    error = "the road is laid only while a run is played";
    return false;
  }
  // With no track chosen the spawner drops nothing; the hand-laid road then uses the first
  // track's objects, so that a scenario can have the road it lays and nothing else.
  const std::vector<Template>* objects = spawner->TrackObjects();
  if (!objects) objects = &spawner->track1Objects;
  const int slot = FirstRoadSlotOf(*type);
  if (slot < 0 || slot >= static_cast<int>(objects->size())) {
    error = "the track has no " + words[0];
    return false;
  }
  // No more than the spawner could have dropped: one object a lane at its drop point at a time,
  // and never more on the road than its busiest stretch holds. A replay that lays without end
  // would otherwise cost time and memory that grow with the square of what it lays.
  if (spawner->obstacleParent) {
    std::size_t onRoad = 0;
    for (const GameObject* laid : spawner->obstacleParent->children()) {
      if (laid->destroyed()) continue;
      ++onRoad;
      const Vec3 at = laid->position();
      if (at.x == *lane && at.y == SpawnManager::kSpawnY) {
        error = "lane " + words[1] + " already has an object at the top of the road: a frame must pass first";
        return false;
      }
    }
    if (onRoad >= kMostOnRoad) {
      error = "the road already holds " + std::to_string(kMostOnRoad) + " objects, more than any run lays at once";
      return false;
    }
  }
  session.scene().Instantiate((*objects)[static_cast<std::size_t>(slot)],
                              {*lane, SpawnManager::kSpawnY, SpawnManager::kSpawnZ}, spawner->obstacleParent);
  return true;
}

}  // namespace lw
