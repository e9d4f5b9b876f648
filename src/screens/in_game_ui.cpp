/*
 * Copies the run's numbers into their labels when asked and slides the score label between its
 * shown and parked heights.
 */
#include "screens/in_game_ui.h"

#include <string>

#include "frame/managers.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scoring/score_manager.h"

namespace lw {

void InGameUI::UpdateScoreUI() {
  if (score) score->text = std::to_string(Managers::Score()->currentScore);
}

void InGameUI::UpdateRunCoins() {
  if (runCoins) runCoins->text = std::to_string(Managers::Score()->runCoins);
}

void InGameUI::InGameUIStartAnimation() { SlideScore(kScoreShownY, 1.f); }

// Parking takes a fifth of the slide-in's duration, 0.2 against 1.
void InGameUI::InGameUIEndAnimation() { SlideScore(kScoreParkedY, 0.2f); }

void InGameUI::SlideScore(float y, float duration) {
  if (!score) return;
  if (auto* rect = score->gameObject().GetComponent<RectTransform>())
    scene().tweens().AnchorPosY(*rect, y, duration).SetSnapping(true);
}

}  // namespace lw
