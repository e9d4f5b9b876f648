#include "screens/pop_up.h"

#include "frame/managers.h"
#include "platform/game_object.h"
#include "screens/ui_manager.h"

namespace lw {

void PopUp::ActivateGameOverPopUp() { Open(gameOverPopUp); }
void PopUp::ActivateSettingsPopUp() { Open(settingsPopUp); }
void PopUp::ActivatePlayerStatsPopUp() { Open(playerStatsPopUp); }

void PopUp::Open(GameObject* popUp) {
  if (!popUp) return;
  // The parent first: the popup's own showing steps (OnEnable) then run with it on screen.
  if (GameObject* parent = popUp->parent()) parent->SetActive(true);
  popUp->SetActive(true);
  Managers::UI()->activePopUp = popUp;
}

}  // namespace lw
