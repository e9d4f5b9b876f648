#include "flow/menu_state.h"

#include "cars/player_input_manager.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/game_object.h"
#include "road/spawn_manager.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"

namespace lw {

void MenuState::OnActivate() {
  UIManager* ui = Managers::UI();
  ui->ActivateUI(Menus::Main);
  if (ui->panel) ui->panel->SetActive(false);
  Managers::Game()->isGameActive = false;
  Managers::Input()->isActive = false;
  Managers::Score()->ResetScore();
  // An abandoned run must not go on under the menu: without this a leftover object could still
  // end a "run" from the main menu, and the old routines could spawn beside the next run's.
  SpawnManager* spawner = Managers::Spawner();
  spawner->StopAllCoroutines();
  spawner->ClearObstacles();
}

}  // namespace lw
