// Wraps the custom-event analytics service.
#pragma once

#include "platform/component.h"

namespace lw {

class AnalyticsManager : public Component {
 public:
  void SendScoreAnalytic() {}
};

}  // namespace lw
