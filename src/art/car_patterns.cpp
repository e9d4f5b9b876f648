/*
 * Lays a design's paint pattern over a car whose shapes are already worked out, in the car's own
 * pixels. PaintPattern picks one painter from the design; it can be called for the body and again
 * for the roof, so a pattern either follows the area it gets, stays off the roof, or uses another
 * shape there. Later fills cover earlier ones, so shadows and glows are laid first and the crisp
 * shapes on top. Paints that compute a colour per pixel keep copies of their inputs, and nothing
 * is remembered between calls.
 */
#include "art/car_painter.h"

#include <cmath>

#include "art/noise.h"

namespace lw::art {

namespace {

constexpr float kCx = kCarCentreX;

// The rectangle is as wide as the sprite, and the cut with the body gives the hood its curved
// edge. With a top of 6 and glassTop 60 it runs from y 4 to 59, which leaves the windscreen free.
Shape Hood(const CarDesign& d, const CarParts& parts) {
  return Shape::Rect({0.f, parts.top - 2.f, static_cast<float>(kCarWidth), d.glassTop - 1.f}) & parts.body;
}

void Stripes(Canvas& canvas, const CarColours& c, const Shape& area) {
  // Only the left stripe is given, x 36 to 45; mirroring about 48 pairs it with x 51 to 60, 6
  // pixels apart. The y range overshoots the 180-pixel sprite, so the area alone decides where the
  // stripes end.
  const Shape stripes = Shape::Rect({kCx - 12.f, -10.f, kCx - 3.f, 200.f}).MirroredX(kCx);
  canvas.Fill(stripes.Grown(0.8f), Shade(c.accent, 0.55f), {.opacity = 0.6f, .clip = &area});
  canvas.Fill(stripes, Paint::Linear({kCx - 12.f, 0}, {kCx - 3.f, 0}, Shade(c.accent, 0.9f), Tint(c.accent, 0.1f)),
              {.clip = &area});
}

void Flames(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const float hw = parts.halfWidth + 4.f;
  const float top = parts.top - 4.f;
  const float reach = d.glassTop + 26.f - top;
  // Tongues licking back from the nose, longer along the flanks.
  const auto tongues = [&](float scale, float lift) {
    // The outline starts with the two nose corners from left to right, so the loop has to come
    // back from right to left, or the polygon would cross itself.
    std::vector<Vec2> pts{{kCx - hw, top}, {kCx + hw, top}};
    const int count = 7;
    for (int i = count; i >= 0; --i) {
      const float u = static_cast<float>(i) / count;  // 0 left .. 1 right
      const float side = std::abs(u - 0.5f) * 2.f;
      const float x = kCx - hw + 2.f * hw * u;
      // Tips at the flanks reach furthest and odd ones are cut to 86%: i = 0 has side 1 and gives
      // 1.1 of reach, i = 3 has side 0.14 and gives about 0.54.
      const float len = reach * scale * (0.55f + 0.55f * side) * (i % 2 ? 0.86f : 1.f);
      pts.push_back({x, top + len - lift});
      if (i > 0) pts.push_back({x - hw / count, top + len * 0.45f - lift});
    }
    return Shape::Polygon(std::move(pts)).Grown(1.5f);
  };
  const Shape outer = tongues(1.f, 0.f);
  const Shape inner = tongues(0.7f, 3.f);
  canvas.Fill(outer.Grown(1.2f), Shade(c.accent, 0.45f), {.clip = &parts.body});
  canvas.Fill(outer,
              Paint::Linear({0, top}, {0, top + reach},
                            {{0.f, Hex(0xfff1a0)}, {0.45f, c.accent}, {1.f, Shade(c.accent, 0.6f)}}),
              {.clip = &parts.body});
  canvas.Fill(inner, Paint::Linear({0, top}, {0, top + reach * 0.7f}, Hex(0xffffff, 0.85f), Hex(0xffe36b, 0.6f)),
              {.clip = &parts.body});
}

Paint Checks(float size, Rgba a, Rgba b, Vec2 origin) {
  // floor, not a plain cast, keeps the pattern regular left of and above the origin: with size 8
  // and origin x 48, x 47 falls in cell -1 and x 49 in cell 0, while truncation would put both in
  // 0.
  return Paint::Custom([=](Vec2 p) {
    const int ix = static_cast<int>(std::floor((p.x - origin.x) / size));
    const int iy = static_cast<int>(std::floor((p.y - origin.y) / size));
    return ((ix + iy) & 1) ? a : b;
  });
}

void Polka(Canvas& canvas, const CarColours& c, const Shape& area) {
  // Both grids step by 16 and the second is shifted by 8 each way, so a small dot sits in the
  // middle of four large ones.
  const Shape dots = Shape::Circle({kCx, 8.f}, 4.5f).Repeated({16.f, 16.f}, {kCx, 8.f}) |
                     Shape::Circle({kCx + 8.f, 16.f}, 3.f).Repeated({16.f, 16.f}, {kCx + 8.f, 16.f});
  canvas.Fill(dots, c.accent, {.clip = &area});
}

void Camo(Canvas& canvas, const CarColours& c, const Shape& area) {
  // Three blotch colours from one noise field, cut at different levels.
  const Rgba dark = Shade(c.body, 0.55f);
  const Rgba light = Tint(c.accent, 0.35f);
  canvas.Fill(area, Paint::Custom([=](Vec2 p) {
                const float n = Fbm(p / 17.f, 31U, 3);
                const float m = ValueNoise(p / 9.f + Vec2{40.f, 7.f}, 57U);
                Rgba out = WithAlpha(c.accent, SmoothStep(0.53f, 0.56f, n));
                if (n > 0.6f) out = Mix(out, dark, SmoothStep(0.6f, 0.63f, n));
                // This noise has its own scale and seed, so light blotches fall independently of
                // the other two. Mix blends the alpha too, which lets them show even where out is
                // still transparent.
                if (m > 0.7f) out = Mix(out, light, SmoothStep(0.7f, 0.74f, m));
                return out;
              }));
}

void TaxiBand(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const float hw = parts.halfWidth;
  const Shape band =
      Shape::Rect({kCx - hw + 1.f, d.wheelFrontY + 18.f, kCx - hw + 9.f, d.wheelRearY - 18.f}).MirroredX(kCx);
  canvas.Fill(band, Checks(4.f, c.accent, Tint(c.body, 0.85f), {kCx - hw + 1.f, 0.f}), {.clip = &parts.body});
}

void Livery(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const float t = parts.top;
  const Shape band = Shape::Polygon(
      {{kCx - 60.f, t + 48.f}, {kCx + 60.f, t - 6.f}, {kCx + 60.f, t + 8.f}, {kCx - 60.f, t + 62.f}});
  canvas.Fill(band, c.accent, {.clip = &parts.body});
  canvas.Fill(band.Moved({0, 16.f}).Outline(3.f), kWhite, {.clip = &parts.body});
  const Vec2 roundel{kCx, Lerp(t, d.glassTop, 0.45f)};
  canvas.Fill(Shape::Circle(roundel, 10.f), Hex(0xf4f4f0));
  canvas.Fill(Shape::Circle(roundel, 10.f).Outline(1.5f), Hex(0x1a1a1a));
  // A racing number: two bold strokes read as an "11" at this size.
  canvas.Fill(Shape::Segment({roundel.x - 3.f, roundel.y - 5.f}, {roundel.x - 3.f, roundel.y + 5.f}, 2.6f) |
                  Shape::Segment({roundel.x + 3.f, roundel.y - 5.f}, {roundel.x + 3.f, roundel.y + 5.f}, 2.6f),
              Hex(0x1a1a1a));
  canvas.Fill(Shape::Rect({kCx - 40.f, d.glassBottom + 8.f, kCx + 40.f, d.glassBottom + 14.f}), c.accent,
              {.clip = &parts.body});
}

void Neon(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const Shape trim = parts.body.Grown(-5.f).Outline(1.6f);
  canvas.Fill(trim, WithAlpha(c.accent, 0.6f), {.softness = 6.f, .clip = &parts.body});
  canvas.Fill(trim, Tint(c.accent, 0.5f), {.clip = &parts.body});
  for (int i = 0; i < 3; ++i) {
    const float y = parts.top + 14.f + 9.f * static_cast<float>(i);
    const Shape chevron = (Shape::Segment({kCx - 13.f, y + 7.f}, {kCx, y}, 2.f)).MirroredX(kCx);
    canvas.Fill(chevron, WithAlpha(c.accent, 0.5f), {.softness = 5.f, .clip = &parts.body});
    canvas.Fill(chevron, Tint(c.accent, 0.4f), {.clip = &parts.body});
  }
  const Shape tail = Shape::Rect({kCx - 24.f, parts.bottom - 9.f, kCx + 24.f, parts.bottom - 7.f});
  canvas.Fill(tail, WithAlpha(c.accent, 0.7f), {.softness = 5.f, .clip = &parts.body});
  (void)d;
}

Paint CarbonWeave(Rgba base) {
  return Paint::Custom([base](Vec2 p) {
    const int ix = static_cast<int>(std::floor(p.x / 3.f));
    const int iy = static_cast<int>(std::floor(p.y / 3.f));
    // Two bright diagonals alternate with two dark ones: the sum modulo 4 repeats every 4 cells,
    // 12 pixels along either axis.
    const bool warp = ((ix + iy) & 3) < 2;
    const float shine = warp ? 1.25f : 0.8f;
    return Shade(base, shine);
  });
}

}  // namespace

void PaintPattern(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts, const Shape& area,
                  bool onRoof) {
  switch (d.pattern) {
    case Pattern::None:
      return;
    case Pattern::RacingStripes:
      Stripes(canvas, c, area);
      return;
    case Pattern::Flames:
      if (!onRoof) Flames(canvas, d, c, parts);
      return;
    case Pattern::Checker:
      if (onRoof) {
        const Box b = area.Bounds();
        const Shape band = Shape::Rect({b.x0, b.Centre().y - 6.f, b.x1, b.Centre().y + 6.f}) & area;
        canvas.Fill(band, Checks(6.f, Hex(0x161616), kWhite, {kCx, 0.f}));
      } else {
        const Shape hood = Hood(d, parts);
        canvas.Fill(hood, Checks(8.f, Hex(0x161616), c.accent, {kCx, parts.top}));
        const Shape tail = Shape::Rect({0.f, parts.bottom - 16.f, 96.f, parts.bottom + 2.f}) & parts.body;
        canvas.Fill(tail, Checks(8.f, Hex(0x161616), c.accent, {kCx, parts.bottom}));
      }
      return;
    case Pattern::Polka:
      Polka(canvas, c, area);
      return;
    case Pattern::Camo:
      Camo(canvas, c, area);
      return;
    case Pattern::TaxiBand:
      if (!onRoof) TaxiBand(canvas, d, c, parts);
      return;
    case Pattern::PoliceDoors:
      if (onRoof) {
        canvas.Fill(area, BodyPaint(parts, c.accent));
      } else {
        // The panel reaches 6 pixels past the glass at both ends, y 44 to 144 for glass from 50 to
        // 138. BodyPaint gives it the same kind of side shading as the body.
        const Shape doors = Shape::Rect({0.f, d.glassTop - 6.f, 96.f, d.glassBottom + 6.f}) & parts.body;
        canvas.Fill(doors, BodyPaint(parts, c.accent));
      }
      return;
    case Pattern::Livery:
      if (!onRoof) Livery(canvas, d, c, parts);
      return;
    case Pattern::NeonTrim:
      if (!onRoof) Neon(canvas, d, c, parts);
      return;
    case Pattern::Carbon: {
      // Shrinking the hood by 4 leaves a rim of body colour around the weave; the roof is covered
      // whole.
      const Shape target = onRoof ? area : Hood(d, parts).Grown(-4.f);
      canvas.Fill(target, CarbonWeave(Hex(0x2a2d31)));
      canvas.Fill(target.Outline(1.5f), c.accent, {.clip = &area});
      return;
    }
  }
}

}  // namespace lw::art
