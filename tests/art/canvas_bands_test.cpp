// A picture painted in bands of rows, each band a full run of the painter that keeps only its
// rows, is the picture painted whole, byte for byte: soft edges, clips, erasing, transforms and
// shapes that cross a band's edge included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "art/canvas.h"
#include "art/colour.h"
#include "art/noise.h"

namespace lw::art {
namespace {

// Both are primes, so no band count below except kHeight itself divides the rows evenly: two bands
// get 26 and 27 rows.
constexpr int kWidth = 37;
constexpr int kHeight = 53;

// Each band repeats this whole routine, so it must draw the same on every run: it depends on
// nothing but its own constants.
void Painter(Canvas& c) {
  c.Flood(Paint::Linear({0.f, 0.f}, {0.f, static_cast<float>(kHeight)}, Hex(0x203040), Hex(0x80a0c0)));
  c.Fill(Shape::Circle({18.f, 26.f}, 14.f), Hex(0xff8800, 0.8f), {.softness = 9.f});
  const Shape clip = Shape::Rect({4.f, 10.f, 30.f, 41.5f}, 3.f);
  c.Fill(Shape::Segment({0.f, 0.f}, {37.f, 53.f}, 5.f), Hex(0x00ff66), {.clip = &clip});
  c.Fill(Shape::Rect({-5.f, 30.3f, 50.f, 31.7f}), Hex(0xffffff), {.softness = 0.5f});
  c.Fill(Shape::Ellipse({10.f, 45.f}, 6.f, 9.f), Hex(0x000000, 0.6f), {.erase = true});
  c.Fill(Shape::Star({27.f, 12.f}, 5, 8.f, 3.5f).Inverted(),
         Paint::Custom([](Vec2 p) { return Hex(0x4422aa, 0.3f + 0.5f * ValueNoise(p / 7.f, 9U)); }));
  // Set after the other shapes, so that only the rectangle below is transformed. Each band starts
  // with a new canvas, so the transform does not carry over to the next.
  c.SetTransform(2.f, {3.f, -4.f});
  c.Fill(Shape::RoundRect({2.f, 8.f, 12.f, 20.f}, Corners::All(2.f)), Hex(0xcc2255, 0.9f), {.softness = 2.f});
}

std::vector<std::uint8_t> Whole() {
  std::vector<std::uint8_t> rgba(kWidth * kHeight * 4, 0);
  Canvas canvas(kWidth, kHeight);
  Painter(canvas);
  canvas.WriteRgba8(rgba);
  return rgba;
}

TEST(CanvasBands, BandsPutTogetherAreTheWholePicture) {
  const std::vector<std::uint8_t> whole = Whole();
  for (const int bands : {2, 3, 4, 7, kHeight}) {
    std::vector<std::uint8_t> joined(whole.size(), 0);
    for (int i = 0; i < bands; ++i) {
      // A band ends where the next begins, so rounding down leaves no gap or overlap. Three bands
      // cover rows 0 to 16, 17 to 34 and 35 to 52.
      const int first = kHeight * i / bands;
      Canvas canvas(kWidth, kHeight, first, kHeight * (i + 1) / bands - first);
      EXPECT_EQ(canvas.height(), kHeight) << "a painter lays out on the whole picture";
      Painter(canvas);
      // All the bands write into one full-sized buffer, each at its own rows, as the second test
      // checks.
      canvas.WriteRgba8(joined);
    }
    EXPECT_TRUE(joined == whole) << bands << " bands";
  }
}

TEST(CanvasBands, ABandWritesOnlyItsRows) {
  const std::vector<std::uint8_t> whole = Whole();
  // Prefilled with 7, not 0, so that clearing a row outside the band would show up as well as
  // painting it.
  std::vector<std::uint8_t> rgba(whole.size(), 7);
  // Starts at row 20 and holds 5 rows, so rows 20 to 24 may change.
  Canvas canvas(kWidth, kHeight, 20, 5);
  Painter(canvas);
  canvas.WriteRgba8(rgba);
  for (int y = 0; y < kHeight; ++y) {
    const bool inside = y >= 20 && y < 25;
    for (int x = 0; x < kWidth * 4; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kWidth * 4 + x);
      ASSERT_EQ(rgba[i], inside ? whole[i] : 7) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace lw::art
