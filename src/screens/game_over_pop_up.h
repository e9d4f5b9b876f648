// The popup at the end of a run: banks the run's coins when it is shown and shows the score, the
// high score, the run's coins and the new balance, with a banner and the share button when the
// run reached the high score.
#pragma once

#include "platform/component.h"
#include "services/reward_display.h"

namespace lw {

class Button;
class Label;

class GameOverPopUp : public Component, public RewardDisplay {
 public:
  // Non-owning, set by the scene.
  Label* score = nullptr;
  Label* highScore = nullptr;
  Label* runCoins = nullptr;
  Label* totalCoins = nullptr;
  Label* newHighScoreCheer = nullptr;
  Label* highScoreCheer = nullptr;
  Button* shareButton = nullptr;

  // Every showing: the labels are filled (and the coins banked), then the backdrop goes up.
  void OnEnable() override;
  // Adds the run's coins to the balance on every call: the advert reward calls it a second time
  // on purpose.
  void UpdateScoreUI() override;
  void BackToMainMenu();
};

}  // namespace lw
