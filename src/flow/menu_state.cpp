#include "flow/menu_state.h"

#include "cars/player_input_manager.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "garage/garage.h"
#include "platform/game_object.h"
#include "platform/scene.h"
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
  // A car that crashed was hidden by its crash; back on the menu (HOME from the game-over popup)
  // both cars stand there again.
  if (auto* garage = Managers::Game()->scene().FindObjectOfType<Garage>()) garage->ShowBothCars();
}

}  // namespace lw
