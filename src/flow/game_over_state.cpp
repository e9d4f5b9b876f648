#include "flow/game_over_state.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "road/audio_manager.h"
#include "road/spawn_manager.h"
#include "scoring/score_manager.h"
#include "scoring/stats_ui.h"
#include "screens/game_over_pop_up.h"
#include "screens/pop_up.h"
#include "screens/ui_manager.h"
#include "services/analytics_manager.h"

namespace lw {

void GameOverState::OnActivate() { StartCoroutine(GameIsOver()); }

void GameOverState::OnDeactivate() {
  if (awaitedRun_ != 0) SettleEndedRun(false);
}

Routine GameOverState::GameIsOver() {
  SpawnManager* spawner = Managers::Spawner();
  spawner->FreezeObstacles();
  Managers::Game()->isGameActive = false;
  Managers::Score()->CheckHighScore();
  Managers::Audio()->PlayLoseSound();
  spawner->StopAllCoroutines();
  // Each routine owns the run it ended: one left during its wait, and a next run that ended
  // since, must not have this routine open the popup over the later run's crash.
  const std::uint64_t run = ++endedRuns_;
  awaitedRun_ = run;
  co_await WaitForSeconds{1.5f};
  // Settled already if the player left in the meantime: the popup must not open over what came
  // next, nor wipe a later run's road.
  if (awaitedRun_ == run) SettleEndedRun(true);
}

void GameOverState::SettleEndedRun(bool openPopUp) {
  awaitedRun_ = 0;
  PopUp* popUps = Managers::UI()->popUps;
  if (openPopUp) {
    if (popUps) popUps->ActivateGameOverPopUp();
  } else if (GameOverPopUp* popUp = popUps && popUps->gameOverPopUp
                                        ? popUps->gameOverPopUp->GetComponent<GameOverPopUp>()
                                        : nullptr) {
    // Banks the coins (and submits a best score) as the popup's showing would, unseen.
    popUp->UpdateScoreUI();
  }
  Managers::Analytics()->SendScoreAnalytic();
  Managers::Spawner()->ClearObstacles();
  AddToPref(scene().prefs(), keys::kTotalGames, 1);
  if (auto* stats = scene().FindObjectOfType<StatsUI>()) stats->RefreshText();
}

}  // namespace lw
