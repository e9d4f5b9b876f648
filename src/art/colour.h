// Straight-alpha colours in 0..1 and the few mixes the painters need.
#pragma once

#include <cstdint>

#include "art/geometry.h"

namespace lw::art {

// A default value is opaque black, since alpha starts at 1.
struct Rgba {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;
};

// 0xRRGGBB.
constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1.f) {
  // Bits above the low 24 are masked off, so an alpha byte in the number has no effect; alpha
  // comes from the parameter. 0xff7a1a gives r 1, g 0.48, b 0.10.
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}
constexpr Rgba Rgb8(int r, int g, int b, float alpha = 1.f) {
  return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, alpha};
}
// Alpha is blended too, and t is not clamped, so a t outside 0..1 can leave the colour range.
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Multiplies the colour (not the alpha): below 1 darkens, above 1 brightens.
inline Rgba Shade(Rgba c, float f) { return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a}; }
// The white takes c's own alpha, so only the colour changes.
inline Rgba Tint(Rgba c, float towardsWhite) { return Mix(c, {1.f, 1.f, 1.f, c.a}, towardsWhite); }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
inline float Luma(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

constexpr Rgba kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Rgba kBlack{0.f, 0.f, 0.f, 1.f};

}  // namespace lw::art
