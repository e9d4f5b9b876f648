#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

void BuildServices(SceneBuilder& /*b*/) {}

}  // namespace lw
