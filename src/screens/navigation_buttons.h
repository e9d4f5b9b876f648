// The small buttons that move between the states and open the popups. Each has one operation,
// bound to a button's press in the scene.
#pragma once

#include "platform/component.h"

namespace lw {

// From the game-over popup straight into the next run, without passing the menu. No click.
class RestartButton : public Component {
 public:
  void OnClickRestartButton();
};

// From the game-over popup to the menu; the click follows the switch.
class HomeButton : public Component {
 public:
  void OnClickHomeButton();
};

// From a run to the menu; the click comes first.
class GameBackButton : public Component {
 public:
  void OnClickBackButton();
};

class PlayerStatsButton : public Component {
 public:
  void OnClickPlayerStatsButton();
};

class SettingsButton : public Component {
 public:
  void OnClickSettingsButton();
};

}  // namespace lw
