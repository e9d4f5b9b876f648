#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

void BuildRoad(SceneBuilder& /*b*/) {}

}  // namespace lw
