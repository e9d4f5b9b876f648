// What makes the end of a run readable at a glance, beside the garage's crash and miss bursts:
// on a miss, a burst of the missed object's own picture at its lane and a brief red flash over
// that half of the road; on a crash and on a miss, a short shake of the camera.
//
// Everything runs on the game clock, and the bursts draw from random sources of their own, so
// these effects never change what a seed lays on the road. The shake moves only the camera,
// which nothing but the picture reads, and leaves it exactly where it was.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/component.h"
#include "platform/math.h"

namespace lw {

class GameObject;
class ParticleSystem;
class SpriteRenderer;

class RunEndEffects : public Component {
 public:
  static constexpr float kFlashSeconds = 0.5f;
  static constexpr float kFlashAlpha = 0.42f;
  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kShakeAmplitude = 0.32f;  // world units, at the start of the shake
  // The burst rises from just above the bottom edge of the view, where the end lines are.
  static constexpr float kBurstY = -9.2f;

  // All non-owning and set by the scene; any may be null and its part is then skipped.
  SpriteRenderer* leftFlash = nullptr;     // a plain box over the left half of the road
  SpriteRenderer* rightFlash = nullptr;    // the same over the right half
  ParticleSystem* pictureBurst = nullptr;  // copies of the missed picture flying apart
  ParticleSystem* pictureGhost = nullptr;  // one large copy that swells and fades
  GameObject* camera = nullptr;

  // `missed` is the object that got past; its picture and x are taken at once.
  void ShowMiss(const GameObject& missed, bool rightHalf);
  void ShowCrash();

  bool shaking() const { return shakeFrom_.has_value(); }
  float flashAlpha(bool rightHalf) const;

  void Awake() override;
  void Update() override;

 private:
  void StartShake();
  void SetFlash(float alpha);
  // Seconds of game time since `from`, counted in whole frames so that nothing accumulates.
  double Since(std::uint64_t from) const;

  bool flashRight_ = false;
  std::optional<std::uint64_t> flashFrom_;  // the frame each started in; empty while idle
  std::optional<std::uint64_t> shakeFrom_;
  Vec3 cameraRest_;
};

}  // namespace lw
