// Plain 2D vectors and boxes for the painters; y grows downwards as in the pixel rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace lw::art {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies clockwise of a on the screen, as y grows downwards: Cross({1, 0}, {0, 1})
// is 1.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
// A positive angle turns clockwise on the screen: {1, 0} by 90 degrees becomes {0, 1}, which
// points down.
inline Vec2 Rotated(Vec2 a, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

constexpr float kPi = 3.14159265358979f;
constexpr float Radians(float degrees) { return degrees * kPi / 180.f; }

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The edges must differ, as their distance is the divisor. Swapped edges give a falling curve:
// SmoothStep(1, 0, 0.25) has t = 0.75 and returns about 0.84.
inline float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.f - 2.f * t);
}

// Axis-aligned box, x0 <= x1 and y0 <= y1 unless empty.
struct Box {
  float x0 = 0.f;
  float y0 = 0.f;
  float x1 = 0.f;
  float y1 = 0.f;

  static constexpr Box Everything() {
    // A quarter of the largest float, so that Width() and small growth stay finite.
    constexpr float kBig = std::numeric_limits<float>::max() / 4.f;
    return {-kBig, -kBig, kBig, kBig};
  }
  static Box Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  Vec2 Centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  Box Grown(float r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
  Box Moved(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
  // Takes empty boxes at face value: a default Box would pull in the origin.
  Box United(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  // Boxes that do not meet give an inverted result, such as x0 = 20 and x1 = 10, which IsEmpty()
  // reports.
  Box Intersected(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

}  // namespace lw::art
