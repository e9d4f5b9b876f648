#include "screens/pause_menu.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "screens/navigation_buttons.h"

namespace lw {

void PauseMenu::Pause() {
  if (scene().paused()) return;
  if (overlay) overlay->SetActive(true);
  scene().SetPaused(true);
  log::Info("Paused");
}

bool PauseMenu::RunIsPlayed() {
  const GameManager* game = Managers::Game();
  // Only the playing state raises the flag; the menu and the end of a run clear it.
  return game && game->isGameActive;
}

void PauseMenu::PauseRun() {
  if (RunIsPlayed()) Pause();
}

void PauseMenu::Resume() {
  if (!scene().paused()) return;
  if (overlay) overlay->SetActive(false);
  scene().SetPaused(false);
  log::Info("Resumed");
}

void PauseMenu::BackToMenu() {
  Resume();
  // The back button's own operation, so that the two ways back cannot drift apart.
  if (auto* back = scene().FindObjectOfType<GameBackButton>()) back->OnClickBackButton();
}

}  // namespace lw
