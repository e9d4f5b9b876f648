/*
 * Paints each road picture from its track's theme and registers it under the track's number.
 * PaintTrack lays the fills from the verge inward to the lines, and later fills cover the overlap
 * of earlier ones, so their order matters. The surface paints are functions of the pixel position,
 * textured by noise that takes the theme's seed plus small offsets.
 */
#include "art/tracks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/noise.h"
#include "art/sprite_maker.h"
#include "art/theme.h"

namespace lw::art {

namespace {

// The view's 13.5 by 24 world units at 40 pixels each give 540 by 960. Change these together with
// the constants in the theme header, or RoadPixelX no longer matches the picture.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The cars' wheels wear two darker, smoother bands into each lane; one value per pixel column.
struct WearTable {
  std::array<float, kWidth> byColumn{};
  WearTable() {
    constexpr float kLanes[4] = {-4.f, -1.31f, 1.31f, 4.f};
    for (int x = 0; x < kWidth; ++x) {
      float w = 0.f;
      for (const float lane : kLanes) {
        for (const float side : {-0.56f, 0.56f}) {
          // Measured from the pixel's centre in steps of 9 pixels: the weight is 1 in the middle
          // of a band and exp(-1), about 0.37, 9 pixels away.
          const float d = std::abs(static_cast<float>(x) + 0.5f - RoadPixelX(lane + side)) / 9.f;
          // Taking the maximum instead of a sum keeps the weight at 1 or below where bands
          // overlap.
          w = std::max(w, std::exp(-d * d));
        }
      }
      byColumn[static_cast<std::size_t>(x)] = w;
    }
  }
  float At(float px) const {
    return byColumn[static_cast<std::size_t>(std::clamp(static_cast<int>(px), 0, kWidth - 1))];
  }
};

float Wear(float px) {
  // Filled once, on first use, so that painting a pixel costs a lookup and not eight exponentials.
  static const WearTable kTable;
  return kTable.At(px);
}

Paint AsphaltPaint(const Theme& t) {
  return Paint::Custom([t, fbm = CellFbm()](Vec2 p) mutable {
    const float grain = HashUnit(static_cast<int>(p.x), static_cast<int>(p.y), t.seed) - 0.5f;
    const float blotch = fbm(p / 60.f, t.seed + 5U, 3) - 0.5f;
    const float wear = Wear(p.x);
    // Full wear darkens the asphalt by 0.12 and cuts the grain to 40 percent of its strength,
    // which makes the bands look smoother.
    const float f = 1.f + grain * 0.16f * (1.f - 0.6f * wear) + blotch * 0.22f - wear * 0.12f;
    return Shade(t.asphalt, f);
  });
}

Paint VergePaint(const Theme& t) {
  return Paint::Custom([t, fbm = CellFbm()](Vec2 p) mutable {
    const float grain = HashUnit(static_cast<int>(p.x), static_cast<int>(p.y), t.seed + 9U) - 0.5f;
    Rgba c = t.ground;
    switch (t.verge) {
      case Verge::Pavement: {
        // Paving slabs with thin joints and a little tone from slab to slab.
        constexpr float kSlab = 27.f;
        // With 27-pixel slabs, x = 40 falls in slab 1 at offset 13. The slab's indices feed the
        // hash below, so one slab has one tone.
        const int ix = static_cast<int>(std::floor(p.x / kSlab));
        const int iy = static_cast<int>(std::floor(p.y / kSlab));
        const float fx = p.x - static_cast<float>(ix) * kSlab;
        const float fy = p.y - static_cast<float>(iy) * kSlab;
        const bool joint = fx < 1.5f || fy < 1.5f;
        const float tone = 1.12f + 0.08f * (HashUnit(ix, iy, t.seed) - 0.5f);
        c = Shade(c, joint ? 0.82f : tone + grain * 0.06f);
        break;
      }
      case Verge::Meadow: {
        const float n = fbm(p / 14.f, t.seed, 3);
        c = Mix(Shade(c, 0.85f), Tint(Hex(0x6a5fa8), 0.1f), n * 0.6f);
        c = Shade(c, 1.f + grain * 0.2f);
        // Dividing by 3 before the cast gives all pixels of a 3 by 3 block the same hash, so a
        // flower is a block and not a single dot.
        if (HashUnit(static_cast<int>(p.x / 3.f), static_cast<int>(p.y / 3.f), t.seed + 1U) > 0.985f)
          c = Hex(0xffc1e3);  // small flowers
        break;
      }
      case Verge::Neon: {
        constexpr float kCell = 30.f;
        const float fx = std::fmod(p.x, kCell);
        const float fy = std::fmod(p.y, kCell);
        const bool gridLine = fx < 1.2f || fy < 1.2f;
        c = Shade(c, 0.8f + grain * 0.08f);
        if (gridLine) c = Mix(c, Hex(0x4f7cff), 0.35f);
        break;
      }
      case Verge::Sand: {
        // The noise shifts the phase of the sine, which bends the ripples; the result is scaled to
        // 0..1.
        const float ripple = std::sin(p.y / 7.f + fbm(p / 40.f, t.seed, 2) * 9.f) * 0.5f + 0.5f;
        c = Shade(c, 1.08f + ripple * 0.1f + grain * 0.12f);
        if (HashUnit(static_cast<int>(p.x / 4.f), static_cast<int>(p.y / 4.f), t.seed + 2U) > 0.988f)
          c = Shade(t.ground, 0.7f);  // pebbles
        break;
      }
    }
    // The outermost pixels melt into the camera background.
    const float edge = std::min(p.x, static_cast<float>(kWidth) - p.x);
    return Mix(t.ground, c, SmoothStep(0.f, 14.f, edge));
  });
}

void PaintLine(Canvas& canvas, const Theme& t, float centreX, float width, Rgba colour) {
  // The ends lie 10 pixels outside the picture, so no end of a line shows.
  const Shape line = Shape::Rect({centreX - width / 2, -10.f, centreX + width / 2, kHeight + 10.f});
  if (t.glowing) canvas.Fill(line.Grown(4.f), WithAlpha(colour, 0.35f), {.softness = 10.f});
  // Worn paint: the line thins out here and there.
  canvas.Fill(line, Paint::Custom([colour, seed = t.seed, fbm = CellFbm()](Vec2 p) mutable {
                // Dividing y by more than x stretches the worn patches along the road.
                const float wear = fbm({p.x / 6.f, p.y / 20.f}, seed + 3U, 2);
                return WithAlpha(colour, 0.75f + 0.25f * SmoothStep(0.3f, 0.6f, wear));
              }));
}

void PaintTrack(Canvas& canvas, int track) {
  const Theme& t = ThemeOf(track);
  const float left = RoadPixelX(-kRoadHalfWidth);
  const float right = RoadPixelX(kRoadHalfWidth);
  const Shape road = Shape::Rect({left, -10.f, right, kHeight + 10.f});
  canvas.Fill(road.Grown(6.f).Inverted(), VergePaint(t));
  // Kerbs, and the road's shadow on the verge beside them.
  canvas.Fill(road.Grown(8.f), Hex(0x000000, 0.35f), {.softness = 12.f});
  canvas.Fill(road.Grown(5.f), Paint::Custom([t](Vec2 p) {
                // Bands alternate every 24 pixels: y = 10 gets the full kerb colour, y = 30 the
                // darker one.
                const bool band = static_cast<int>(std::floor(p.y / 24.f)) % 2 == 0;
                return Shade(t.kerb, band ? 1.f : 0.86f);
              }));
  canvas.Fill(road, AsphaltPaint(t));
  // Shade at the road's edges, as the camber drops away.
  canvas.Fill(road.Grown(-2.f).Inverted(), Hex(0x000000, 0.25f), {.softness = 16.f, .clip = &road});
  PaintLine(canvas, t, RoadPixelX(-5.12f), 4.f, t.line);
  PaintLine(canvas, t, RoadPixelX(5.12f), 4.f, t.line);
  // The road's middle is column 270, so the two lines centre on 265.5 and 274.5 with a gap of 5.5
  // pixels between them.
  PaintLine(canvas, t, RoadPixelX(0.f) - 4.5f, 3.5f, t.median);
  PaintLine(canvas, t, RoadPixelX(0.f) + 4.5f, 3.5f, t.median);
}

}  // namespace

void AddTracks(AssetBank& bank) {
  for (int track = 1; track <= kTrackCount; ++track) {
    AddPainted(bank, {"track/" + std::to_string(track), kWidth, kHeight, kRoadPixelsPerUnit},
               [track](Canvas& canvas) { PaintTrack(canvas, track); });
  }
}

}  // namespace lw::art
