/*
 * Builds gradient paints by sampling their colour stops once into a 257-entry table, which copies
 * of a paint then share.
 */
#include "art/paint.h"

#include <algorithm>
#include <utility>

namespace lw::art {

namespace {

// Expects stops in ascending order. Positions outside them take the nearest end's colour; an empty
// list gives full transparency.
Rgba Sample(const std::vector<ColourStop>& stops, float t) {
  if (stops.empty()) return {0.f, 0.f, 0.f, 0.f};
  if (t <= stops.front().at) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      return Mix(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1.f);
    }
  }
  return stops.back().colour;
}

}  // namespace

void Paint::BuildTable(const std::vector<ColourStop>& stops) {
  auto table = std::make_shared<Table>();
  for (int i = 0; i <= kTableSize; ++i)
    (*table)[static_cast<std::size_t>(i)] = Sample(stops, static_cast<float>(i) / kTableSize);
  table_ = std::move(table);
}

Paint Paint::Linear(Vec2 from, Vec2 to, const std::vector<ColourStop>& stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.origin_ = from;
  const Vec2 d = to - from;
  const float len2 = std::max(Dot(d, d), 1e-6f);
  // Dividing by the squared length makes the later dot product run from 0 to 1: a 40-unit axis
  // along x becomes 0.025, and 20 units along it give 0.5. The floor above covers coinciding ends.
  p.axis_ = d / len2;
  p.BuildTable(stops);
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, const std::vector<ColourStop>& stops) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.origin_ = centre;
  p.radius_ = std::max(radius, 1e-6f);
  p.BuildTable(stops);
  return p;
}

Paint Paint::Custom(std::function<Rgba(Vec2)> colourAt) {
  Paint p;
  p.kind_ = Kind::Custom;
  p.custom_ = std::move(colourAt);
  return p;
}

}  // namespace lw::art
