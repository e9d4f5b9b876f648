// The achievements of the player's whole history (cars and tracks owned, coins collected, games
// played, the top rank), reported from the saved counts: each is reported once its count has
// reached its mark, however the count got there (several packs bought in a row, games played
// without a look at the statistics). A second report of an unlocked achievement changes nothing.
//
// AchievementWatch reports them at start-up and again whenever a count they read may have moved:
// the coins (every purchase spends them), the games played, the coins collected, the high score.
#pragma once

#include <cstdint>

#include "platform/component.h"

namespace lw {

class Scene;

// Reports every long-term achievement whose mark the saved counts have reached.
void ReportLongTermAchievements(Scene& scene);

class AchievementWatch : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  std::int32_t coins_ = 0, games_ = 0, collected_ = 0, high_ = 0;
  // True when one of the watched counts differs from the last look.
  bool Moved();
};

}  // namespace lw
