// The end of a run: the road freezes at once, the score is settled, and 1.5 s later the
// game-over popup opens and the road is cleared. Left before then (Back to the menu), the ended
// run is settled at once instead, without the popup: its coins banked, its score event sent, the
// game counted, each once, and nothing of it opens over the menu or over a later run.
#pragma once

#include <cstdint>

#include "frame/game_state.h"

namespace lw {

class GameOverState : public GameState {
 public:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override {}
  std::string ToString() const override { return "GameOverState"; }
  const void* Key() const override { return &kStateKey<GameOverState>; }

  // Owned by this component and never stopped: it always runs to its end.
  Routine GameIsOver();

 private:
  // What the popup's opening does for the ended run's books, with or without the popup.
  void SettleEndedRun(bool openPopUp);

  std::uint64_t endedRuns_ = 0;   // runs this state has ended, counting from 1
  std::uint64_t awaitedRun_ = 0;  // the run whose 1.5 s wait is under way and not settled; 0: none
};

}  // namespace lw
