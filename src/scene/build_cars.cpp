#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

void BuildCars(SceneBuilder& /*b*/) {}

}  // namespace lw
