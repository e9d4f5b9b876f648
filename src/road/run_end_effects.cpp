/*
 * Turns a miss or a crash into timed visual effects by recording the clock frame in which each
 * began. Update then works out the flash's opacity and the camera's offset from the age of those
 * frames, and clears a start frame once its effect has run out. The camera's resting position,
 * taken when a shake begins, is the base for the offsets and the place it returns to.
 */
#include "road/run_end_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace lw {

namespace {

// Prefers an explicit renderer size, then pixels over pixelsPerUnit (160 px at 100 per unit gives
// 1.6), then a 1.5 square.
Vec2 PictureSize(const GameObject& o) {
  const auto* renderer = o.GetComponent<SpriteRenderer>();
  if (!renderer) return {1.5f, 1.5f};
  if (renderer->size.x > 0.f && renderer->size.y > 0.f) return renderer->size;
  const Sprite* s = renderer->sprite;
  if (s && s->pixelsPerUnit > 0.f && s->width > 0)
    return {static_cast<float>(s->width) / s->pixelsPerUnit, static_cast<float>(s->height) / s->pixelsPerUnit};
  return {1.5f, 1.5f};
}

void Burst(ParticleSystem* fx, const Sprite* picture, Vec2 at, float smallest, float largest) {
  if (!fx) return;
  fx->sprite = picture;
  fx->sizeMin = smallest;
  fx->sizeMax = largest;
  fx->gameObject().SetPosition({at.x, at.y, fx->gameObject().position().z});
  fx->Play();
}

}  // namespace

void RunEndEffects::Awake() {
  if (camera) cameraRest_ = camera->position();
  SetFlash(0.f);
}

void RunEndEffects::ShowMiss(const GameObject& missed, bool rightHalf) {
  const auto* renderer = missed.GetComponent<SpriteRenderer>();
  const Sprite* picture = renderer ? renderer->sprite : nullptr;
  const float x = missed.position().x;
  const float width = PictureSize(missed).x;
  Burst(pictureBurst, picture, {x, kBurstY}, width * 0.75f, width * 1.05f);
  Burst(pictureGhost, picture, {x, kBurstY + 1.f}, width * 1.6f, width * 1.6f);
  // Set before SetFlash, which reads it to choose the lit half and clears the other, so a miss on
  // the opposite side leaves no old flash behind.
  flashRight_ = rightHalf;
  flashFrom_ = scene().clock().frame();
  SetFlash(kFlashAlpha);
  StartShake();
}

void RunEndEffects::ShowCrash() { StartShake(); }

void RunEndEffects::StartShake() {
  // A shake that starts while one runs goes on from the same resting place.
  if (!shaking() && camera) cameraRest_ = camera->position();
  shakeFrom_ = scene().clock().frame();
}

double RunEndEffects::Since(std::uint64_t from) const {
  return static_cast<double>(scene().clock().frame() - from) / Clock::kFramesPerSecond;
}

float RunEndEffects::flashAlpha(bool rightHalf) const {
  if (!flashFrom_ || rightHalf != flashRight_) return 0.f;
  return kFlashAlpha * std::max(0.f, 1.f - static_cast<float>(Since(*flashFrom_)) / kFlashSeconds);
}

void RunEndEffects::SetFlash(float alpha) {
  if (leftFlash) leftFlash->color.a = flashRight_ ? 0.f : alpha;
  if (rightFlash) rightFlash->color.a = flashRight_ ? alpha : 0.f;
}

void RunEndEffects::Update() {
  if (flashFrom_) {
    // Runs before the reset below, so the expiring frame still writes an alpha of 0; nothing
    // writes the flash after that.
    SetFlash(flashAlpha(flashRight_));
    if (Since(*flashFrom_) >= kFlashSeconds) flashFrom_.reset();
  }
  if (!shakeFrom_) return;
  const float age = static_cast<float>(Since(*shakeFrom_));
  if (!camera) return;
  if (age >= kShakeSeconds) {
    shakeFrom_.reset();
    camera->SetPosition(cameraRest_);
    return;
  }
  // Two unrelated frequencies, dying away: a jolt, not a wobble; no random draw involved.
  const float fade = 1.f - age / kShakeSeconds;
  const float turn = 2.f * std::numbers::pi_v<float> * age;
  // The sway shrinks linearly: halfway, at 0.2 s, dx stays within 0.16.
  const float dx = kShakeAmplitude * fade * std::sin(turn * 23.f);
  const float dy = kShakeAmplitude * 0.6f * fade * std::cos(turn * 17.f);
  camera->SetPosition({cameraRest_.x + dx, cameraRest_.y + dy, cameraRest_.z});
}

}  // namespace lw
