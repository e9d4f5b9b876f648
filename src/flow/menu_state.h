// The main menu: steering off, no run, the main-menu screen shown.
#pragma once

#include "frame/game_state.h"

namespace lw {

class MenuState : public GameState {
 public:
  void OnActivate() override;
  void OnDeactivate() override {}
  void OnUpdate() override {}
  std::string ToString() const override { return "MenuState"; }
  const void* Key() const override { return &kStateKey<MenuState>; }
};

}  // namespace lw
