// Holds the three popups and opens them.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;

class PopUp : public Component {
 public:
  GameObject* gameOverPopUp = nullptr;
  GameObject* settingsPopUp = nullptr;
  GameObject* playerStatsPopUp = nullptr;

  void ActivateGameOverPopUp() {}
};

}  // namespace lw
