// The store's in-app review: asks the store for a review flow and launches it. The store decides
// whether its dialog is shown; the game never learns whether the player rated.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/review.h"
#include "scoring/review_prompt.h"

namespace lw {

class IAR : public Component, public ReviewPrompt {
 public:
  // The manager of the latest review routine; each routine keeps the one it created.
  std::shared_ptr<ReviewManager> _reviewManager;

  // The statistics refresh, at 27 and 100 games.
  void ShowTheReview() override;
  // The review button: the routine, then the "IChooseToReview" event (counts presses, not reviews).
  void IChooseToReview();

 private:
  Routine StartTheReview();
};

}  // namespace lw
