// What shows the run's coins after an advert's reward changed them: the game-over popup, in a
// folder above, implements it; the advert component finds it as the single one in the scene.
#pragma once

namespace lw {

class RewardDisplay {
 public:
  virtual void UpdateScoreUI() = 0;

 protected:
  ~RewardDisplay() = default;
};

}  // namespace lw
