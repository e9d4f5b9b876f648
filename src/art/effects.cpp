/*
 * Paints small particle sprites with plain fills and registers them by name. Each painter works on
 * a 32-pixel square and stacks its fills, later ones covering earlier ones. The painters keep no
 * state between calls and share one signature, which lets AddEffects walk a table of names and
 * function pointers; a new effect needs a painter and a row there.
 */
#include "art/effects.h"

#include <string>

#include "art/noise.h"
#include "art/sprite_maker.h"

namespace lw::art {

namespace {

constexpr int kSize = 32;
constexpr Vec2 kMid{16.f, 16.f};

void Spark(Canvas& canvas) {
  canvas.Fill(Shape::Circle(kMid, 15.f), Paint::Radial(kMid, 15.f, Hex(0xffffff, 0.6f), Hex(0xffffff, 0.f)));
  const Shape rays = Shape::Star(kMid, 4, 15.f, 2.5f);
  canvas.Fill(rays, Hex(0xffffff, 0.9f), {.softness = 1.5f});
  canvas.Fill(Shape::Circle(kMid, 3.5f), kWhite, {.softness = 2.f});
}

void Smoke(Canvas& canvas) {
  Rng rng(77U);
  for (int i = 0; i < 6; ++i) {
    // Centres stay within 5 pixels of the middle on each axis and radii within 9, so a puff
    // reaches at most 30 in the 32-pixel square. The braces also fix the draw order, x before y,
    // which function arguments in parentheses would not.
    const Vec2 at = kMid + Vec2{rng.Range(-5.f, 5.f), rng.Range(-5.f, 5.f)};
    const float r = rng.Range(6.f, 9.f);
    canvas.Fill(Shape::Circle(at, r),
                Paint::Radial(at - Vec2{2, 2}, r * 1.4f, Hex(0xffffff, 0.55f), Hex(0xb0b0b0, 0.3f)), {.softness = 5.f});
  }
}

void Flame(Canvas& canvas) {
  // A teardrop licking upwards, white-hot at its root.
  const Shape drop = Shape::Circle({16.f, 20.f}, 9.f).SmoothUnion(Shape::Segment({16.f, 20.f}, {16.f, 3.f}, 2.f), 10.f);
  canvas.Fill(drop.Grown(2.f), Hex(0xff7a1a, 0.4f), {.softness = 5.f});
  canvas.Fill(
      drop,
      Paint::Radial({16.f, 22.f}, 16.f, {{0.f, Hex(0xffffff)}, {0.35f, Hex(0xffe066)}, {1.f, Hex(0xff5a14, 0.7f)}}),
      {.softness = 2.f});
}

void CoinBit(Canvas& canvas) {
  // Growing by 1 pushes the edge out past the listed points, so the chip spans about x 4 to 28.
  const Shape chip = Shape::Polygon({{16.f, 4.f}, {27.f, 16.f}, {16.f, 28.f}, {5.f, 16.f}}).Grown(1.f);
  canvas.Fill(chip, Paint::Linear({6, 4}, {26, 28}, Hex(0xfff3a6), Hex(0xc98a12)));
  canvas.Fill(Shape::Polygon({{16.f, 7.f}, {22.f, 14.f}, {16.f, 14.f}}), Hex(0xffffff, 0.7f));
  canvas.Fill(chip.Outline(1.2f), Hex(0x8a5a06));
}

void Drop(Canvas& canvas) {
  const Shape drop = Shape::Circle({16.f, 20.f}, 8.f).SmoothUnion(Shape::Segment({16.f, 18.f}, {16.f, 4.f}, 1.f), 9.f);
  canvas.Fill(drop, Paint::Radial({13.f, 17.f}, 12.f, Hex(0xffffff), Hex(0xd8d8d8)));
  canvas.Fill(Shape::Ellipse({13.f, 19.f}, 2.f, 3.f), Hex(0xffffff), {.softness = 1.5f});
}

void Ring(Canvas& canvas) {
  canvas.Fill(Shape::Circle(kMid, 12.f).Outline(3.f), kWhite, {.softness = 1.5f});
  canvas.Fill(Shape::Circle(kMid, 12.f).Outline(6.f), Hex(0xffffff, 0.35f), {.softness = 4.f});
}

}  // namespace

void AddEffects(AssetBank& bank) {
  const std::pair<const char*, void (*)(Canvas&)> effects[] = {{"fx/spark", Spark}, {"fx/smoke", Smoke},
                                                               {"fx/flame", Flame}, {"fx/coin_bit", CoinBit},
                                                               {"fx/drop", Drop},   {"fx/ring", Ring}};
  for (const auto& [name, painter] : effects) AddPainted(bank, {name, kSize, kSize, 64.f}, painter);
}

}  // namespace lw::art
