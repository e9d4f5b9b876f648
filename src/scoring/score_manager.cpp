/*
 * Keeps the score and coins of the current run in memory and raises an event after each gain. Only
 * CheckHighScore writes to the save, and it reads currentScore, so it has to run before ResetScore
 * clears it.
 */
#include "scoring/score_manager.h"

#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "platform/scene.h"
#include "scoring/achievements.h"

namespace lw {

namespace {
// Each threshold reached is reported, lowest first; the chain stops at the first one missed.
void ReportScoreAchievements(Achievements& games, std::int32_t score) {
  using Report = void (Achievements::*)();
  struct Threshold {
    std::int32_t score;
    Report report;
  };
  static constexpr Threshold kThresholds[] = {{20, &Achievements::Achievement20},
                                              {100, &Achievements::Achievement100},
                                              {200, &Achievements::Achievement200},
                                              {500, &Achievements::Achievement500},
                                              {1000, &Achievements::Achievement1000}};
  // Stopping early relies on the table being in ascending order: a score of 250 reports 20, 100
  // and 200, then returns at 500.
  for (const Threshold& t : kThresholds) {
    if (score < t.score) return;
    (games.*t.report)();
  }
}
}  // namespace

void ScoreManager::OnScore(int scoreIncreaseAmount) {
  currentScore = SaturatingAdd(currentScore, scoreIncreaseAmount);
  scoreChanged.Raise();
}

void ScoreManager::AddRunCoin() {
  runCoins = SaturatingAdd(runCoins, 1);
  coinsChanged.Raise();
}

void ScoreManager::CheckHighScore() {
  KeyValueStore& prefs = scene().prefs();
  // Equalling the record is not enough: the score marks are reported only by a run that beats it.
  if (prefs.GetInt(keys::kHighScore) < currentScore) {
    prefs.SetInt(keys::kHighScore, currentScore);
    if (auto* games = scene().FindObjectOfType<Achievements>()) ReportScoreAchievements(*games, currentScore);
  }
  // Added on every call, record or not, so a second call for the same run would count its score
  // twice.
  AddToPref(prefs, keys::kTotalScore, currentScore);
}

void ScoreManager::ResetScore() {
  currentScore = 0;
  runCoins = 0;
  scoreChanged.Raise();
}

}  // namespace lw
