#include "scene/builders.h"
#include "scene/scene_builder.h"

namespace lw {

void BuildScreens(SceneBuilder& /*b*/) {}

}  // namespace lw
