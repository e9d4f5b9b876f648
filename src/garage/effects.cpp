#include <string>

#include "frame/managers.h"
#include "garage/my_script.h"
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

void MyScript::PlayEffectAt(ParticleSystem* effect, float x, float y) {
  if (effect) effect->gameObject().SetPosition({x, y, kEffectDepth});
}

void MyScript::StopExhausts() {
  if (Exhaust2) Exhaust2->Stop();
  if (Exhaust1) Exhaust1->Stop();
}

void MyScript::Blast() {
  if (CAR1) {
    const Vec3 at = CAR1->position();
    PlayEffectAt(blast1, at.x, at.y);
  }
  // The car is no longer drawn, but its object stays shown: it can still be steered and touched.
  SetDrawn(CAR1, false);
  StopExhausts();
  if (blast1) blast1->Play();
}

void MyScript::BlastB() {
  if (CAR2) {
    const Vec3 at = CAR2->position();
    PlayEffectAt(blast2, at.x, at.y);
  }
  SetDrawn(CAR2, false);
  StopExhausts();
  if (blast2) blast2->Play();
}

void MyScript::Missed(float A, float B) {
  PlayEffectAt(CoinBlast, A, B);
  StopExhausts();
  if (CoinBlast) CoinBlast->Play();
}

void MyScript::MissedF(float A, float B) {
  PlayEffectAt(FuelBlast, A, B);
  StopExhausts();
  if (FuelBlast) FuelBlast->Play();
}

void MyScript::ResetShit() {
  if (ResetCoin) ResetCoin->text = "0";
  SetDrawn(CAR1, true);
  SetDrawn(CAR2, true);
  if (Exhaust1) Exhaust1->Play();
  if (Exhaust2) Exhaust2->Play();
  if (TripleH) TripleH->interactable = true;
}

void MyScript::OpenTriple() {
  // Without a score manager there is no count to state; the popup still toggles.
  if (const ScoreManager* score = Managers::Score(); score && score->CoinIG >= 0) {
    const std::int32_t n = score->CoinIG;
    // "COIN" also for none: the offer reads as the game has always written it.
    if (triplecoins) triplecoins->text = "YOU COLLECTED " + std::to_string(n) + (n >= 2 ? " COINS" : " COIN");
    if (tripleamount)
      tripleamount->text = "YOU WILL GET " + std::to_string(3 * static_cast<std::int64_t>(n)) + " COINS";
  }
  if (TriplePopUp) TriplePopUp->SetActive(!TriplePopUp->activeSelf());
}

void MyScript::ChupHojaTripleH() {
  // One reward per run through this button.
  if (TripleH) TripleH->interactable = false;
}

}  // namespace lw
