/*
 * Emits particles and simulates them. Update first ages, moves and removes the living ones, then
 * emits, so new particles start moving on the next update; Stop ends only the emitting part.
 */
#include "platform/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace lw {

void ParticleSystem::Play() {
  playing_ = true;
  playedFor_ = 0.f;
  owed_ = 0.f;
  Emit(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
  Random& random = own_ ? *own_ : scene().random();
  const Vec3 origin = gameObject().position();
  // At the cap the remaining count is dropped, not carried over to a later frame.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    const float angle = (direction + random.Range(-spread, spread)) * std::numbers::pi_v<float> / 180.f;
    const float speed = random.Range(speedMin, speedMax);
    p.position = {origin.x, origin.y};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = random.Range(lifeMin, lifeMax);
    p.size = random.Range(sizeMin, sizeMax);
    p.spin = random.Range(-180.f, 180.f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = scene().clock().deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.x += gravity.x * dt;
    p.velocity.y += gravity.y * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  playedFor_ += dt;
  if (!looping && playedFor_ >= duration) {
    playing_ = false;
    return;
  }
  owed_ += ratePerSecond * dt;
  // The fraction carries over: at 30 per second and a dt of 1/120 each update adds 0.25, so one
  // particle appears every fourth update.
  const int whole = static_cast<int>(owed_);
  owed_ -= static_cast<float>(whole);
  Emit(whole);
}

}  // namespace lw
