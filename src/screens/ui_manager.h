// Switches between the main menu and the in-game screen, each with a short timed transition,
// and closes the settings or statistics popup when the player presses outside it.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "screens/menus.h"

namespace lw {

class GameObject;
class InGameUI;
class MainMenu;
class PopUp;

class UIManager : public Component {
 public:
  // Non-owning, set by the scene.
  MainMenu* mainMenu = nullptr;
  InGameUI* inGameUI = nullptr;
  PopUp* popUps = nullptr;
  // The popup opened last; set by PopUp, cleared only by the outside-press closing.
  GameObject* activePopUp = nullptr;
  // The backdrop behind an open popup.
  GameObject* panel = nullptr;

  // How long a screen stays away before the next one appears.
  static constexpr float kTransitionSeconds = 0.3f;

  // MAIN and INGAME start their transition (a new one on every call); GAMEOVER does nothing.
  void ActivateUI(Menus menutype);
  // Listens to the score manager, so that the in-game labels follow the run's score and coins.
  void Awake() override;
  void Update() override;
  void HideIfClickedOutside(GameObject* outsidePanel);
  // Whether a popup that a press outside it would close is open now.
  bool ClosablePopUpOpen() const;
  // Closes that popup as a press outside it would (Escape, a gamepad's B); false when none is open.
  bool CloseActivePopUp();

  Routine ActivateMainMenu();
  Routine ActivateInGameUI();

 private:
  bool PointerInside(const GameObject& element) const;
  void Close(GameObject& popUp);

  Subscription scoreShown_;
  Subscription coinsShown_;
};

}  // namespace lw
