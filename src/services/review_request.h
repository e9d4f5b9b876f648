// The store's in-app review: asks the store for a review flow and launches it. The store decides
// whether its dialog is shown; the game never learns whether the player rated.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/review.h"
#include "scoring/review_prompt.h"

namespace lw {

class ReviewRequest : public Component, public ReviewPrompt {
 public:
  // The manager of the latest review routine; each routine keeps the one it created.
  std::shared_ptr<ReviewManager> reviewManager;

  // The statistics refresh, at 27 and 100 games.
  void ShowReview() override;
  // The review button: the routine, then the "AskForReview" event (counts presses, not reviews).
  void AskForReview();

 private:
  Routine StartReview();
};

}  // namespace lw
