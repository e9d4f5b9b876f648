#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

void BuildWorld(SceneBuilder& /*b*/) {}

}  // namespace lw
