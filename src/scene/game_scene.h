// Assembles the game's one scene in code and wakes it: the registry object with the nine
// managers first, then every other object, then Awake of all components (the registry first).
#pragma once

#include "platform/scene.h"
#include "scene/scene_options.h"

namespace lw {

void AssembleScene(Scene& scene, const SceneOptions& options);

}  // namespace lw
