// The player statistics page: fills its labels from the saved integers each time it is shown and
// on request, and checks the long-term achievements and the review requests as it does. It keeps
// nothing of its own. Other components reach it as the single StatsUI in the scene, which is
// there to find only while the page is shown.
//
// The label pointers are non-owning (the scene owns the labels) and may be null: a missing one
// is skipped.
#pragma once

#include "platform/component.h"

namespace lw {

class Label;

class StatsUI : public Component {
 public:
  Label* highScore = nullptr;
  Label* totalScore = nullptr;
  // Owned garage items out of 72 (17 packs of 4 and 4 tracks).
  Label* carsOwned = nullptr;
  Label* leftMisses = nullptr;
  Label* rightMisses = nullptr;
  Label* averageScore = nullptr;
  Label* coinsCollected = nullptr;
  Label* dodged = nullptr;
  Label* status = nullptr;
  Label* numberOfGames = nullptr;
  Label* dominantSide = nullptr;

  void OnEnable() override;

  void RefreshText();
  // Refreshes the page exactly as RefreshText; for a scene control.
  void ClearStats();
};

}  // namespace lw
