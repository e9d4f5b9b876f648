/*
 * Paints the middle of a car: glass and roof, a canopy, or an open cockpit. PaintCabin chooses by
 * d.cabin; three kinds finish in their own branch, while Closed, LongRoof and Cab share the glass
 * and PaintRoof, and Cab adds a bed. The helpers paint on the canvas and leave the design and
 * parts untouched, so what lies on top follows from the order of the calls. PaintCar calls this
 * once the body is painted.
 */
#include "art/car_painter.h"

namespace lw::art {

namespace {

constexpr float kCx = kCarCentreX;

Paint GlassPaint(float top, float bottom) {
  return Paint::Linear({0, top}, {0, bottom},
                       {{0.f, Hex(0x4a6580)}, {0.22f, Hex(0x1a2733)}, {0.78f, Hex(0x141e28)}, {1.f, Hex(0x3b5269)}});
}

// A light streak across glass, the sky reflected.
void Reflect(Canvas& canvas, const Shape& glass, Vec2 at, float length, float opacity) {
  // The four points make a slanted band: for length 20 they are (0, 11), (11, 0), (17, 0) and (0,
  // 17) from `at`. The clip trims whatever passes the glass.
  const Shape streak = Shape::Polygon({{at.x, at.y + length * 0.55f},
                                       {at.x + length * 0.55f, at.y},
                                       {at.x + length * 0.85f, at.y},
                                       {at.x, at.y + length * 0.85f}});
  canvas.Fill(streak, Hex(0xffffff, opacity), {.softness = 2.f, .clip = &glass});
}

// parts.roof must hold a shape here; PaintCar sets it for exactly the three cabin kinds that reach
// this call.
void PaintRoof(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const Shape& roof = *parts.roof;
  // Pillars join the roof to the body at the corners of the glass.
  const float cw = d.cabinHalfWidth;
  const Shape pillars = (Shape::Segment({kCx - cw + 2.f, d.glassTop + 3.f}, {kCx - cw + 5.f, d.roofTop + 2.f}, 3.f) |
                         Shape::Segment({kCx - cw + 6.f, d.roofBottom - 2.f}, {kCx - cw + 5.f, d.glassBottom - 3.f},
                                        3.f))
                            .MirroredX(kCx);
  canvas.Fill(pillars, Shade(c.body, 0.85f), {.clip = &parts.greenhouse});
  canvas.Fill(roof.Grown(1.2f), Hex(0x000000, 0.35f));
  canvas.Fill(roof, BodyPaint(parts, Tint(c.body, 0.08f)));
  PaintPattern(canvas, d, c, parts, roof, true);
  // Shrinking and then inverting leaves everything outside a smaller roof; clipped to the real
  // one, that is a shadow along the rim. At scale 1 its coverage is about 0.9 at the roof's edge
  // (0.5 + 2 / 5) and fades out 4.5 units in.
  canvas.Fill(roof.Grown(-2.f).Inverted(), Hex(0x000000, 0.22f), {.softness = 5.f, .clip = &roof});
  const Box b = roof.Bounds();
  canvas.Fill(Shape::Ellipse({kCx - 5.f, b.Centre().y - 2.f}, b.Width() * 0.22f, b.Height() * 0.35f),
              Hex(0xffffff, 0.14f), {.softness = 8.f, .clip = &roof});
  if (d.cabin == Cabin::LongRoof) {
    // Ribs pressed into a van's long roof.
    for (float y = d.roofTop + 18.f; y < d.roofBottom - 10.f; y += 14.f) {
      // The ends differ by one unit because PaintCar makes the roof one unit narrower on the
      // right, so both lie 5 units inside it.
      const Shape rib = Shape::Segment({kCx - cw + 9.f, y}, {kCx + cw - 10.f, y}, 1.6f);
      canvas.Fill(rib, Hex(0x000000, 0.18f), {.clip = &roof});
      // A light line just below each dark one makes the rib look sunk into the metal.
      canvas.Fill(rib.Moved({0, 1.6f}), Hex(0xffffff, 0.14f), {.clip = &roof});
    }
  }
}

void PaintBed(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const float hw = parts.halfWidth - 6.f;
  const Shape bed = Shape::Rect({kCx - hw, d.glassBottom + 6.f, kCx + hw, parts.bottom - 9.f}, 3.f);
  canvas.Fill(bed.Grown(1.5f), Shade(c.body, 0.45f));
  canvas.Fill(bed, Paint::Linear({0, bed.Bounds().y0}, {0, bed.Bounds().y1}, Hex(0x2b2e33), Hex(0x3c4047)));
  // x is an offset from the centre line: with hw = 30 the ribs run from -23 to 25 in steps of 8,
  // seven in all.
  for (float x = -hw + 7.f; x < hw - 3.f; x += 8.f) {
    const Shape rib = Shape::Segment({kCx + x, bed.Bounds().y0 + 3.f}, {kCx + x, bed.Bounds().y1 - 3.f}, 2.f);
    canvas.Fill(rib, Hex(0x575c64), {.clip = &bed});
  }
  canvas.Fill(bed.Grown(-1.f).Inverted(), Hex(0x000000, 0.45f), {.softness = 5.f, .clip = &bed});
}

// Works from the design alone, without the glass or roof shapes: first the dark tub, then seats
// and steering wheel, and the windscreen last so that it lies over them.
void PaintOpenCockpit(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const float cw = d.cabinHalfWidth;
  // Low wrap-around windscreen.
  const Shape screen = Shape::Arc({kCx, d.roofTop + 40.f}, 44.f, 236.f, 304.f, 5.f);
  const Shape tub = Shape::Rect({kCx - cw, d.roofTop, kCx + cw, d.roofBottom}, 9.f);
  canvas.Fill(tub.Grown(1.5f), Shade(c.body, 0.35f));
  canvas.Fill(tub, Hex(0x24201e));
  const Rgba leather = c.accent;
  // Each seat is 18 units wide and centred 12.5 from the middle, which leaves a gap of 7 between
  // them.
  for (const float sx : {-12.5f, 12.5f}) {
    const Shape seat = Shape::Rect({kCx + sx - 9.f, d.roofTop + 16.f, kCx + sx + 9.f, d.roofBottom - 5.f}, 5.f);
    canvas.Fill(seat.Moved({0.f, 2.f}), Hex(0x000000, 0.4f), {.softness = 3.f, .clip = &tub});
    canvas.Fill(seat,
                Paint::Linear({kCx + sx - 9.f, 0}, {kCx + sx + 9.f, 0},
                              {{0.f, Shade(leather, 0.6f)}, {0.5f, Tint(leather, 0.15f)}, {1.f, Shade(leather, 0.6f)}}),
                {.clip = &tub});
    for (float y = d.roofTop + 24.f; y < d.roofBottom - 10.f; y += 6.f)
      canvas.Fill(Shape::Segment({kCx + sx - 6.f, y}, {kCx + sx + 6.f, y}, 1.f), Hex(0x000000, 0.25f), {.clip = &seat});
    const Shape headrest = Shape::Rect({kCx + sx - 6.f, d.roofBottom - 9.f, kCx + sx + 6.f, d.roofBottom - 3.f}, 3.f);
    canvas.Fill(headrest, Shade(leather, 0.75f));
  }
  // Shares its x with the left seat.
  const Vec2 wheelAt{kCx - 12.5f, d.roofTop + 10.f};
  canvas.Fill(Shape::Ellipse(wheelAt, 7.f, 3.5f).Outline(2.4f), Hex(0x111111));
  canvas.Fill(Shape::Rect(Box::Around({kCx, d.roofTop + 4.f}, 10.f, 2.5f), 1.f), Hex(0x3a3633), {.clip = &tub});
  canvas.Fill(screen.Grown(1.f), Hex(0x1b1d20));
  canvas.Fill(screen, Hex(0x9fc3e0, 0.85f));
  (void)parts;
}

void PaintRacerCockpit(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  const Shape& opening = parts.greenhouse;
  canvas.Fill(opening.Grown(2.f), Shade(c.body, 0.3f));
  canvas.Fill(opening, Hex(0x15171a));
  const Vec2 head{kCx, (d.roofTop + d.roofBottom) / 2 + 4.f};
  const Shape helmet = Shape::Circle(head, d.cabinHalfWidth * 0.72f);
  canvas.Fill(helmet.Moved({1.f, 2.f}), Hex(0x000000, 0.5f), {.softness = 3.f});
  // The radial centre sits up and to the left of the head, so the helmet is lit from the same side
  // as the roofs in PaintRoof.
  canvas.Fill(helmet,
              Paint::Radial(head - Vec2{2.f, 3.f}, d.cabinHalfWidth, Tint(c.accent, 0.45f), Shade(c.accent, 0.7f)));
  canvas.Fill(Shape::Arc(head, d.cabinHalfWidth * 0.48f, 200.f, 340.f, 3.f), Hex(0x121418));
  // The halo bar over the cockpit.
  canvas.Fill(Shape::Arc({kCx, d.roofTop + 14.f}, 12.f, 200.f, 340.f, 3.f) |
                  Shape::Segment({kCx, d.roofTop - 4.f}, {kCx, d.roofTop + 2.f}, 3.f),
              Hex(0x2b2f35));
}

}  // namespace

void PaintCabin(Canvas& canvas, const CarDesign& d, const CarColours& c, const CarParts& parts) {
  switch (d.cabin) {
    case Cabin::Open:
      PaintOpenCockpit(canvas, d, c, parts);
      return;
    case Cabin::Cockpit:
      PaintRacerCockpit(canvas, d, c, parts);
      return;
    case Cabin::Canopy: {
      const Shape& glass = parts.greenhouse;
      canvas.Fill(glass.Grown(1.5f), Hex(0x0c0f14));
      canvas.Fill(glass, Paint::Linear({0, d.glassTop}, {0, d.glassBottom},
                                       {{0.f, Hex(0x3f5c78)}, {0.35f, Hex(0x121a24)}, {1.f, Hex(0x202e3d)}}));
      Reflect(canvas, glass, {kCx - d.cabinHalfWidth, d.glassTop + 4.f}, 30.f, 0.28f);
      Reflect(canvas, glass, {kCx - d.cabinHalfWidth + 10.f, d.glassTop + 36.f}, 16.f, 0.14f);
      return;
    }
    case Cabin::Closed:
    case Cabin::LongRoof:
    case Cabin::Cab:
      break;
  }
  const Shape& glass = parts.greenhouse;
  canvas.Fill(glass.Grown(1.2f), Hex(0x0d1116));
  canvas.Fill(glass, GlassPaint(d.glassTop, d.glassBottom));
  // Both streaks go on before the roof, which then covers whatever they share with it; the second
  // starts at roofBottom, on the rear glass to the right.
  Reflect(canvas, glass, {kCx - d.cabinHalfWidth, d.glassTop}, 24.f, 0.26f);
  Reflect(canvas, glass, {kCx + d.cabinHalfWidth - 14.f, d.roofBottom}, 14.f, 0.16f);
  PaintRoof(canvas, d, c, parts);
  if (d.cabin == Cabin::Cab) PaintBed(canvas, d, c, parts);
}

}  // namespace lw::art
