#include "art/app_icon.h"

#include "art/car_painter.h"
#include "art/cars.h"
#include "art/sprite_maker.h"
#include "art/theme.h"

namespace lw::art {

namespace {

constexpr float kSize = 256.f;

void PaintAppIcon(Canvas& canvas) {
  const Theme& city = ThemeOf(1);
  const Shape tile = Shape::Rect({0.f, 0.f, kSize, kSize}, 52.f);
  canvas.Fill(tile, Paint::Linear({0, 0}, {kSize, kSize}, Tint(city.ground, 0.15f), Shade(city.ground, 0.7f)));
  // The road, its edges and the median, with a lane mark on each half.
  const Shape road = Shape::Rect({34.f, -10.f, 222.f, kSize + 10.f});
  canvas.Fill(road.Grown(4.f), Hex(0x000000, 0.4f), {.softness = 10.f, .clip = &tile});
  canvas.Fill(
      road,
      Paint::Linear(
          {34, 0}, {222, 0},
          {{0.f, Shade(city.asphalt, 0.8f)}, {0.5f, Tint(city.asphalt, 0.08f)}, {1.f, Shade(city.asphalt, 0.8f)}}),
      {.clip = &tile});
  const auto line = [&](float x, float w, Rgba colour) {
    canvas.Fill(Shape::Rect({x - w / 2, -10.f, x + w / 2, kSize + 10.f}), colour, {.clip = &tile});
  };
  line(42.f, 4.f, city.line);
  line(214.f, 4.f, city.line);
  line(124.f, 4.f, city.median);
  line(132.f, 4.f, city.median);
  for (const float x : {83.f, 173.f}) {
    for (float y = -20.f; y < kSize; y += 64.f)
      canvas.Fill(Shape::Rect({x - 3.f, y, x + 3.f, y + 30.f}, 3.f), WithAlpha(city.line, 0.85f), {.clip = &tile});
  }
  // The two cars, red on the left and blue on the right, a coin ahead of the right one.
  const float scale = 0.78f;
  canvas.SetTransform(scale, {60.f - kCarCentreX * scale, 92.f});
  PaintCarSkin(canvas, 1, 1);
  canvas.SetTransform(scale, {194.f - kCarCentreX * scale, 118.f});
  PaintCarSkin(canvas, 1, 2);
  canvas.ResetTransform();
  const Vec2 coin{194.f, 62.f};
  canvas.Fill(Shape::Circle(coin, 30.f), Paint::Radial(coin, 30.f, Hex(0xffe27a, 0.5f), Hex(0xffe27a, 0.f)));
  canvas.Fill(Shape::Circle(coin, 19.f),
              Paint::Linear(coin - Vec2{19, 19}, coin + Vec2{19, 19}, Hex(0xfff3a6), Hex(0xb3780f)));
  canvas.Fill(Shape::Circle(coin, 14.f).Outline(2.f), Hex(0x9c640a));
  canvas.Fill(Shape::Star(coin, 5, 9.f, 4.f), Hex(0xfff2b0));
  // A soft light across the top of the tile.
  canvas.Fill(Shape::Ellipse({100.f, 20.f}, 180.f, 70.f), Hex(0xffffff, 0.1f), {.softness = 40.f, .clip = &tile});
  canvas.Fill(tile.Outline(3.f), Hex(0x000000, 0.25f), {.clip = &tile});
}

}  // namespace

void AddAppIcon(AssetBank& bank) { AddPainted(bank, {"app_icon", 256, 256, 100.f}, PaintAppIcon); }

}  // namespace lw::art
