// Lays objects on the road while a run is active: one routine drops an object into a lane of the
// left half, one into a lane of the right half, and one drops a pair of lane-divider marks. Also
// the two clean-ups of the game-over routine: freeze every object, and remove every object.
//
// The templates come from the scene, one array of objects and one divider per track; the saved
// "Road" picks the track at every drop. Only the first ten entries of an array are ever drawn;
// a shorter array simply drops nothing when the draw lands past its end.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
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

  std::vector<Template> red, red2, red3, red4;
  Template divider, divider2, divider3, divider4;
  // The container whose direct children are frozen and cleared; non-owning.
  GameObject* obstacleParent = nullptr;

  // Finds the "Obstacles" container every created object goes under.
  void Awake() override;

  void StartSpawning();
  void StopSpawning();
  void RukoObstacles();
  void ClearObstacles();

  Routine SpawnRed();
  Routine SpawnBlue();
  Routine Divideleft();

  // The templates of the track that the saved "Road" names, or null when it names none.
  const std::vector<Template>* TrackObjects() const;

 private:
  Routine SpawnHalf(float lane0, float lane1);
  const Template* TrackDivider() const;
  void Create(const Template& recipe, Vec3 at);

  GameObject* parent = nullptr;  // non-owning
};

}  // namespace lw
