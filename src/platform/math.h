// Small value types shared by the engine layer: world vectors and colours.
#pragma once

namespace lw {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Straight-alpha colour, each channel 0..1.
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;
  friend bool operator==(const Color&, const Color&) = default;
  static Color Rgb255(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
  }
};

}  // namespace lw
