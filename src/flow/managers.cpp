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
  game_ = self.GetComponent<GameManager>();
  ui_ = self.GetComponent<UIManager>();
  audio_ = self.GetComponent<AudioManager>();
  score_ = self.GetComponent<ScoreManager>();
  input_ = self.GetComponent<PlayerInputManager>();
  analytics_ = self.GetComponent<AnalyticsManager>();
  cameras_ = self.GetComponent<CameraManager>();
  spawner_ = self.GetComponent<SpawnManager>();
  difficulty_ = self.GetComponent<DifficultyManager>();
  filledBy_ = this;
}

Managers::~Managers() {
  if (filledBy_ != this) return;
  game_ = nullptr;
  ui_ = nullptr;
  audio_ = nullptr;
  score_ = nullptr;
  input_ = nullptr;
  analytics_ = nullptr;
  cameras_ = nullptr;
  spawner_ = nullptr;
  difficulty_ = nullptr;
  filledBy_ = nullptr;
}

}  // namespace lw
