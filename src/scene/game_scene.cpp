/*
 * Passes one SceneBuilder through the build parts in a fixed order, then wakes all components once
 * every object exists, the registry's first.
 */
#include "scene/game_scene.h"

#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

void AssembleScene(Scene& scene, const SceneOptions& options) {
  SceneBuilder b(scene, options);
  BuildFrame(b);
  BuildWorld(b);
  BuildCars(b);
  BuildScreens(b);
  BuildRoad(b);
  BuildGarage(b);
  BuildServices(b);
  WireSoundLevels(b);
  BuildFeedback(b);
  BuildPauseAndKeys(b);
  BuildSaveNotice(b);
  scene.AwakeAll(b.registry);
}

}  // namespace lw
