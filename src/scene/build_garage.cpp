#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

void BuildGarage(SceneBuilder& /*b*/) {}

}  // namespace lw
