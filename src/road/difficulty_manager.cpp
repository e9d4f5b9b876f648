#include "road/difficulty_manager.h"

#include "frame/pref_keys.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw {

void DifficultyManager::Awake() { SetToggle(); }

void DifficultyManager::ResetDifficulty() {
  const bool fast = scene().prefs().GetInt(keys::kProMode) == 1;
  obstacleSpeed = kStartSpeed;
  spawnInterval = fast ? kFastInterval : kNormalInterval;
}

void DifficultyManager::IncreaseDifficulty() {
  // At-least tests: the threshold values themselves still step down, which is what lets a
  // normal run go one step below 0.42 and a fast run take exactly one step.
  if (spawnInterval >= kFastInterval) spawnInterval -= intervalStep;
  if (obstacleSpeed >= kStartSpeed) obstacleSpeed -= difficultyModifier;
}

void DifficultyManager::SetFastMode(bool tog) {
  scene().prefs().SetInt(keys::kProMode, tog ? 1 : 0);
  if (fastModeLabel) fastModeLabel->text = tog ? "FAST MODE ENABLED" : "FAST MODE DISABLED";
}

void DifficultyManager::SetToggle() {
  const bool on = scene().prefs().GetInt(keys::kProMode) == 1;
  if (fastModeToggle) fastModeToggle->SetIsOn(on);
  SetFastMode(on);
}

}  // namespace lw
