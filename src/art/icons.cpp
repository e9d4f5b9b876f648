/*
 * Builds flat icon glyphs from simple shapes on a 128-pixel square and registers them. The shape
 * functions return geometry alone: parts are joined with | and cut with - or &, and the order
 * counts, since a part added after a cut is not cut. AddIcons pairs names with these functions and
 * wraps each in a callback that builds the shape and fills it white. The coin has several colours,
 * so it has its own painter and is registered separately.
 */
#include "art/icons.h"

#include <string>
#include <utility>
#include <vector>

#include "art/sprite_maker.h"

namespace lw::art {

namespace {

constexpr int kSize = 128;
constexpr Vec2 kMid{64.f, 64.f};
constexpr float kStroke = 11.f;

Shape Line(Vec2 a, Vec2 b, float width = kStroke) { return Shape::Segment(a, b, width); }
// Growing rounds the corners and also pushes every edge out by round, so the finished shape is
// larger than its points suggest.
Shape Poly(std::vector<Vec2> pts, float round = 0.f) { return Shape::Polygon(std::move(pts)).Grown(round); }

Shape Speaker() {
  // The box and the cone overlap from x 40 to 44, so no seam shows between them.
  return Shape::Rect({22.f, 48.f, 44.f, 80.f}, 4.f) |
         Poly({{40.f, 50.f}, {64.f, 30.f}, {64.f, 98.f}, {40.f, 78.f}}, 3.f);
}

// arm is the reach from the centre along each axis, not the stroke's length: arm 36 around 64 runs
// from 28 to 100. The two-vector Cross of geometry.h is a different function; the arguments tell
// them apart.
Shape Cross(Vec2 at, float arm, float width = kStroke) {
  return Line(at - Vec2{arm, arm}, at + Vec2{arm, arm}, width) |
         Line(at + Vec2{arm, -arm}, at + Vec2{-arm, arm}, width);
}

Shape Gear() {
  // The teeth start as one upright block at the top, from y 14 to 34. The disc begins at y 30, so
  // each turned copy overlaps it and joins. The bore is cut last.
  Shape gear = Shape::Circle(kMid, 34.f);
  for (int i = 0; i < 8; ++i)
    gear = gear | Shape::Rect({56.f, 14.f, 72.f, 34.f}, 3.f).Rotated(45.f * static_cast<float>(i), kMid);
  return gear - Shape::Circle(kMid, 15.f);
}

Shape Car() {
  const Shape body = Shape::RoundRect({14.f, 58.f, 114.f, 88.f}, {12.f, 14.f, 10.f, 10.f});
  const Shape cabin = Poly({{36.f, 60.f}, {48.f, 36.f}, {82.f, 36.f}, {96.f, 60.f}}, 4.f);
  const Shape windows = Poly({{46.f, 58.f}, {54.f, 44.f}, {62.f, 44.f}, {62.f, 58.f}}, 1.f) |
                        Poly({{70.f, 58.f}, {70.f, 44.f}, {80.f, 44.f}, {88.f, 58.f}}, 1.f);
  const Shape wheels = Shape::Circle({38.f, 88.f}, 12.f) | Shape::Circle({90.f, 88.f}, 12.f);
  const Shape hubs = Shape::Circle({38.f, 88.f}, 4.f) | Shape::Circle({90.f, 88.f}, 4.f);
  // The body is cut back to 16 pixels around each wheel centre before the wheel, 11.5 in radius,
  // is put back, which leaves a 4.5-pixel gap. Adding the wheels before the cut would remove them.
  return ((body | cabin) - windows - wheels.Grown(4.f)) | (wheels.Grown(-0.5f) - hubs);
}

Shape Road() {
  const Shape road = Poly({{44.f, 18.f}, {84.f, 18.f}, {112.f, 110.f}, {16.f, 110.f}}, 3.f);
  // The dashes widen and lengthen towards the bottom, from 6 to 20 pixels across, for the look of
  // distance.
  Shape dashes = Poly({{61.f, 24.f}, {67.f, 24.f}, {68.f, 40.f}, {60.f, 40.f}});
  dashes = dashes | Poly({{59.f, 52.f}, {69.f, 52.f}, {71.f, 72.f}, {57.f, 72.f}});
  dashes = dashes | Poly({{56.f, 86.f}, {72.f, 86.f}, {74.f, 110.f}, {54.f, 110.f}});
  return road - dashes;
}

Shape Share() {
  const Vec2 a{90.f, 32.f}, b{36.f, 64.f}, c{90.f, 96.f};
  return Shape::Circle(a, 15.f) | Shape::Circle(b, 15.f) | Shape::Circle(c, 15.f) | Line(a, b, 8.f) | Line(b, c, 8.f);
}

Shape Camera() {
  const Shape body = Shape::Rect({14.f, 38.f, 114.f, 100.f}, 12.f) | Shape::Rect({42.f, 26.f, 86.f, 44.f}, 5.f);
  const Shape lens = Shape::Circle({64.f, 69.f}, 13.f);
  // Cutting radius 22 and putting the lens of 13 back leaves a clear ring 9 pixels wide.
  return (body - Shape::Circle({64.f, 69.f}, 22.f) - Shape::Circle({96.f, 52.f}, 4.f)) | lens;
}

Shape Trophy() {
  const Shape cup = Shape::RoundRect({34.f, 18.f, 94.f, 70.f}, {4.f, 4.f, 30.f, 30.f});
  // Angles start at the right and grow clockwise, as y points down, so 90 to 270 is the left half
  // and -90 to 90 the right.
  const Shape handles = Shape::Arc({34.f, 42.f}, 14.f, 90.f, 270.f, 8.f) |
                        Shape::Arc({94.f, 42.f}, 14.f, -90.f, 90.f, 8.f);
  const Shape stem = Shape::Rect({57.f, 66.f, 71.f, 94.f});
  const Shape base = Shape::Rect({38.f, 92.f, 90.f, 108.f}, 4.f);
  return cup | handles | stem | base;
}

Shape Podium() {
  return Shape::Rect({14.f, 66.f, 46.f, 110.f}, 3.f) | Shape::Rect({48.f, 48.f, 80.f, 110.f}, 3.f) |
         Shape::Rect({82.f, 80.f, 114.f, 110.f}, 3.f) | Shape::Star({64.f, 26.f}, 5, 16.f, 7.f).Grown(1.5f);
}

Shape Bars() {
  return Shape::Rect({20.f, 62.f, 42.f, 104.f}, 4.f) | Shape::Rect({53.f, 30.f, 75.f, 104.f}, 4.f) |
         Shape::Rect({86.f, 48.f, 108.f, 104.f}, 4.f) | Shape::Rect({14.f, 106.f, 114.f, 114.f}, 3.f);
}

Shape Question() {
  // The hook sweeps 225 degrees; 405 is 45 past a full turn, so it ends near (79.6, 59.6), where
  // the next stroke starts.
  return Shape::Arc({64.f, 44.f}, 22.f, 180.f, 405.f, 13.f) | Line({80.f, 59.f}, {64.f, 72.f}, 13.f) |
         Line({64.f, 72.f}, {64.f, 80.f}, 13.f) | Shape::Circle({64.f, 104.f}, 8.f);
}

Shape Lock() {
  const Shape body = Shape::Rect({24.f, 56.f, 104.f, 114.f}, 10.f);
  // The legs reach y 60, 4 pixels into the body, so that shackle and body join.
  const Shape shackle = Shape::Arc({64.f, 52.f}, 24.f, 180.f, 360.f, 12.f) | Line({40.f, 52.f}, {40.f, 60.f}, 12.f) |
                        Line({88.f, 52.f}, {88.f, 60.f}, 12.f);
  const Shape keyhole = Shape::Circle({64.f, 80.f}, 8.f) | Shape::Rect({60.f, 80.f, 68.f, 100.f}, 2.f);
  return (body - keyhole) | shackle;
}

Shape Heart() {
  const Shape lobes = Shape::Circle({44.f, 48.f}, 26.f) | Shape::Circle({84.f, 48.f}, 26.f);
  return lobes.SmoothUnion(Poly({{22.f, 62.f}, {106.f, 62.f}, {64.f, 108.f}}, 3.f), 6.f);
}

Shape Person() {
  const Shape head = Shape::Circle({64.f, 40.f}, 22.f);
  const Shape shoulders = Shape::Ellipse({64.f, 112.f}, 44.f, 40.f) & Shape::Rect({0.f, 0.f, 128.f, 112.f});
  // A cut of radius 29 around a head of 22 leaves a 7-pixel gap to the shoulders.
  return head | (shoulders - Shape::Circle({64.f, 40.f}, 29.f));
}

Shape Globe() {
  const Shape disc = Shape::Circle(kMid, 48.f);
  const float w = 6.f;
  const Shape lines = Shape::Circle(kMid, 48.f).Outline(w) | Shape::Ellipse(kMid, 20.f, 48.f).Outline(w) |
                      Line({16.f, 64.f}, {112.f, 64.f}, w) | Line({24.f, 40.f}, {104.f, 40.f}, w) |
                      Line({24.f, 88.f}, {104.f, 88.f}, w) | Line({64.f, 16.f}, {64.f, 112.f}, w);
  // Half a stroke more than the disc keeps the full width of the rim and trims line ends that
  // stick out.
  return lines & disc.Grown(w / 2);
}

Shape Bag() {
  const Shape body = Poly({{26.f, 46.f}, {102.f, 46.f}, {108.f, 112.f}, {20.f, 112.f}}, 5.f);
  const Shape handle = Shape::Arc({64.f, 46.f}, 20.f, 180.f, 360.f, 9.f);
  return (body | handle) - Shape::Circle({46.f, 62.f}, 4.f) - Shape::Circle({82.f, 62.f}, 4.f);
}

Shape Video() {
  return Shape::Rect({12.f, 34.f, 86.f, 94.f}, 12.f) |
         Poly({{90.f, 58.f}, {116.f, 40.f}, {116.f, 88.f}, {90.f, 70.f}}, 3.f);
}

Shape Bubble() {
  const Shape bubble = Shape::Rect({14.f, 18.f, 114.f, 92.f}, 18.f) |
                       Poly({{34.f, 84.f}, {58.f, 84.f}, {30.f, 112.f}}, 2.f);
  return bubble - Shape::Star({64.f, 55.f}, 5, 24.f, 10.f).Grown(1.f);
}

Shape Tap() {
  // An index finger pressing down, with ripples where it touches.
  const Shape finger = Shape::Segment({60.f, 46.f}, {60.f, 84.f}, 17.f);
  const Shape hand = Shape::Rect({50.f, 72.f, 98.f, 118.f}, 14.f) | Shape::Segment({74.f, 70.f}, {74.f, 84.f}, 15.f) |
                     Shape::Segment({88.f, 74.f}, {88.f, 86.f}, 14.f);
  const Shape palm = (finger | hand).SmoothUnion(Shape::Segment({50.f, 92.f}, {40.f, 80.f}, 14.f), 6.f);
  const Shape ripples = Shape::Arc({60.f, 40.f}, 20.f, 200.f, 340.f, 6.f) |
                        Shape::Arc({60.f, 40.f}, 32.f, 210.f, 330.f, 6.f);
  return palm | ripples;
}

using IconShape = Shape (*)();

void PaintWhite(Canvas& canvas, const Shape& glyph) { canvas.Fill(glyph, Hex(0xffffff)); }

void PaintCoin(Canvas& canvas) {
  const Shape coin = Shape::Circle(kMid, 52.f);
  canvas.Fill(
      coin, Paint::Linear({20, 14}, {108, 114}, {{0.f, Hex(0xfff3a6)}, {0.45f, Hex(0xf5c02e)}, {1.f, Hex(0xb3780f)}}));
  const Shape face = Shape::Circle(kMid, 40.f);
  canvas.Fill(face.Outline(4.f), Hex(0x9c640a, 0.8f));
  // The gradient runs against the coin's, light at the lower right, so the face looks sunk into
  // the rim.
  canvas.Fill(face, Paint::Linear({108, 114}, {20, 14}, Hex(0xffe27a), Hex(0xd49414)));
  canvas.Fill(Shape::Star(kMid, 5, 25.f, 11.f).Grown(1.5f), Hex(0xfff2b0));
  canvas.Fill(coin.Outline(3.f), Hex(0x7a4a05));
}

}  // namespace

void AddIcons(AssetBank& bank) {
  const std::vector<std::pair<const char*, IconShape>> glyphs = {
      {"sound_on",
       [] {
         return Speaker() | Shape::Arc({62.f, 64.f}, 20.f, -45.f, 45.f, 9.f) |
                Shape::Arc({62.f, 64.f}, 38.f, -45.f, 45.f, 9.f);
       }},
      {"sound_off",
       [] {
         return Speaker() | Cross({92.f, 64.f}, 13.f, 10.f);
       }},
      {"cross", [] { return Cross(kMid, 36.f, 16.f); }},
      {"play",
       [] {
         return Poly({{38.f, 24.f}, {104.f, 64.f}, {38.f, 104.f}}, 7.f);
       }},
      {"restart",
       [] {
         return Shape::Arc(kMid, 38.f, -30.f, 250.f, kStroke) | Poly({{72.f, 12.f}, {104.f, 24.f}, {78.f, 46.f}}, 3.f);
       }},
      {"home",
       [] {
         const Shape roof = Poly({{64.f, 14.f}, {118.f, 62.f}, {10.f, 62.f}}, 3.f);
         const Shape house = Shape::Rect({26.f, 56.f, 102.f, 112.f}, 4.f);
         return (roof | house) - Shape::Rect({54.f, 78.f, 74.f, 112.f}, 3.f);
       }},
      {"back",
       [] {
         return Line({100.f, 64.f}, {34.f, 64.f}, 14.f) | Line({30.f, 64.f}, {62.f, 32.f}, 14.f) |
                Line({30.f, 64.f}, {62.f, 96.f}, 14.f);
       }},
      {"settings", Gear},
      {"stats", Bars},
      {"garage", Car},
      {"tracks", Road},
      {"share", Share},
      {"camera", Camera},
      {"trophy", Trophy},
      {"leaderboard", Podium},
      {"star",
       [] {
         // A five-pointed star with a point on top reaches 52 above its centre but only about 42
         // below; moving the centre down by 4 balances it in the square.
         return Shape::Star(kMid + Vec2{0.f, 4.f}, 5, 52.f, 22.f).Grown(3.f);
       }},
      {"close", [] { return Shape::Circle(kMid, 50.f).Outline(10.f) | Cross(kMid, 20.f, 12.f); }},
      {"help", Question},
      {"lock", Lock},
      {"check",
       [] {
         return Line({24.f, 66.f}, {52.f, 94.f}, 16.f) | Line({52.f, 94.f}, {106.f, 34.f}, 16.f);
       }},
      {"review", Bubble},
      {"heart", Heart},
      {"person", Person},
      {"globe", Globe},
      {"store", Bag},
      {"video", Video},
      {"tap", Tap},
  };
  // The callback copies the function pointer, because glyphs is gone once this function returns;
  // the shape is built only when the icon is painted.
  for (const auto& [name, glyph] : glyphs) {
    AddPainted(bank, {std::string("icon/") + name, kSize, kSize, 100.f},
               [glyph = glyph](Canvas& canvas) { PaintWhite(canvas, glyph()); });
  }
  AddPainted(bank, {"icon/coin", kSize, kSize, 100.f}, PaintCoin);
}

}  // namespace lw::art
