/*
 * Moves a road object at the pace of the run and turns what touches it into points, saved counts
 * or the end of the run. OnContactBegin chooses by the other object's tag and this object's type,
 * then hands over to Catch, Miss or Crash; the last two end the run through GameOver. Managers and
 * effects are looked up at the moment of use, and an absent one just drops its own part. The layer
 * pairs that KeepApartWhatNeverReacts leaves on must match the tags OnContactBegin answers to.
 */
#include "road/obstacle.h"

#include <string>

#include "frame/game_manager.h"
#include "frame/managers.h"
#include "frame/pref_keys.h"
#include "frame/prefs.h"
#include "garage/garage.h"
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
  // Starting b at a visits each unordered pair once, a layer with itself included. This clearing
  // has to come first, or it would undo the pairs allowed below.
  for (int a = 0; a < ContactSystem::kLayers; ++a)
    for (int b = a; b < ContactSystem::kLayers; ++b) contacts.SetTouching(a, b, false);
  for (const std::uint8_t other : {layers::kCar, layers::kEndLine, layers::kDestroyer})
    contacts.SetTouching(layers::kRoadObject, other, true);
  contacts.SetTouching(layers::kDivider, layers::kDestroyer, true);
}

void Obstacle::Move() {
  const DifficultyManager* difficulty = Managers::Difficulty();
  // Without a difficulty manager there is no pace, so the object stays where it is.
  if (!difficulty) return;
  const float dt = scene().clock().deltaTime();
  // Per axis, in this order, so the pace reads exactly as speed / interval.
  const float x = direction_.x * difficulty->obstacleSpeed / difficulty->spawnInterval * dt;
  // With obstacleSpeed 6, spawnInterval 0.5 and a frame of 0.02 s, y is -6 / 0.5 * 0.02 = -0.24.
  const float y = direction_.y * difficulty->obstacleSpeed / difficulty->spawnInterval * dt;
  TranslateInOwnAxes(gameObject(), {x, y, 0.f});
}

void Obstacle::GameOver() {
  if (GameManager* game = Managers::Game()) game->SetState<GameOverState>();
}

void Obstacle::Catch(bool coin) {
  if (AudioManager* audio = Managers::Audio()) audio->PlayCollectSound();
  ScoreManager* score = Managers::Score();
  // A coin earns the same point as a pick-up, and its coin on top.
  if (score) score->OnScore(1);
  if (coin && score) score->AddRunCoin();
  if (DifficultyManager* difficulty = Managers::Difficulty()) difficulty->IncreaseDifficulty();
  if (coin) AddToPref(scene().prefs(), keys::kCollected, 1);
  scene().Destroy(gameObject());
}

void Obstacle::Miss(bool coin, bool rightHalf) {
  const Vec3 at = gameObject().position();
  if (Garage* garage = scene().FindObjectOfType<Garage>()) {
    if (coin)
      garage->BurstCoin(at.x, at.y);
    else
      garage->BurstPickUp(at.x, at.y);
  }
  // Comes before the Destroy below, since the effect takes its picture and place from this object.
  if (RunEndEffects* effects = scene().FindObjectOfType<RunEndEffects>()) effects->ShowMiss(gameObject(), rightHalf);
  AddToPref(scene().prefs(), rightHalf ? keys::kRightBrain : keys::kLeftBrain, 1);
  GameOver();
  scene().Destroy(gameObject());
}

void Obstacle::Crash(bool rightCar) {
  if (Garage* garage = scene().FindObjectOfType<Garage>()) {
    if (rightCar)
      garage->CrashRightCar();
    else
      garage->CrashLeftCar();
  }
  if (RunEndEffects* effects = scene().FindObjectOfType<RunEndEffects>()) effects->ShowCrash();
  AddToPref(scene().prefs(), rightCar ? keys::kRightBrain : keys::kLeftBrain, 1);
  // The block stays where it hit: the game-over routine freezes it with the rest of the road.
  GameOver();
}

void Obstacle::OnContactBegin(GameObject& other) {
  const std::string& tag = other.tag;
  const bool car = tag == tags::kLeftCar || tag == tags::kRightCar;
  const bool end = tag == tags::kLeftEnd || tag == tags::kRightEnd;
  // Once the run has ended the road is frozen scenery: a crashed car steered through it neither
  // scores nor crashes again.
  const GameManager* game = Managers::Game();
  // Only cars are held back here. With no game manager the run counts as ended.
  if (car && !(game && game->isGameActive)) return;
  switch (type) {
    case ObstacleType::PickUp:
    case ObstacleType::Coin: {
      const bool coin = type == ObstacleType::Coin;
      if (car) Catch(coin);
      if (end) Miss(coin, tag == tags::kRightEnd);
      break;
    }
    case ObstacleType::Block:
      if (car) Crash(tag == tags::kRightCar);
      // The end line just counts the block, which travels on until the destroyer removes it.
      if (end) AddToPref(scene().prefs(), keys::kDodged, 1);
      if (tag == tags::kDestroyer) scene().Destroy(gameObject());
      break;
    case ObstacleType::Divider:
      if (tag == tags::kDestroyer) scene().Destroy(gameObject());
      break;
  }
}

}  // namespace lw
