/*
 * Settles a finished run on screen: OnEnable calls UpdateScoreUI, which adds the run's coins to
 * the saved balance, compares the score with the stored best and fills the labels. The run's own
 * numbers are only read here, so a second call adds the same coins again. BackToMainMenu returns
 * to the menu state and puts the backdrop and the popup away.
 */
#include "screens/game_over_pop_up.h"

#include <string>

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "garage/garage.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "road/audio_manager.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"
#include "services/leaderboards.h"

namespace lw {

namespace {
void Write(Label* label, const std::string& text) {
  if (label) label->text = text;
}
void Show(Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}
}  // namespace

void GameOverPopUp::OnEnable() {
  UpdateScoreUI();
  if (GameObject* panel = Managers::UI()->panel) panel->SetActive(true);
}

void GameOverPopUp::UpdateScoreUI() {
  KeyValueStore& prefs = scene().prefs();
  const ScoreManager& run = *Managers::Score();
  AddToPref(prefs, keys::kCoins, run.runCoins);

  // The game-over routine has already stored a beaten high score, so such a run compares equal.
  const std::int32_t best = prefs.GetInt(keys::kHighScore);
  // A tie counts too: a score of 40 against a stored best of 40 shows 40* in both labels.
  const bool reachedBest = run.currentScore >= best;
  const std::string star = reachedBest ? "*" : "";
  Write(score, std::to_string(run.currentScore) + star);
  Write(highScore, std::to_string(best) + star);
  Show(highScoreCheer, !reachedBest);
  Show(newHighScoreCheer, reachedBest);
  Show(shareButton, reachedBest);
  if (reachedBest)
    if (auto* games = scene().FindObjectOfType<Leaderboards>()) games->AddScoreToLeaderboard();

  Write(runCoins, std::to_string(run.runCoins));
  // Read after the banking above, so an old balance of 100 and 7 run coins show 107.
  Write(totalCoins, std::to_string(prefs.GetInt(keys::kCoins)));
  if (auto* garage = scene().FindObjectOfType<Garage>()) garage->RefreshCoins();
}

void GameOverPopUp::BackToMainMenu() {
  Managers::Audio()->PlayUIClick();
  if (GameObject* panel = Managers::UI()->panel) panel->SetActive(false);
  Managers::Game()->SetState<MenuState>();
  gameObject().SetActive(false);
}

}  // namespace lw
