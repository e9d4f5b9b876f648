/*
 * Fills the road through three coroutines that share one seeded random source. StartSpawning seeds
 * the source and starts them; each waits a random part of a second, then drops and waits in turn
 * while the run is active. The run must therefore be active when those first waits end, or the
 * routines finish without a drop. Awake has to come before the first start, as it finds the
 * container and takes the scene's seed.
 */
#include "road/spawn_manager.h"

#include "frame/constants.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "road/difficulty_manager.h"
#include "road/obstacle.h"

namespace lw {

namespace {
bool RunActive() {
  const GameManager* game = Managers::Game();
  return game && game->isGameActive;
}
}  // namespace

void SpawnManager::Awake() {
  // FreezeObstacles and ClearObstacles walk obstacleParent instead, so both must name the same
  // container for them to reach what Create makes.
  parent_ = scene().Find("Obstacles");
  nextRunSeed = scene().seed();
}

std::uint32_t SpawnManager::FollowingRoadSeed(std::uint32_t seed) {
  // The finaliser of a well-known 32-bit hash, after a step of the golden ratio.
  std::uint32_t x = seed + 0x9E3779B9u;
  // Xor-shifts and odd multipliers can all be undone, so two different seeds never share a
  // follower.
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x;
}

void SpawnManager::StartSpawning() {
  runSeed_ = nextRunSeed;
  road_.Seed(runSeed_);
  // Set at once, so a seed meant for a particular run has to be stored after this and before the
  // next start.
  nextRunSeed = FollowingRoadSeed(runSeed_);
  // The routines draw from the same source, so the order they run in is part of what a seed means.
  StartCoroutine(SpawnLeftHalf());
  StartCoroutine(SpawnRightHalf());
  StartCoroutine(SpawnDividers());
}

void SpawnManager::StopSpawning() { StopAllCoroutines(); }

void SpawnManager::FreezeObstacles() {
  if (!obstacleParent) return;
  for (GameObject* child : obstacleParent->children())
    if (auto* obstacle = child->GetComponent<Obstacle>()) obstacle->enabled = false;
}

void SpawnManager::ClearObstacles() {
  if (!obstacleParent) return;
  // Destruction waits for the end of the frame, so the list stays whole while it is walked.
  for (GameObject* child : obstacleParent->children()) scene().Destroy(*child);
}

const std::vector<Template>* SpawnManager::TrackObjects() const {
  switch (scene().prefs().GetInt(keys::kRoad)) {
    case 1:
      return &track1Objects;
    case 2:
      return &track2Objects;
    case 3:
      return &track3Objects;
    case 4:
      return &track4Objects;
    default:
      return nullptr;
  }
}

const Template* SpawnManager::TrackDivider() const {
  switch (scene().prefs().GetInt(keys::kRoad)) {
    case 1:
      return &track1Divider;
    case 2:
      return &track2Divider;
    case 3:
      return &track3Divider;
    case 4:
      return &track4Divider;
    default:
      return nullptr;
  }
}

void SpawnManager::Create(const Template& recipe, Vec3 at) { scene().Instantiate(recipe, at, parent_); }

Routine SpawnManager::SpawnLeftHalf() { return SpawnHalf(Constants::kLeftOuterLane, Constants::kLeftInnerLane); }

Routine SpawnManager::SpawnRightHalf() { return SpawnHalf(Constants::kRightInnerLane, Constants::kRightOuterLane); }

Routine SpawnManager::SpawnHalf(float lane0, float lane1) {
  co_await WaitForSeconds{road_.Range(0.f, 1.f)};
  while (RunActive()) {
    // Index and lane are both drawn before the track is looked at, so a drop that yields nothing
    // uses as many draws as one that does.
    const int index = road_.Range(0, kTemplatesDrawn);
    const float x = road_.Range(0, 2) == 0 ? lane0 : lane1;
    // A track whose array is shorter than ten drops nothing when the draw lands past its end.
    if (const auto* objects = TrackObjects(); objects && index < static_cast<int>(objects->size()))
      Create((*objects)[static_cast<std::size_t>(index)], {x, kSpawnY, kSpawnZ});
    const DifficultyManager* difficulty = Managers::Difficulty();
    if (!difficulty) co_return;
    // Read afresh on each pass, so a change of pace takes effect from the next wait.
    co_await WaitForSeconds{difficulty->spawnInterval};
  }
}

Routine SpawnManager::SpawnDividers() {
  co_await WaitForSeconds{road_.Range(0.f, 1.f)};
  while (RunActive()) {
    if (const Template* mark = TrackDivider()) {
      Create(*mark, {-kDividerX, kSpawnY, kSpawnZ});
      Create(*mark, {kDividerX, kSpawnY, kSpawnZ});
    }
    const DifficultyManager* difficulty = Managers::Difficulty();
    if (!difficulty) co_return;
    // Four pairs of marks to one object of a half: an interval of 0.8 s gives a pair every 0.2 s.
    co_await WaitForSeconds{difficulty->spawnInterval * 0.25f};
  }
}

}  // namespace lw
