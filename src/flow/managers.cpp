// The registry's filling: the one place that must see every manager's class, so it sits with the
// flow, at the top of the game folders.
#include "frame/managers.h"

#include "cars/player_input_manager.h"
#include "frame/game_manager.h"
#include "platform/game_object.h"
#include "road/audio_manager.h"
#include "road/camera_manager.h"
#include "road/difficulty_manager.h"
#include "road/spawn_manager.h"
#include "scoring/score_manager.h"
#include "screens/ui_manager.h"
#include "services/analytics_manager.h"

namespace lw {

void Managers::Awake() {
  // No slot is tested: a manager missing from this object leaves its slot empty.
  GameObject& self = gameObject();
  _gameManager = self.GetComponent<GameManager>();
  _uiManager = self.GetComponent<UIManager>();
  _audioManager = self.GetComponent<AudioManager>();
  _scoreManager = self.GetComponent<ScoreManager>();
  _inputManager = self.GetComponent<PlayerInputManager>();
  _analyticManager = self.GetComponent<AnalyticsManager>();
  _cameraManager = self.GetComponent<CameraManager>();
  _spawnManager = self.GetComponent<SpawnManager>();
  _difficultyManager = self.GetComponent<DifficultyManager>();
  filledBy_ = this;
}

Managers::~Managers() {
  if (filledBy_ != this) return;
  _gameManager = nullptr;
  _uiManager = nullptr;
  _audioManager = nullptr;
  _scoreManager = nullptr;
  _inputManager = nullptr;
  _analyticManager = nullptr;
  _cameraManager = nullptr;
  _spawnManager = nullptr;
  _difficultyManager = nullptr;
  filledBy_ = nullptr;
}

}  // namespace lw
