// The bytes of a tint must be the ones std::lround gives, or a tinted sprite, a particle or a
// text would come out a shade off; the four channels worked out side by side must agree too.
#include "backends/sdl/color_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lw::sdl {
namespace {

std::uint8_t Reference(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Floats on both sides of every place where the byte changes (k + 0.5 out of 255), of every
// whole byte, and the ones that are no channel at all.
std::vector<float> Edges() {
  std::vector<float> out;
  for (int k = 0; k <= 256; ++k) {
    for (const float centre : {(static_cast<float>(k) + 0.5f) / 255.f, static_cast<float>(k) / 255.f}) {
      float below = centre, above = centre;
      for (int step = 0; step < 6; ++step) {
        out.push_back(below);
        out.push_back(above);
        below = std::nextafter(below, -1.f);
        above = std::nextafter(above, 2.f);
      }
    }
  }
  const float inf = std::numeric_limits<float>::infinity();
  for (const float v : {0.f, -0.f, -1e-30f, -0.5f, 1.f, 1.5f, 1e30f, inf, -inf, 0.49999997f / 255.f,
                        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()})
    out.push_back(v);
  return out;
}

TEST(ColorBytes, EveryChannelRoundsAsLroundAndTheFourTogetherMatchOneByOne) {
  const std::vector<float> edges = Edges();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const float v = edges[i];
    ASSERT_EQ(Channel(v), Reference(v)) << "channel " << v;
    // Each value in every place, beside others, so a lane mixed up shows.
    const float other = edges[(i * 7 + 3) % edges.size()];
    const Color c{v, other, 1.f - v, v * 0.5f};
    const std::uint32_t expected = static_cast<std::uint32_t>(Reference(c.r)) << 24 |
                                   static_cast<std::uint32_t>(Reference(c.g)) << 16 |
                                   static_cast<std::uint32_t>(Reference(c.b)) << 8 | Reference(c.a);
    ASSERT_EQ(Rgba(c), expected) << "colour " << c.r << ", " << c.g << ", " << c.b << ", " << c.a;
  }
}

}  // namespace
}  // namespace lw::sdl
