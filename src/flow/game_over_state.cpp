#include "flow/game_over_state.h"

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "platform/scene.h"
#include "road/audio_manager.h"
#include "road/spawn_manager.h"
#include "scoring/score_manager.h"
#include "scoring/stats_ui.h"
#include "screens/pop_up.h"
#include "screens/ui_manager.h"
#include "services/analytics_manager.h"

namespace lw {

void GameOverState::OnActivate() { StartCoroutine(GameIsOver()); }

Routine GameOverState::GameIsOver() {
  SpawnManager* spawner = Managers::Spawner();
  spawner->RukoObstacles();
  Managers::Game()->isGameActive = false;
  Managers::Score()->CheckHighScore();
  Managers::Audio()->PlayLoseSound();
  spawner->StopAllCoroutines();
  co_await WaitForSeconds{1.5f};

  if (PopUp* popUps = Managers::UI()->popUps) popUps->ActivateGameOverPopUp();
  Managers::Anal()->SendScoreAnalytic();
  Managers::Spawner()->ClearObstacles();
  AddToPref(scene().prefs(), keys::TotalGames, 1);
  if (auto* stats = scene().FindObjectOfType<StatsUI>()) stats->RefreshText();
}

}  // namespace lw
