// The end of a run: the road freezes at once, the score is settled, and 1.5 s later the
// game-over popup opens and the road is cleared.
#pragma once

#include "frame/states_base.h"

namespace lw {

class GameOverState : public _StatesBase {
 public:
  void OnActivate() override;
  void OnDeactivate() override {}
  void OnUpdate() override {}
  std::string ToString() const override { return "GameOverState"; }
  const void* Key() const override { return &kStateKey<GameOverState>; }

  // Owned by this component and never stopped: it always runs to its end.
  Routine GameIsOver();
};

}  // namespace lw
