#include "garage/counter_event.h"

namespace lw {

// SEAM: the counter analytics service has no platform interface yet; once it has one
// (reached through scene.services()), this hands the event to it with the value 1.
void SendCounterEvent(Scene& /*scene*/, const std::string& /*name*/, const std::string& /*param*/) {}

}  // namespace lw
