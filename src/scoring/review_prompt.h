// What the statistics page asks of the review component at fixed game counts. The review
// component, in a folder above, implements it; it is found as the single one in the scene.
#pragma once

namespace lw {

class ReviewPrompt {
 public:
  virtual void ShowReview() = 0;

 protected:
  ~ReviewPrompt() = default;
};

}  // namespace lw
