// A run being played: the in-game screen, a fresh pace and score, steering on, the spawner running.
#pragma once

#include "frame/game_state.h"

namespace lw {

class GamePlayState : public GameState {
 public:
  void OnActivate() override;
  void OnDeactivate() override {}
  void OnUpdate() override {}
  std::string ToString() const override { return "GamePlayState"; }
  const void* Key() const override { return &kStateKey<GamePlayState>; }
};

}  // namespace lw
