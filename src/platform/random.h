// The one seeded random source of the game. Draws are made from the raw 32-bit output of a
// Mersenne Twister with our own range mapping, so a seed gives the same run on every standard
// library (std::uniform_*_distribution is not portable across implementations).
#pragma once

#include <cstdint>
#include <random>

namespace lw {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive], both ends reachable.
  float Range(float minInclusive, float maxInclusive);

 private:
  std::mt19937 engine_;
};

}  // namespace lw
