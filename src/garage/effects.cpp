#include <string>

#include "frame/managers.h"
#include "garage/garage.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "scoring/score_manager.h"

namespace lw {

namespace {
// Effects play in front of the road and the cars.
constexpr float kEffectDepth = -3.f;

void SetDrawn(GameObject* car, bool drawn) {
  if (car)
    if (auto* renderer = car->GetComponent<SpriteRenderer>()) renderer->enabled = drawn;
}
}  // namespace

void Garage::PlayEffectAt(ParticleSystem* effect, float x, float y) {
  if (effect) effect->gameObject().SetPosition({x, y, kEffectDepth});
}

void Garage::StopExhausts() {
  if (rightExhaust) rightExhaust->Stop();
  if (leftExhaust) leftExhaust->Stop();
}

void Garage::CrashLeftCar() {
  if (leftCar) {
    const Vec3 at = leftCar->position();
    PlayEffectAt(leftCarBlast, at.x, at.y);
  }
  // The car is no longer drawn, but its object stays shown: it can still be steered and touched.
  SetDrawn(leftCar, false);
  StopExhausts();
  if (leftCarBlast) leftCarBlast->Play();
}

void Garage::CrashRightCar() {
  if (rightCar) {
    const Vec3 at = rightCar->position();
    PlayEffectAt(rightCarBlast, at.x, at.y);
  }
  SetDrawn(rightCar, false);
  StopExhausts();
  if (rightCarBlast) rightCarBlast->Play();
}

void Garage::BurstCoin(float x, float y) {
  PlayEffectAt(coinBurst, x, y);
  StopExhausts();
  if (coinBurst) coinBurst->Play();
}

void Garage::BurstPickUp(float x, float y) {
  PlayEffectAt(pickUpBurst, x, y);
  StopExhausts();
  if (pickUpBurst) pickUpBurst->Play();
}

void Garage::ResetForRun() {
  if (runCoinsLabel) runCoinsLabel->text = "0";
  ShowBothCars();
  if (leftExhaust) leftExhaust->Play();
  if (rightExhaust) rightExhaust->Play();
  if (tripleButton) tripleButton->interactable = true;
}

void Garage::ShowBothCars() {
  SetDrawn(leftCar, true);
  SetDrawn(rightCar, true);
}

void Garage::ToggleTripleOffer() {
  // Without a score manager there is no count to state; the popup still toggles.
  if (const ScoreManager* score = Managers::Score(); score && score->runCoins >= 0) {
    const std::int32_t n = score->runCoins;
    // "COIN" also for none: the offer reads as the game has always written it.
    if (tripleOfferCoins) tripleOfferCoins->text = "YOU COLLECTED " + std::to_string(n) + (n >= 2 ? " COINS" : " COIN");
    if (tripleOfferAmount)
      tripleOfferAmount->text = "YOU WILL GET " + std::to_string(3 * static_cast<std::int64_t>(n)) + " COINS";
  }
  if (tripleOffer) tripleOffer->SetActive(!tripleOffer->activeSelf());
}

void Garage::DisableTripleButton() {
  // One reward per run through this button.
  if (tripleButton) tripleButton->interactable = false;
}

}  // namespace lw
