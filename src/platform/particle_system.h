// A particle effect: a burst and/or a stream of small sprites that fly, fade and shrink.
// Simulated in Update (so it is deterministic and the same headless and in the window), drawn
// by the renderer. Play restarts emission; Stop ends emission and lets the living particles die.
//
// By default the particles draw from the scene's one random source. An effect that must leave
// that sequence alone (so that it cannot change what a seed lays on the road) draws from a
// source of its own instead: UseOwnRandom.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"

namespace lw {

struct Sprite;

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec2 position;  // world
    Vec2 velocity;  // world units per second
    float age = 0.f;
    float life = 1.f;
    float size = 0.3f;
    float spin = 0.f;
    float angle = 0.f;
  };

  const Sprite* sprite = nullptr;
  Color startColor{1.f, 1.f, 1.f, 1.f};
  Color endColor{1.f, 1.f, 1.f, 0.f};
  int burst = 0;              // particles at Play
  float ratePerSecond = 0.f;  // particles per second while playing
  float duration = 1.f;       // seconds of emission; ignored when looping
  bool looping = false;
  float lifeMin = 0.5f, lifeMax = 1.f;
  float speedMin = 1.f, speedMax = 3.f;
  float sizeMin = 0.2f, sizeMax = 0.5f;
  float endSizeScale = 0.3f;
  // Direction of emission in degrees (90 = up the screen) and half the spread angle.
  float direction = 90.f;
  float spread = 180.f;
  Vec2 gravity;
  int sortingOrder = 10;
  int maxParticles = 256;

  void Play();
  void Stop();
  // From now on draws come from a source of this effect's own, seeded with `seed`.
  void UseOwnRandom(std::uint32_t seed) { own_.emplace(seed); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Update() override;

 private:
  void Emit(int count);
  bool playing_ = false;
  float playedFor_ = 0.f;
  float owed_ = 0.f;
  std::vector<Particle> particles_;
  std::optional<Random> own_;
};

}  // namespace lw
