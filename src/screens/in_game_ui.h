// The in-game screen: the run's score and coin labels, and the slide of the score label in from
// above the top edge when a run starts from the menu.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;
class Label;

class InGameUI : public Component {
 public:
  // Non-owning, set by the scene; a missing one skips only the step that needs it.
  Label* score = nullptr;
  Label* runCoins = nullptr;
  GameObject* gameOverPopUp = nullptr;  // the same object as PopUp::gameOverPopUp

  // Anchored y of the score label on screen and parked above the top edge.
  static constexpr float kScoreShownY = -124.f;
  static constexpr float kScoreParkedY = 526.f;

  void UpdateScoreUI();
  void UpdateRunCoins();
  void InGameUIStartAnimation();
  void InGameUIEndAnimation();

 private:
  void SlideScore(float y, float duration);
};

}  // namespace lw
