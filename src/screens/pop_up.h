// Holds the three popups and opens them. Each popup hangs below a parent object that is shown
// with it; the popup opened last becomes the screen manager's active popup.
#pragma once

#include "platform/component.h"

namespace lw {

class GameObject;

class PopUp : public Component {
 public:
  // Non-owning, set by the scene.
  GameObject* gameOverPopUp = nullptr;
  GameObject* settingsPopUp = nullptr;
  GameObject* playerStatsPopUp = nullptr;

  void ActivateGameOverPopUp();
  void ActivateSettingsPopUp();
  void ActivatePlayerStatsPopUp();

 private:
  static void Open(GameObject* popUp);
};

}  // namespace lw
