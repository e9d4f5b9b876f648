// What a shape is filled with: a flat colour, a gradient, or a colour computed per point.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "art/colour.h"
#include "art/geometry.h"

namespace lw::art {

struct ColourStop {
  float at = 0.f;  // 0..1 along the gradient
  Rgba colour;
};

class Paint {
 public:
  // Implicit: wherever a paint is wanted, a colour will do.
  Paint(Rgba solid) : kind_(Kind::Solid), solid_(solid) {}
  static Paint Linear(Vec2 from, Vec2 to, const std::vector<ColourStop>& stops);
  static Paint Linear(Vec2 from, Vec2 to, Rgba a, Rgba b) { return Linear(from, to, {{0.f, a}, {1.f, b}}); }
  static Paint Radial(Vec2 centre, float radius, const std::vector<ColourStop>& stops);
  static Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return Radial(centre, radius, {{0.f, inner}, {1.f, outer}});
  }
  static Paint Custom(std::function<Rgba(Vec2)> colourAt);

  bool IsSolid() const { return kind_ == Kind::Solid; }
  Rgba At(Vec2 p) const {
    switch (kind_) {
      case Kind::Solid:
        return solid_;
      case Kind::Linear:
        return Lookup(Dot(p - origin_, axis_));
      case Kind::Radial:
        return Lookup(Length(p - origin_) / radius_);
      case Kind::Custom:
        return custom_(p);
    }
    return solid_;
  }

 private:
  enum class Kind { Solid, Linear, Radial, Custom };
  static constexpr int kTableSize = 256;
  using Table = std::array<Rgba, kTableSize + 1>;
  Paint() = default;
  void BuildTable(const std::vector<ColourStop>& stops);
  // Gradients are read from a table: painting asks for millions of colours.
  // Clamped first, so never negative: adding a half and truncating rounds to the nearest entry
  // (and keeps every painted pixel as it is).
  Rgba Lookup(float t) const {
    return (*table_)[static_cast<std::size_t>(Clamp01(t) * kTableSize + 0.5f)];  // NOLINT(bugprone-incorrect-roundings)
  }

  Kind kind_ = Kind::Solid;
  Rgba solid_;
  Vec2 origin_;
  Vec2 axis_;  // linear: direction divided by its length squared
  float radius_ = 1.f;
  std::shared_ptr<const Table> table_;
  std::function<Rgba(Vec2)> custom_;
};

}  // namespace lw::art
