// Deterministic hashing, a small random generator and smooth value noise for textures and
// layouts: the same art every run.
#pragma once

#include <array>
#include <cmath>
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

namespace detail {
inline int Wrap(int v, int period) {
  if (period <= 0) return v;
  const int m = v % period;
  return m < 0 ? m + period : m;
}
// HashUnit(x, y, seed) in two steps, so that the row's half serves both corners of a row.
inline std::uint32_t RowHash(int y, std::uint32_t seed, int period) {
  return Hash(static_cast<std::uint32_t>(Wrap(y, period)) * 0xd8163841U ^ seed);
}
inline float Corner(int wrappedX, std::uint32_t rowHash) {
  const std::uint32_t h = Hash(static_cast<std::uint32_t>(wrappedX) * 0x8da6b343U ^ rowHash);
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace detail

// Smooth noise in 0..1 with features about one unit apart; `period` > 0 wraps it in x and y so
// that a texture tiles. Inline, and each row's hash made once for its two corners: textures ask
// for it several times per pixel.
inline float ValueNoise(Vec2 p, std::uint32_t seed, int period = 0) {
  const float fx = std::floor(p.x);
  const float fy = std::floor(p.y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = SmoothStep(0.f, 1.f, p.x - fx);
  const float ty = SmoothStep(0.f, 1.f, p.y - fy);
  const std::uint32_t row0 = detail::RowHash(iy, seed, period);
  const std::uint32_t row1 = detail::RowHash(iy + 1, seed, period);
  const int x0 = detail::Wrap(ix, period);
  const int x1 = detail::Wrap(ix + 1, period);
  return Lerp(Lerp(detail::Corner(x0, row0), detail::Corner(x1, row0), tx),
              Lerp(detail::Corner(x0, row1), detail::Corner(x1, row1), tx), ty);
}
// Value noise that remembers the corners of the cell it was last asked about. Neighbouring
// pixels mostly fall in one cell, so most asks hash nothing; the values are ValueNoise's to the
// bit. One per painter: it is not to be shared between threads.
class CellNoise {
 public:
  float operator()(Vec2 p, std::uint32_t seed, int period = 0) {
    const float fx = std::floor(p.x);
    const float fy = std::floor(p.y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = SmoothStep(0.f, 1.f, p.x - fx);
    const float ty = SmoothStep(0.f, 1.f, p.y - fy);
    if (!known_ || ix != ix_ || iy != iy_ || seed != seed_ || period != period_) {
      known_ = true;
      ix_ = ix;
      iy_ = iy;
      seed_ = seed;
      period_ = period;
      const std::uint32_t row0 = detail::RowHash(iy, seed, period);
      const std::uint32_t row1 = detail::RowHash(iy + 1, seed, period);
      const int x0 = detail::Wrap(ix, period);
      const int x1 = detail::Wrap(ix + 1, period);
      c00_ = detail::Corner(x0, row0);
      c10_ = detail::Corner(x1, row0);
      c01_ = detail::Corner(x0, row1);
      c11_ = detail::Corner(x1, row1);
    }
    return Lerp(Lerp(c00_, c10_, tx), Lerp(c01_, c11_, tx), ty);
  }

 private:
  bool known_ = false;
  int ix_ = 0, iy_ = 0, period_ = 0;
  std::uint32_t seed_ = 0;
  float c00_ = 0.f, c10_ = 0.f, c01_ = 0.f, c11_ = 0.f;
};

namespace detail {
// Octave `i` of `p` from `noise(i, p, seed, period)`.
template <class Noise>
float FbmWith(Noise&& noise, Vec2 p, std::uint32_t seed, int octaves, int period) {
  float sum = 0.f;
  float weight = 0.5f;
  float total = 0.f;
  for (int i = 0; i < octaves; ++i) {
    sum += noise(i, p, seed + static_cast<std::uint32_t>(i) * 101U, period) * weight;
    total += weight;
    weight *= 0.5f;
    p = p * 2.f;
    if (period > 0) period *= 2;
  }
  return sum / total;
}
}  // namespace detail

// Several octaves of value noise, still 0..1.
inline float Fbm(Vec2 p, std::uint32_t seed, int octaves, int period = 0) {
  return detail::FbmWith([](int, Vec2 q, std::uint32_t s, int per) { return ValueNoise(q, s, per); }, p, seed, octaves,
                         period);
}

// Fbm with a CellNoise per octave: the same values, for a painter that asks pixel by pixel.
class CellFbm {
 public:
  static constexpr int kMaxOctaves = 6;
  float operator()(Vec2 p, std::uint32_t seed, int octaves, int period = 0) {
    if (octaves > kMaxOctaves) return Fbm(p, seed, octaves, period);
    return detail::FbmWith(
        [this](int i, Vec2 q, std::uint32_t s, int per) { return octaves_[static_cast<std::size_t>(i)](q, s, per); }, p,
        seed, octaves, period);
  }

 private:
  std::array<CellNoise, kMaxOctaves> octaves_;
};

}  // namespace lw::art
