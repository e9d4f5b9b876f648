// Deterministic hashing, a small random generator and smooth value noise for textures and
// layouts: the same art every run.
#pragma once

#include <cstdint>

#include "art/geometry.h"

namespace lw::art {

inline std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
inline std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  return Hash(static_cast<std::uint32_t>(x) * 0x8da6b343U ^ Hash(static_cast<std::uint32_t>(y) * 0xd8163841U ^ seed));
}
// 0..1
inline float HashUnit(int x, int y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(Hash(seed) | 1U) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / static_cast<float>(0x1000000); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_;
};

// Smooth noise in 0..1 with features about one unit apart; `period` > 0 wraps it in x and y so
// that a texture tiles.
float ValueNoise(Vec2 p, std::uint32_t seed, int period = 0);
// Several octaves of value noise, still 0..1.
float Fbm(Vec2 p, std::uint32_t seed, int octaves, int period = 0);

}  // namespace lw::art
