// Lays objects on the road while a run is active: one routine drops an object into a lane of the
// left half, one into a lane of the right half, and one drops a pair of lane-divider marks. Also
// the two clean-ups of the game-over routine: freeze every object, and remove every object.
//
// The road draws from a random source of its own, seeded afresh as each run starts: a run's road
// is a function of its seed alone, whatever the session did before it (menus, earlier runs), so
// that the run can be played again from a record of its seed and its steering.
//
// The templates come from the scene, one array of objects and one divider per track; the saved
// "Road" picks the track at every drop. Only the first ten entries of an array are ever drawn;
// a shorter array simply drops nothing when the draw lands past its end.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/template.h"

namespace lw {

class GameObject;

class SpawnManager : public Component {
 public:
  static constexpr float kSpawnY = 14.f;      // just above the top of the view
  static constexpr float kSpawnZ = -1.f;      // in front of the road, behind the cars
  static constexpr float kDividerX = 2.7f;    // between the two lanes of each half
  static constexpr int kTemplatesDrawn = 10;  // indices 0..9

  std::vector<Template> track1Objects, track2Objects, track3Objects, track4Objects;
  Template track1Divider, track2Divider, track3Divider, track4Divider;
  // The container whose direct children are frozen and cleared; non-owning.
  GameObject* obstacleParent = nullptr;

  // The seed the next run's road starts from: the scene's seed at first, then each run's
  // follower (FollowingRoadSeed); a ranked run sets the seed it was given before it starts.
  std::uint32_t nextRunSeed = 1;

  // Finds the "Obstacles" container every created object goes under; takes the scene's seed.
  void Awake() override;

  // The seed of the road of the run under way, or of the last one.
  std::uint32_t runSeed() const { return runSeed_; }
  // The seed a run's road is followed by in the same session: spread over all 32 bits, so that
  // neighbouring seeds give unrelated sessions.
  static std::uint32_t FollowingRoadSeed(std::uint32_t seed);

  void StartSpawning();
  void StopSpawning();
  void FreezeObstacles();
  void ClearObstacles();

  Routine SpawnLeftHalf();
  Routine SpawnRightHalf();
  Routine SpawnDividers();

  // The templates of the track that the saved "Road" names, or null when it names none.
  const std::vector<Template>* TrackObjects() const;

 private:
  Routine SpawnHalf(float lane0, float lane1);
  const Template* TrackDivider() const;
  void Create(const Template& recipe, Vec3 at);

  GameObject* parent_ = nullptr;  // non-owning
  Random road_;
  std::uint32_t runSeed_ = 1;
};

}  // namespace lw
