// Wraps the custom-event analytics service: the score of each finished run, and the three user
// attributes (which nothing in the game sets yet).
#pragma once

#include <cstdint>
#include <string>

#include "platform/analytics.h"
#include "platform/component.h"

namespace lw {

class AnalyticsManager : public Component {
 public:
  // "Score" with "playerScore" = the run's score; the game-over routine, once per game over.
  void SendScoreAnalytic();
  void SendUserAgeAnalytic(std::int32_t birthYear);
  void SendGenderAnalytic(AnalyticsGender gender);
  void SendUserIDAnalytic(const std::string& id);
};

}  // namespace lw
