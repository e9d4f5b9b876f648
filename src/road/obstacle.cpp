#include "road/obstacle.h"

#include <string>

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "garage/my_script.h"
#include "platform/contacts.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "road/audio_manager.h"
#include "road/difficulty_manager.h"
#include "road/own_axes.h"
#include "road/run_end_effects.h"
#include "scoring/score_manager.h"

namespace lw {

void KeepApartWhatNeverReacts(ContactSystem& contacts) {
  for (int a = 0; a < ContactSystem::kLayers; ++a)
    for (int b = a; b < ContactSystem::kLayers; ++b) contacts.SetTouching(a, b, false);
  for (const std::uint8_t other : {layers::Car, layers::EndLine, layers::Destroyer})
    contacts.SetTouching(layers::RoadObject, other, true);
  contacts.SetTouching(layers::Divider, layers::Destroyer, true);
}

void Obstacle::Move() {
  const DifficultyManager* difficulty = Managers::Difficulty();
  if (!difficulty) return;
  const float dt = scene().clock().deltaTime();
  // Per axis, in this order, so the pace reads exactly as speed / interval.
  const float x = direction.x * difficulty->obstacleSpeed / difficulty->spawnInterval * dt;
  const float y = direction.y * difficulty->obstacleSpeed / difficulty->spawnInterval * dt;
  TranslateInOwnAxes(gameObject(), {x, y, 0.f});
}

void Obstacle::GameOver() {
  if (GameManager* game = Managers::Game()) game->SetState<GameOverState>();
}

void Obstacle::Catch(bool coin) {
  if (AudioManager* audio = Managers::Audio()) audio->PlayCollectSound();
  ScoreManager* score = Managers::Score();
  if (score) score->OnScore(1);
  if (coin && score) score->CoinsNow();
  if (DifficultyManager* difficulty = Managers::Difficulty()) difficulty->IncreaseDifficulty();
  if (coin) AddToPref(scene().prefs(), keys::Collected, 1);
  scene().Destroy(gameObject());
}

void Obstacle::Miss(bool coin, bool rightHalf) {
  const Vec3 at = gameObject().position();
  if (MyScript* garage = scene().FindObjectOfType<MyScript>()) {
    if (coin)
      garage->Missed(at.x, at.y);
    else
      garage->MissedF(at.x, at.y);
  }
  if (RunEndEffects* effects = scene().FindObjectOfType<RunEndEffects>()) effects->ShowMiss(gameObject(), rightHalf);
  AddToPref(scene().prefs(), rightHalf ? keys::RightBrain : keys::LeftBrain, 1);
  GameOver();
  scene().Destroy(gameObject());
}

void Obstacle::Crash(bool rightCar) {
  if (MyScript* garage = scene().FindObjectOfType<MyScript>()) {
    if (rightCar)
      garage->BlastB();
    else
      garage->Blast();
  }
  if (RunEndEffects* effects = scene().FindObjectOfType<RunEndEffects>()) effects->ShowCrash();
  AddToPref(scene().prefs(), rightCar ? keys::RightBrain : keys::LeftBrain, 1);
  // The block stays where it hit: the game-over routine freezes it with the rest of the road.
  GameOver();
}

void Obstacle::OnContactBegin(GameObject& other) {
  const std::string& tag = other.tag;
  const bool car = tag == tags::LeftCar || tag == tags::RightCar;
  const bool end = tag == tags::LeftEnd || tag == tags::RightEnd;
  // Once the run has ended the road is frozen scenery: a crashed car steered through it neither
  // scores nor crashes again.
  const GameManager* game = Managers::Game();
  if (car && !(game && game->isGameActive)) return;
  switch (myType) {
    case ObstacleType::LET_GO:
    case ObstacleType::COINS: {
      const bool coin = myType == ObstacleType::COINS;
      if (car) Catch(coin);
      if (end) Miss(coin, tag == tags::RightEnd);
      break;
    }
    case ObstacleType::HOLDER:
      if (car) Crash(tag == tags::RightCar);
      if (end) AddToPref(scene().prefs(), keys::Dodged, 1);
      if (tag == tags::Destroyer) scene().Destroy(gameObject());
      break;
    case ObstacleType::DIVIDER:
      if (tag == tags::Destroyer) scene().Destroy(gameObject());
      break;
  }
}

}  // namespace lw
