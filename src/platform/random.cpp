#include "platform/random.h"

namespace lw {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely: drop the top partial bucket of the 2^32 outputs.
  const std::uint32_t limit = static_cast<std::uint32_t>((0x100000000ull / span) * span - 1);
  std::uint32_t draw;
  do {
    draw = static_cast<std::uint32_t>(engine_());
  } while (draw > limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
  const std::uint32_t bits = static_cast<std::uint32_t>(engine_()) >> 8;
  const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace lw
