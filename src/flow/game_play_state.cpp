/*
 * Prepares a run in one pass over the managers, all reached through the registry and, unlike the
 * optional panel, used without a null test.
 */
#include "flow/game_play_state.h"

#include "cars/player_input_manager.h"
#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/game_object.h"
#include "road/difficulty_manager.h"
#include "road/spawn_manager.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"

namespace lw {

void GamePlayState::OnActivate() {
  UIManager* ui = Managers::UI();
  if (ui->panel) ui->panel->SetActive(false);
  ui->ActivateUI(Menus::InGame);
  Managers::Difficulty()->ResetDifficulty();
  Managers::Game()->isGameActive = true;
  Managers::Input()->isActive = true;
  Managers::Score()->ResetScore();
  // Comes last, so spawning starts with pace and score already reset.
  Managers::Spawner()->StartSpawning();
}

}  // namespace lw
