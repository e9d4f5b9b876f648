// Switches between the main menu and the in-game screen and closes popups pressed outside.
#pragma once

#include "platform/component.h"
#include "screens/menus.h"

namespace lw {

class GameObject;
class PopUp;

class UIManager : public Component {
 public:
  PopUp* popUps = nullptr;
  GameObject* activePopUp = nullptr;
  GameObject* panel = nullptr;

  void ActivateUI(Menus /*menutype*/) {}
};

}  // namespace lw
