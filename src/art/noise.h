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
// The cell that holds `p` (its lower corner) and where in it `p` lies, eased.
struct Cell {
  int ix, iy;
  float tx, ty;
};
inline Cell CellOf(Vec2 p) {
  const float fx = std::floor(p.x);
  const float fy = std::floor(p.y);
  return {static_cast<int>(fx), static_cast<int>(fy), SmoothStep(0.f, 1.f, p.x - fx), SmoothStep(0.f, 1.f, p.y - fy)};
}
// The noise at the four corners of the cell whose lower corner is (ix, iy).
struct Corners {
  float c00, c10, c01, c11;
};
inline Corners CornersOf(int ix, int iy, std::uint32_t seed, int period) {
  const std::uint32_t row0 = RowHash(iy, seed, period);
  const std::uint32_t row1 = RowHash(iy + 1, seed, period);
  const int x0 = Wrap(ix, period);
  const int x1 = Wrap(ix + 1, period);
  return {Corner(x0, row0), Corner(x1, row0), Corner(x0, row1), Corner(x1, row1)};
}
inline float Blend(const Corners& c, float tx, float ty) {
  return Lerp(Lerp(c.c00, c.c10, tx), Lerp(c.c01, c.c11, tx), ty);
}
}  // namespace detail

// Smooth noise in 0..1 with features about one unit apart; `period` > 0 wraps it in x and y so
// that a texture tiles. Inline, and each row's hash made once for its two corners: textures ask
// for it several times per pixel.
inline float ValueNoise(Vec2 p, std::uint32_t seed, int period = 0) {
  const detail::Cell cell = detail::CellOf(p);
  return detail::Blend(detail::CornersOf(cell.ix, cell.iy, seed, period), cell.tx, cell.ty);
}
// Value noise that remembers the corners of the cell it was last asked about. Neighbouring
// pixels mostly fall in one cell, so most asks hash nothing; the values are ValueNoise's to the
// bit. One per painter: it is not to be shared between threads.
class CellNoise {
 public:
  float operator()(Vec2 p, std::uint32_t seed, int period = 0) {
    const detail::Cell cell = detail::CellOf(p);
    if (!known_ || cell.ix != ix_ || cell.iy != iy_ || seed != seed_ || period != period_) {
      known_ = true;
      ix_ = cell.ix;
      iy_ = cell.iy;
      seed_ = seed;
      period_ = period;
      corners_ = detail::CornersOf(cell.ix, cell.iy, seed, period);
    }
    return detail::Blend(corners_, cell.tx, cell.ty);
  }

 private:
  bool known_ = false;
  int ix_ = 0, iy_ = 0, period_ = 0;
  std::uint32_t seed_ = 0;
  detail::Corners corners_{};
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
