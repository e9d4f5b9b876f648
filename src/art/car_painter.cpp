/*
 * Builds a car's outlines from its design and paints them layer by layer, seen from above with the
 * nose at the top. PaintCar first makes the CarParts shapes (body, wheels, greenhouse and, for
 * some cabins, a roof), which the later steps read but do not change. Then come shadow, wheels,
 * body with its pattern and shading, lights, cabin, mirrors, outline and extras, each covering
 * what lies beneath it. Paired details are written out for the left side and mirrored about kCx.
 */
#include "art/car_painter.h"

#include <algorithm>

namespace lw::art {

namespace {

constexpr float kCx = kCarCentreX;

// Everything a car paints, its soft shadow included.
Box CarArea() { return Box{0, 0, static_cast<float>(kCarWidth), static_cast<float>(kCarHeight)}.Grown(14.f); }

Shape BodyShape(const CarDesign& d) {
  const float r = d.rounding;
  std::vector<Vec2> pts;
  const std::size_t n = d.profile.size();
  // The polygon is drawn inset by the rounding, then grown back out with round corners.
  const auto yAt = [&](std::size_t i) {
    // Growing pushes the ends out as well as the sides, so the end stations are pulled in first: y
    // = 10 with rounding 6 goes to 16 and comes back to 10.
    if (i == 0) return d.profile[i].y + r;
    if (i + 1 == n) return d.profile[i].y - r;
    return d.profile[i].y;
  };
  // Down the right side, then back up the left, so the outline closes without crossing itself.
  for (std::size_t i = 0; i < n; ++i) pts.push_back({kCx + d.profile[i].halfWidth - r, yAt(i)});
  for (std::size_t i = n; i-- > 0;) pts.push_back({kCx - d.profile[i].halfWidth + r, yAt(i)});
  Shape body = Shape::Polygon(std::move(pts)).Grown(r);
  if (d.fenderBulge > 0) {
    for (const float wy : {d.wheelFrontY, d.wheelRearY}) {
      // Reaches fenderBulge past the tyre's outer edge: a wheel width of 12 and a bulge of 3 give
      // 9 units from the wheel's middle.
      const Shape arch = Shape::Ellipse({kCx - d.wheelX, wy}, d.wheelWidth * 0.5f + d.fenderBulge,
                                        d.wheelLength * 0.72f);
      body = body.SmoothUnion(arch.MirroredX(kCx), 10.f);
    }
  }
  return body.Cached(CarArea(), 3.f);
}

Shape WheelShape(const CarDesign& d) {
  const float w = d.wheelWidth;
  const float l = d.wheelLength;
  const float r = std::min(w, l) * 0.35f;
  const Shape front = Shape::Rect(Box::Around({kCx - d.wheelX, d.wheelFrontY}, w / 2, l / 2), r);
  const Shape rear = Shape::Rect(Box::Around({kCx - d.wheelX, d.wheelRearY}, w / 2, l / 2), r);
  return (front | rear).MirroredX(kCx);
}

Shape GreenhouseShape(const CarDesign& d) {
  const float cw = d.cabinHalfWidth;
  const float r = 5.f;
  switch (d.cabin) {
    case Cabin::Cockpit:
      return Shape::Ellipse({kCx, (d.roofTop + d.roofBottom) / 2}, cw, (d.roofBottom - d.roofTop) / 2);
    case Cabin::Canopy: {
      // The widest line sits 42% of the way back: glass from 40 to 140 splits at 82, giving
      // half-ellipses 42 and 58 long that share a width and so meet without a step.
      const float mid = Lerp(d.glassTop, d.glassBottom, 0.42f);
      const Shape front = Shape::Ellipse({kCx, mid}, cw, mid - d.glassTop);
      const Shape back = Shape::Ellipse({kCx, mid}, cw, d.glassBottom - mid);
      return (front & Shape::Rect({0, 0, 96, mid})) | (back & Shape::Rect({0, mid, 96, 180}));
    }
    default: {
      // Narrower at the back, with the windscreen's corners rounded.
      const float rear = cw - 3.f;
      std::vector<Vec2> pts{{kCx - cw + r, d.glassTop + r},
                            {kCx + cw - r, d.glassTop + r},
                            {kCx + rear - r, d.glassBottom - r},
                            {kCx - rear + r, d.glassBottom - r}};
      const Shape glass = Shape::Polygon(std::move(pts)).Grown(r);
      return glass.Cached(glass.Bounds().Grown(4.f), 2.f);
    }
  }
}

float WidestHalf(const CarDesign& d) {
  float w = 0.f;
  for (const Station& s : d.profile) w = std::max(w, s.halfWidth);
  return w;
}

void PaintWheels(Canvas& canvas, const CarDesign& d, const CarParts& parts) {
  const float w = d.wheelWidth;
  const Paint rubber = Paint::Custom([w, cx = kCx, wx = d.wheelX](Vec2 p) {
    // Tread blocks across the tyre and a rounded, lighter middle.
    const float across = Clamp01(1.f - std::abs(std::abs(p.x - cx) - wx) / (w * 0.5f));
    // The 200 keeps the remainder from going negative just above the picture, where every value
    // would count as groove.
    const bool groove = std::fmod(p.y + 200.f, 5.f) < 1.6f;
    const float v = 0.07f + 0.09f * across + (groove ? -0.04f : 0.f);
    return Rgba{v, v, v * 1.05f, 1.f};
  });
  canvas.Fill(parts.wheels, rubber);
  if (d.wheelWidth >= 14.f) {
    // Exposed wheels show their rims.
    for (const float wy : {d.wheelFrontY, d.wheelRearY}) {
      const Shape hub =
          Shape::Rect(Box::Around({kCx - d.wheelX, wy}, w * 0.18f, d.wheelLength * 0.3f), 2.f).MirroredX(kCx);
      canvas.Fill(hub, Paint::Linear({0, wy - 8}, {0, wy + 8}, Hex(0xc9ced6), Hex(0x6d737c)));
    }
  }
  canvas.Fill(parts.wheels.Outline(1.f), Hex(0x000000, 0.5f));
}

void PaintLights(Canvas& canvas, const CarDesign& d, const CarParts& parts) {
  if (d.cabin == Cabin::Cockpit) return;  // racers carry no lamps
  const float hw = parts.halfWidth;
  // Narrow cars get their lamps closer to the edge: hw = 40 gives 10, hw = 20 gives 6.8.
  const float inset = std::min(10.f, hw * 0.34f);
  // Headlights in the front corners, with a warm glow spilling over the paint.
  const Vec2 head{kCx - hw + inset + 2.f, parts.top + 7.f};
  // Turned before mirroring, so the two lamps tilt opposite ways.
  const Shape lamp = Shape::Ellipse(head, 7.f, 3.6f).Rotated(-12.f, head).MirroredX(kCx);
  canvas.Fill(Shape::Circle(head, 12.f).MirroredX(kCx),
              Paint::Radial(head, 12.f, Hex(0xfff4c8, 0.55f), Hex(0xfff4c8, 0.f)), {.clip = &parts.body});
  canvas.Fill(lamp.Grown(1.2f), Hex(0x30343a), {.clip = &parts.body});
  canvas.Fill(lamp, Paint::Linear({0, head.y - 3}, {0, head.y + 3}, Hex(0xffffff), Hex(0xffe9a6)),
              {.clip = &parts.body});
  // Tail lights across the rear corners.
  const Vec2 tail{kCx - hw + inset + 1.f, parts.bottom - 4.f};
  const Shape tailLamp = Shape::Rect(Box::Around(tail, 6.5f, 2.2f), 2.f).MirroredX(kCx);
  canvas.Fill(tailLamp.Grown(1.f), Hex(0x2a0c0e), {.clip = &parts.body});
  canvas.Fill(tailLamp, Paint::Linear({0, tail.y - 2}, {0, tail.y + 2}, Hex(0xff5a4f), Hex(0xb3141c)),
              {.clip = &parts.body});
}

void PaintMirrors(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  if (d.cabin == Cabin::Cockpit || d.cabin == Cabin::Canopy) return;
  const float y = d.glassTop + 8.f;
  // The body's edge beside the windscreen.
  float edge = parts.halfWidth;
  // Finds the stretch of outline that holds y and interpolates: half widths of 34 at y = 40 and 38
  // at y = 60 give 36 at y = 50. If no station lies that far back, the widest half stays. The
  // lower limit on the divisor covers two stations at the same y.
  for (std::size_t i = 1; i < d.profile.size(); ++i) {
    if (d.profile[i].y >= y) {
      const Station& a = d.profile[i - 1];
      const Station& b = d.profile[i];
      edge = Lerp(a.halfWidth, b.halfWidth, Clamp01((y - a.y) / std::max(b.y - a.y, 1e-3f)));
      break;
    }
  }
  const Vec2 at{kCx - edge - 2.f, y};
  const Shape mirror = Shape::Ellipse(at, 4.5f, 3.f).Rotated(-20.f, at).MirroredX(kCx);
  canvas.Fill(mirror.Grown(1.f), Shade(c.body, 0.35f));
  canvas.Fill(mirror, Paint::Linear({at.x - 4, 0}, {at.x + 4, 0}, Shade(c.body, 0.7f), Tint(c.body, 0.25f)));
}

}  // namespace

// Spans the whole car, not the shape being filled, so the roof's light and dark line up with the
// body's. The brightest stop is left of centre: hw = 40 puts it 3.2 units to the left.
Paint BodyPaint(const CarParts& parts, Rgba colour) {
  const float hw = parts.halfWidth;
  return Paint::Linear({kCx - hw, 0}, {kCx + hw, 0},
                       {{0.f, Shade(colour, 0.5f)},
                        {0.1f, Shade(colour, 0.8f)},
                        {0.3f, Shade(colour, 1.f)},
                        {0.46f, Tint(colour, 0.12f)},
                        {0.6f, Shade(colour, 1.02f)},
                        {0.86f, Shade(colour, 0.84f)},
                        {1.f, Shade(colour, 0.5f)}});
}

// The profile needs at least one station and must run from front to back, as its first and last y
// become the car's top and bottom.
void PaintCar(Canvas& canvas, const CarDesign& d, const CarColours& c) {
  CarParts parts{BodyShape(d),  WheelShape(d),       GreenhouseShape(d), std::nullopt,
                 WidestHalf(d), d.profile.front().y, d.profile.back().y};
  if (d.cabin == Cabin::Closed || d.cabin == Cabin::LongRoof || d.cabin == Cabin::Cab) {
    const float inset = 4.f;
    parts.roof = Shape::Rect(
        {kCx - d.cabinHalfWidth + inset, d.roofTop, kCx + d.cabinHalfWidth - inset - 1.f, d.roofBottom}, 6.f);
  }

  // Ground shadow, falling a little to the lower right.
  canvas.Fill((parts.body | parts.wheels).Moved({2.f, 3.5f}), Hex(0x000000, 0.5f), {.softness = 7.f});

  // Wheels and suspension go under the body, which then hides their inner parts.
  PaintWheels(canvas, d, parts);
  PaintExtras(canvas, d, c, parts, true);

  canvas.Fill(parts.body, BodyPaint(parts, c.body));
  // The pattern goes on before the shading, so it darkens and shines along with the paint.
  PaintPattern(canvas, d, c, parts, parts.body, false);

  // Depth: the body darkens towards its rim and catches a long highlight along its top.
  const Shape rim = parts.body.Grown(-3.f).Inverted();
  canvas.Fill(rim, Hex(0x000000, 0.3f), {.softness = 7.f, .clip = &parts.body});
  const float len = parts.bottom - parts.top;
  canvas.Fill(
      Shape::Ellipse({kCx - parts.halfWidth * 0.3f, parts.top + len * 0.5f}, parts.halfWidth * 0.16f, len * 0.36f),
      Hex(0xffffff, 0.16f), {.softness = 9.f, .clip = &parts.body});

  // Bonnet creases between the windscreen and the nose.
  if (d.cabin != Cabin::Cockpit && d.glassTop - parts.top > 26.f) {
    // The bonnet must be longer than 26 units because 5 are left free at the glass and 14 at the
    // nose, so a crease spans at least 7 lengthwise.
    const Shape crease =
        Shape::Segment({kCx - 12.f, d.glassTop - 5.f}, {kCx - 9.f, parts.top + 14.f}, 1.2f).MirroredX(kCx);
    canvas.Fill(crease, Hex(0x000000, 0.18f), {.clip = &parts.body});
    canvas.Fill(crease.Moved({1.2f, 0}), Hex(0xffffff, 0.12f), {.clip = &parts.body});
  }

  PaintLights(canvas, d, parts);
  PaintCabin(canvas, d, c, parts);
  PaintMirrors(canvas, d, c, parts);
  // Painted this late so that the body's edge stays dark across lamps and mirrors. The extras
  // follow because some, such as the spoiler and side pipes, reach past that edge.
  canvas.Fill(parts.body.Outline(1.4f), Shade(c.body, 0.3f), {.opacity = 0.85f});
  PaintExtras(canvas, d, c, parts, false);
}

}  // namespace lw::art
