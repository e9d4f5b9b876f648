/*
 * Blends hashed values from the four corners around a point with eased weights, then sums octaves
 * of that, dividing by the total weight to stay within 0..1.
 */
#include "art/noise.h"

#include <cmath>

namespace lw::art {

namespace {
int Wrap(int v, int period) {
  if (period <= 0) return v;
  // The remainder keeps the sign of v: -1 % 4 is -1, and adding the period gives 3.
  const int m = v % period;
  return m < 0 ? m + period : m;
}
}  // namespace

float ValueNoise(Vec2 p, std::uint32_t seed, int period) {
  const float fx = std::floor(p.x);
  const float fy = std::floor(p.y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = SmoothStep(0.f, 1.f, p.x - fx);
  const float ty = SmoothStep(0.f, 1.f, p.y - fy);
  const auto at = [&](int dx, int dy) { return HashUnit(Wrap(ix + dx, period), Wrap(iy + dy, period), seed); };
  return Lerp(Lerp(at(0, 0), at(1, 0), tx), Lerp(at(0, 1), at(1, 1), tx), ty);
}

float Fbm(Vec2 p, std::uint32_t seed, int octaves, int period) {
  float sum = 0.f;
  float weight = 0.5f;
  float total = 0.f;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(p, seed + static_cast<std::uint32_t>(i) * 101U, period) * weight;
    total += weight;
    weight *= 0.5f;
    p = p * 2.f;
    // Coordinates double per octave, so the period must too, or the tile would not close.
    if (period > 0) period *= 2;
  }
  return sum / total;
}

}  // namespace lw::art
