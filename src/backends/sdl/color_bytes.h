// A colour as the bytes SDL takes: each channel clamped to 0..1, times 255, rounded half away
// from zero as std::lround rounds (the same byte for every float), without a call into libm.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lw::sdl {

inline std::uint8_t Channel(float v) {
  const float x = std::clamp(v, 0.f, 1.f) * 255.f;
  if (!(x >= 0.f)) return 0;  // not a number: what lround's result comes to in a byte here
  const int whole = static_cast<int>(x);
  return static_cast<std::uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

// R, G, B, A bytes, R highest. Every particle of every picture has a colour of its own, so the
// four channels go through the same steps as Channel side by side where the CPU can.
inline std::uint32_t Rgba(const Color& c) {
#if defined(__SSE2__)
  __m128 v = _mm_set_ps(c.a, c.b, c.g, c.r);
  v = _mm_min_ps(_mm_set1_ps(1.f), v);  // a NaN stays a NaN here ...
  v = _mm_max_ps(v, _mm_setzero_ps());  // ... and becomes 0 here, as Channel makes it
  v = _mm_mul_ps(v, _mm_set1_ps(255.f));
  __m128i whole = _mm_cvttps_epi32(v);
  const __m128 up = _mm_cmpge_ps(_mm_sub_ps(v, _mm_cvtepi32_ps(whole)), _mm_set1_ps(0.5f));
  whole = _mm_sub_epi32(whole, _mm_castps_si128(up));  // up is -1 where the fraction rounds up
  const __m128i words = _mm_packs_epi32(whole, whole);
  const __m128i bytes = _mm_packus_epi16(words, words);  // R, G, B, A in memory order
  return __builtin_bswap32(static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)));
#else
  return static_cast<std::uint32_t>(Channel(c.r)) << 24 | static_cast<std::uint32_t>(Channel(c.g)) << 16 |
         static_cast<std::uint32_t>(Channel(c.b)) << 8 | Channel(c.a);
#endif
}

}  // namespace lw::sdl
