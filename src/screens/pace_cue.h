// A quiet sign that the road got faster: the cars' exhaust streams out faster as the pace rises,
// and each ten catches a small "FASTER" rises and fades on the in-game screen. It only reads the
// run (score, pace) and never writes to it; the exhaust's draws keep their number, so the road
// a seed lays is the same.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/component.h"

namespace lw {

class Label;
class ParticleSystem;

class PaceCue : public Component {
 public:
  static constexpr int kCatchesPerCue = 10;
  static constexpr float kCueSeconds = 0.9f;
  static constexpr float kCueRise = 40.f;  // canvas units over the cue
  // The exhaust's speed at the start pace; it grows with the pace up to kMostExhaust times.
  static constexpr float kExhaustSpeedMin = 2.f;
  static constexpr float kExhaustSpeedMax = 3.5f;
  static constexpr float kMostExhaust = 2.5f;

  // Non-owning, set by the scene; a missing one skips its part.
  Label* faster = nullptr;
  ParticleSystem* exhausts[2] = {nullptr, nullptr};

  bool cueShown() const { return cueFrom_.has_value(); }

  void Start() override;
  void Update() override;

 private:
  // Draws the cue as it is `age` seconds after it began; a negative age hides it.
  void ShowCue(float age);

  std::int32_t lastScore_ = 0;
  std::optional<std::uint64_t> cueFrom_;  // the frame the cue began in; empty while hidden
  float restY_ = 0.f;
};

}  // namespace lw
