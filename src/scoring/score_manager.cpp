#include "scoring/score_manager.h"

#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "platform/scene.h"
#include "screens/in_game_ui.h"
#include "screens/ui_manager.h"
#include "services/google_leaderboards.h"

namespace lw {

namespace {
InGameUI* Screen() {
  UIManager* ui = Managers::UI();
  return ui ? ui->inGameUI : nullptr;
}

// Each threshold reached is reported, lowest first; the chain stops at the first one missed.
void ReportScoreAchievements(GoogleLeaderboards& games, std::int32_t score) {
  using Report = void (GoogleLeaderboards::*)();
  struct Threshold {
    std::int32_t score;
    Report report;
  };
  static constexpr Threshold kThresholds[] = {{20, &GoogleLeaderboards::Achievement20},
                                              {100, &GoogleLeaderboards::Achievement100},
                                              {200, &GoogleLeaderboards::Achievement200},
                                              {500, &GoogleLeaderboards::Achievement500},
                                              {1000, &GoogleLeaderboards::Achievement1000}};
  for (const Threshold& t : kThresholds) {
    if (score < t.score) return;
    (games.*t.report)();
  }
}
}  // namespace

void ScoreManager::OnScore(int scoreIncreaseAmount) {
  currentScore = SaturatingAdd(currentScore, scoreIncreaseAmount);
  if (InGameUI* screen = Screen()) screen->UpdateScoreUI();
}

void ScoreManager::CoinsNow() {
  CoinIG = SaturatingAdd(CoinIG, 1);
  if (InGameUI* screen = Screen()) screen->CoinIGUpdate();
}

void ScoreManager::CheckHighScore() {
  KeyValueStore& prefs = scene().prefs();
  if (prefs.GetInt(keys::HighScore) < currentScore) {
    prefs.SetInt(keys::HighScore, currentScore);
    if (auto* games = scene().FindObjectOfType<GoogleLeaderboards>()) ReportScoreAchievements(*games, currentScore);
  }
  AddToPref(prefs, keys::TotalScore, currentScore);
}

void ScoreManager::ResetScore() {
  currentScore = 0;
  CoinIG = 0;
  if (InGameUI* screen = Screen()) screen->UpdateScoreUI();
}

}  // namespace lw
