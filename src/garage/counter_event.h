// The one place the garage hands its counter events (purchases, opened links) to the counter
// analytics service. Every event carries one parameter whose value is 1.
#pragma once

#include <string>

namespace lw {

class Scene;

void SendCounterEvent(Scene& scene, const std::string& name, const std::string& param);

}  // namespace lw
