/*
 * Turns button presses into state switches and popup openings through the shared managers; the
 * statistics and settings buttons also raise the backdrop.
 */
#include "screens/navigation_buttons.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "garage/garage.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "road/audio_manager.h"
#include "road/spawn_manager.h"
#include "screens/in_game_ui.h"
#include "screens/pop_up.h"
#include "screens/ui_manager.h"

namespace lw {

namespace {
void ShowBackdrop() {
  if (GameObject* panel = Managers::UI()->panel) panel->SetActive(true);
}
}  // namespace

void RestartButton::OnClickRestartButton() {
  // Reset before the playing state is entered, in the same order as the menu's play button.
  if (auto* garage = scene().FindObjectOfType<Garage>()) garage->ResetForRun();
  Managers::Game()->SetState<GamePlayState>();
  // Hidden directly, since the popup's own BackToMainMenu would switch to the menu state.
  if (InGameUI* screen = Managers::UI()->inGameUI; screen && screen->gameOverPopUp)
    screen->gameOverPopUp->SetActive(false);
  // The ended run's obstacles are cleared as the last step, after the switch to the playing state.
  Managers::Spawner()->ClearObstacles();
}

void HomeButton::OnClickHomeButton() {
  Managers::Game()->SetState<MenuState>();
  Managers::Audio()->PlayUIClick();
}

void GameBackButton::OnClickBackButton() {
  Managers::Audio()->PlayUIClick();
  Managers::Game()->SetState<MenuState>();
}

void PlayerStatsButton::OnClickPlayerStatsButton() {
  Managers::Audio()->PlayUIClick();
  if (PopUp* popUps = Managers::UI()->popUps) popUps->ActivatePlayerStatsPopUp();
  ShowBackdrop();
}

void SettingsButton::OnClickSettingsButton() {
  Managers::Audio()->PlayUIClick();
  if (PopUp* popUps = Managers::UI()->popUps) popUps->ActivateSettingsPopUp();
  ShowBackdrop();
}

}  // namespace lw
