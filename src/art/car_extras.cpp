/*
 * Paints a car's add-ons, from roof lights to wings, as layered shapes seen from above.
 * PaintExtras reads the design's bit flags and calls one painter for each flag set; the painters
 * take their places from the design or from the body's edges in CarParts, around the centre line
 * kCx, with y growing from nose to tail. Later fills cover earlier ones, so the order of the calls
 * matters as much as the shapes.
 */
#include "art/car_painter.h"

namespace lw::art {

namespace {

constexpr float kCx = kCarCentreX;

Paint Chrome(float x0, float x1) {
  return Paint::Linear({x0, 0}, {x1, 0}, {{0.f, Hex(0x6c727a)}, {0.4f, Hex(0xf2f4f7)}, {1.f, Hex(0x7d838c)}});
}

// A part standing proud of the body: it throws a small shadow first.
void Raised(Canvas& canvas, const Shape& shape, const Paint& paint, float height = 2.f) {
  // Height drives both offset and blur: at 2 the shadow moves by (1, 2) with softness 4, at 3 by
  // (1.5, 3) with softness 5.5.
  canvas.Fill(shape.Moved({height * 0.5f, height}), Hex(0x000000, 0.4f), {.softness = height * 1.5f + 1.f});
  canvas.Fill(shape, paint);
}

void PaintWings(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const float t = parts.top;
  const float b = parts.bottom;
  const Shape front = Shape::Rect({kCx - 42.f, t + 3.f, kCx + 42.f, t + 13.f}, 3.f);
  Raised(canvas, front, Paint::Linear({0, t + 3.f}, {0, t + 13.f}, Tint(c.accent, 0.25f), Shade(c.accent, 0.7f)));
  canvas.Fill(Shape::Rect({kCx - 44.f, t + 1.f, kCx - 39.f, t + 16.f}, 1.5f).MirroredX(kCx), c.trim);
  const Shape rear = Shape::Rect({kCx - 34.f, b - 15.f, kCx + 34.f, b - 2.f}, 3.f);
  Raised(canvas, rear, Paint::Linear({0, b - 15.f}, {0, b - 2.f}, Shade(c.body, 0.75f), Shade(c.body, 0.45f)), 3.f);
  canvas.Fill(Shape::Rect({kCx - 34.f, b - 10.f, kCx + 34.f, b - 7.f}), c.accent);
  canvas.Fill(Shape::Rect({kCx - 36.f, b - 17.f, kCx - 31.f, b}, 1.5f).MirroredX(kCx), c.trim);
  (void)d;
}

void PaintSpoiler(Canvas& canvas, const CarColours& c, const CarParts& parts) {
  const float b = parts.bottom;
  const float hw = parts.halfWidth;
  // The struts go down first so that the blade and its shadow lie over them. With a half width of
  // 40 they stand 22 off centre, under a blade 82 wide.
  canvas.Fill(Shape::Rect(Box::Around({kCx - hw * 0.55f, b - 16.f}, 2.f, 5.f)).MirroredX(kCx), Hex(0x1c1f23));
  const Shape wing = Shape::Rect({kCx - hw - 1.f, b - 21.f, kCx + hw + 1.f, b - 12.f}, 3.f);
  Raised(canvas, wing, Paint::Linear({0, b - 21.f}, {0, b - 12.f}, Tint(c.body, 0.2f), Shade(c.body, 0.55f)), 3.f);
  canvas.Fill(wing.Outline(1.2f), Shade(c.body, 0.3f));
}

void PaintLightBar(Canvas& canvas, const CarDesign& d) {
  const float y = d.roofTop + 8.f;
  const Shape bar = Shape::Rect({kCx - 21.f, y - 4.f, kCx + 21.f, y + 4.f}, 3.f);
  Raised(canvas, bar, Hex(0x2a2d31));
  const Shape red = Shape::Rect({kCx - 19.f, y - 2.5f, kCx - 3.f, y + 2.5f}, 2.f);
  const Shape blue = Shape::Rect({kCx + 3.f, y - 2.5f, kCx + 19.f, y + 2.5f}, 2.f);
  // Both glows go down before either lens: the red one is grown to kCx + 1 and fades further, so
  // painted later it would tint the blue lens, which starts at kCx + 3.
  canvas.Fill(red.Grown(4.f), Hex(0xff2a2a, 0.45f), {.softness = 8.f});
  canvas.Fill(blue.Grown(4.f), Hex(0x2a6bff, 0.45f), {.softness = 8.f});
  canvas.Fill(red, Paint::Linear({0, y - 3}, {0, y + 3}, Hex(0xff8c8c), Hex(0xd41e1e)));
  canvas.Fill(blue, Paint::Linear({0, y - 3}, {0, y + 3}, Hex(0x8cb4ff), Hex(0x1e46d4)));
}

void PaintTaxiSign(Canvas& canvas, const CarDesign& d, const CarColours& c) {
  const float y = d.roofTop + 14.f;
  const Shape sign = Shape::Rect({kCx - 12.f, y - 6.f, kCx + 12.f, y + 6.f}, 3.f);
  canvas.Fill(sign.Grown(3.f), Hex(0xfff6c0, 0.35f), {.softness = 6.f});
  Raised(canvas, sign, Paint::Linear({0, y - 6}, {0, y + 6}, Hex(0xfffbe6), Tint(c.body, 0.4f)));
  canvas.Fill(sign.Outline(1.2f), Hex(0x2b2b2b));
  // "TAXI" in block letters too small to read: four dark marks suggest the word.
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -7.5, -2.5, 2.5 and 7.5 from kCx, which keeps the row centred on the
    // sign.
    const float x = kCx - 7.5f + 5.f * static_cast<float>(i);
    canvas.Fill(Shape::Rect(Box::Around({x, y}, 1.5f, 2.8f), 0.5f), Hex(0x202020));
  }
}

void PaintHoodScoop(Canvas& canvas, const CarDesign& d, const CarColours& c) {
  const Shape scoop = Shape::Rect({kCx - 9.f, d.glassTop - 28.f, kCx + 9.f, d.glassTop - 9.f}, 4.f);
  Raised(canvas, scoop,
         Paint::Linear({0, d.glassTop - 28.f}, {0, d.glassTop - 9.f}, Tint(c.body, 0.2f), Shade(c.body, 0.7f)));
  canvas.Fill(Shape::Rect({kCx - 6.f, d.glassTop - 27.f, kCx + 6.f, d.glassTop - 22.f}, 2.f), Hex(0x0d0d0d));
}

void PaintRoofRack(Canvas& canvas, const CarDesign& d) {
  const float x = d.cabinHalfWidth - 6.f;
  const Shape rails = Shape::Segment({kCx - x, d.roofTop + 4.f}, {kCx - x, d.roofBottom - 4.f}, 2.6f).MirroredX(kCx);
  // The first bar starts the union, so a roof too short for the loop still gets one. On a roof 60
  // long the bars fall at 10, 24, 38 and 52; the next, at 66, is past the limit of 54.
  Shape bars = Shape::Segment({kCx - x, d.roofTop + 10.f}, {kCx + x, d.roofTop + 10.f}, 2.2f);
  for (float y = d.roofTop + 24.f; y < d.roofBottom - 6.f; y += 14.f)
    bars = bars | Shape::Segment({kCx - x, y}, {kCx + x, y}, 2.2f);
  // One merged shape throws one shadow; raised apart, the bars would shade the rails they join.
  Raised(canvas, rails | bars, Hex(0x2b2e33), 1.5f);
  // Shrunk by 0.6 and moved 0.6 left, the highlight meets each rail's left edge and leaves 1.2
  // dark on its right.
  canvas.Fill(rails.Moved({-0.6f, 0.f}).Grown(-0.6f), Hex(0x6a7079));
}

void PaintSpareWheel(Canvas& canvas, const CarParts& parts) {
  const Vec2 at{kCx, parts.bottom - 3.f};
  const Shape tyre = Shape::Ellipse(at, 15.f, 7.f);
  Raised(canvas, tyre, Hex(0x17181a), 2.f);
  canvas.Fill(Shape::Ellipse(at, 8.f, 3.6f), Chrome(at.x - 8.f, at.x + 8.f));
  canvas.Fill(Shape::Ellipse(at, 2.5f, 1.2f), Hex(0x2c2f33));
}

void PaintRallyLamps(Canvas& canvas, const CarParts& parts) {
  for (const float x : {-15.f, -5.f, 5.f, 15.f}) {
    const Vec2 at{kCx + x, parts.top + 4.f};
    canvas.Fill(Shape::Circle(at, 4.6f), Hex(0x111214));
    canvas.Fill(Shape::Circle(at, 3.4f), Paint::Radial(at - Vec2{1, 1}, 4.f, Hex(0xffffff), Hex(0xffd54a)));
  }
}

void PaintRollBar(Canvas& canvas, const CarDesign& d) {
  const float y = d.roofBottom + 4.f;
  const Shape hoops = Shape::Arc({kCx - 12.5f, y + 6.f}, 9.f, 200.f, 340.f, 3.f).MirroredX(kCx);
  Raised(canvas, hoops, Chrome(kCx - 22.f, kCx + 22.f), 2.f);
}

void PaintSidePipes(Canvas& canvas, const CarDesign& d, const CarParts& parts) {
  const float x = kCx - parts.halfWidth - 0.5f;
  // The pipes stop 20 short of each wheel's centre: wheels at 50 and 150 give pipes from 70 to
  // 130.
  const Shape pipes = Shape::Segment({x, d.wheelFrontY + 20.f}, {x, d.wheelRearY - 20.f}, 4.5f).MirroredX(kCx);
  Raised(canvas, pipes, Chrome(x - 2.5f, x + 2.5f), 1.5f);
}

void PaintSuspension(Canvas& canvas, const CarDesign& d) {
  Shape arms = Shape::Segment({kCx - 10.f, d.wheelFrontY - 7.f}, {kCx - d.wheelX, d.wheelFrontY}, 2.5f) |
               Shape::Segment({kCx - 10.f, d.wheelFrontY + 7.f}, {kCx - d.wheelX, d.wheelFrontY}, 2.5f) |
               Shape::Segment({kCx - 10.f, d.wheelRearY - 7.f}, {kCx - d.wheelX, d.wheelRearY}, 2.5f) |
               Shape::Segment({kCx - 10.f, d.wheelRearY + 7.f}, {kCx - d.wheelX, d.wheelRearY}, 2.5f);
  arms = arms.MirroredX(kCx);
  canvas.Fill(arms.Moved({1.f, 2.f}), Hex(0x000000, 0.35f), {.softness = 3.f});
  canvas.Fill(arms, Hex(0x2a2d32));
}

}  // namespace

// Suspension is drawn only when underBody is true and the other extras only when it is false, so a
// car needs both calls to show everything its flags ask for.
void PaintExtras(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts, bool underBody) {
  const unsigned e = d.extras;
  if (underBody) {
    if (e & Suspension) PaintSuspension(canvas, d);
    return;
  }
  if (e & SidePipes) PaintSidePipes(canvas, d, parts);
  if (e & HoodScoop) PaintHoodScoop(canvas, d, c);
  if (e & RallyLamps) PaintRallyLamps(canvas, parts);
  if (e & RoofRack) PaintRoofRack(canvas, d);
  if (e & LightBar) PaintLightBar(canvas, d);
  if (e & TaxiSign) PaintTaxiSign(canvas, d, c);
  if (e & RollBar) PaintRollBar(canvas, d);
  if (e & SpareWheel) PaintSpareWheel(canvas, parts);
  if (e & Spoiler) PaintSpoiler(canvas, c, parts);
  // Wings go last because their blades can overlap other extras: the front one starts at top + 3
  // and so covers the lower part of rally lamps centred at top + 4.
  if (e & Wings) PaintWings(canvas, d, c, parts);
}

}  // namespace lw::art
