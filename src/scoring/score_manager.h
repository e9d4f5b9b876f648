// Score and coins of the current run. The coins are banked into the wallet by the game-over
// popup, not here, so that the popup, the triple-coin offer and the advert reward all see the
// run's own numbers until the next run starts.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/event.h"

namespace lw {

class ScoreManager : public Component {
 public:
  std::int32_t currentScore = 0;
  std::int32_t runCoins = 0;

  // Raised after the score (scoreChanged) or the coins (coinsChanged) changed, for the screens
  // above to refresh their labels.
  Event<> scoreChanged;
  Event<> coinsChanged;

  // A caught object: points added, then scoreChanged.
  void OnScore(int scoreIncreaseAmount);
  // A caught coin: one more coin, then coinsChanged.
  void AddRunCoin();
  // The run has ended: a new high score is stored (with the score achievements it reached), and
  // the run's score is added to the saved total in every case.
  void CheckHighScore();
  // Run start and menu: both numbers back to 0; only scoreChanged is raised (the coin label
  // changes with the next coin caught).
  void ResetScore();
};

}  // namespace lw
