/*
 * Paints the things that lie on the road and registers them with the asset bank under names built
 * from the track number. AddRoadObjects only hands over a painter for each name; the drawing runs
 * later, on first use, on a canvas of the registered size. A painter lays fills over one another,
 * so the order of its calls makes the picture: as a rule halo or shadow first, then body, details
 * and outline. The painters share no changing state, only the helpers for shadow, halo, cross and
 * stripes.
 */
#include "art/road_objects.h"

#include <cmath>
#include <string>

#include "art/art.h"
#include "art/noise.h"
#include "art/sprite_maker.h"
#include "art/theme.h"

namespace lw::art {

namespace {

// The obstacle painters write their coordinates for this size, so changing it alone moves the
// canvas edge and leaves the art where it was. kMid is half of it and has to follow.
constexpr int kSize = 96;
constexpr Vec2 kMid{48.f, 48.f};

// Call it before filling the shape, or the shadow darkens the shape itself. The default lift of 4
// moves the shadow 2 right and 4 down and softens it by 8.
void DropShadow(Canvas& canvas, const Shape& shape, float lift = 4.f) {
  canvas.Fill(shape.Moved({lift * 0.5f, lift}), Hex(0x000000, 0.45f), {.softness = lift * 2.f});
}

// A halo that makes things to catch stand out from the road.
void Halo(Canvas& canvas, Rgba colour) {
  // The glow is a ring: clear at the centre, strongest at 0.6 of 46, about 27.6 pixels out, and
  // clear again at 46, two pixels short of the canvas edge, so no hard rim shows.
  canvas.Fill(
      Shape::Circle(kMid, 46.f),
      Paint::Radial(kMid, 46.f,
                    {{0.f, WithAlpha(colour, 0.f)}, {0.6f, WithAlpha(colour, 0.35f)}, {1.f, WithAlpha(colour, 0.f)}}));
}

// `arm` runs from the centre to where the round cap begins, so an arm of 12 with width 8 reaches
// 12 + 4 = 16 pixels each way.
Shape Plus(Vec2 at, float arm, float width) {
  return Shape::Segment({at.x - arm, at.y}, {at.x + arm, at.y}, width) |
         Shape::Segment({at.x, at.y - arm}, {at.x, at.y + arm}, width);
}

// Track 1: a red fuel can with a white cross.
void FuelCan(Canvas& canvas) {
  Halo(canvas, Hex(0x7dff8a));
  const Shape body = Shape::RoundRect({24.f, 22.f, 72.f, 80.f}, {12.f, 5.f, 6.f, 6.f});
  // Subtracting the inner box leaves a real hole in the handle, so the shadow and whatever lies
  // behind the sprite show through it.
  const Shape handle = Shape::Rect({40.f, 12.f, 66.f, 26.f}, 5.f) - Shape::Rect({46.f, 16.f, 60.f, 22.f}, 2.f);
  const Shape spout = Shape::Rect({22.f, 10.f, 34.f, 24.f}, 3.f).Rotated(-30.f, {28.f, 18.f});
  // Joined into one shape, the parts get a single shadow and a single outline, with no dark seam
  // where they overlap.
  const Shape can = body | handle | spout;
  DropShadow(canvas, can);
  canvas.Fill(spout, Paint::Linear({22, 0}, {34, 0}, Hex(0x4a4f57), Hex(0x2a2e33)));
  canvas.Fill(body | handle,
              Paint::Linear({24, 0}, {72, 0}, {{0.f, Hex(0x9c1616)}, {0.4f, Hex(0xf24a3d)}, {1.f, Hex(0xa31b1b)}}));
  // Pressed ribs on the side.
  canvas.Fill(Shape::Segment({32.f, 34.f}, {64.f, 70.f}, 3.f) | Shape::Segment({64.f, 34.f}, {32.f, 70.f}, 3.f),
              Hex(0x000000, 0.18f), {.clip = &body});
  // The cross is painted dark and 2 pixels larger first, which leaves a rim around the white one
  // that follows.
  canvas.Fill(Plus({48.f, 52.f}, 12.f, 8.f).Grown(2.f), Hex(0x7a0f0f));
  canvas.Fill(Plus({48.f, 52.f}, 12.f, 8.f), Hex(0xffffff));
  canvas.Fill(can.Outline(2.f), Hex(0x4a0808));
}

// Track 2: an energy cell with a lightning bolt.
void EnergyCell(Canvas& canvas) {
  Halo(canvas, Hex(0xffd86b));
  const Shape cell = Shape::Rect({28.f, 20.f, 68.f, 84.f}, 10.f);
  const Shape cap = Shape::Rect({38.f, 11.f, 58.f, 22.f}, 3.f);
  // Cast one by one, the two translucent shadows would add up where cap and cell overlap; the
  // union is darkened once.
  DropShadow(canvas, cell | cap);
  canvas.Fill(cap, Paint::Linear({38, 0}, {58, 0}, Hex(0x8a8f99), Hex(0xe8ebf0)));
  canvas.Fill(cell,
              Paint::Linear({28, 0}, {68, 0}, {{0.f, Hex(0x1f7a3a)}, {0.45f, Hex(0x5be37f)}, {1.f, Hex(0x1c6b33)}}));
  canvas.Fill(Shape::Rect({28.f, 66.f, 68.f, 84.f}, 10.f), Hex(0x0f3b1d, 0.5f), {.clip = &cell});
  const Shape bolt = Shape::Polygon(
      {{52.f, 26.f}, {36.f, 54.f}, {47.f, 54.f}, {42.f, 78.f}, {60.f, 46.f}, {49.f, 46.f}});
  canvas.Fill(bolt.Grown(2.f), Hex(0x7a5200));
  canvas.Fill(bolt, Paint::Linear({0, 26}, {0, 78}, Hex(0xfff6a8), Hex(0xffb300)));
  canvas.Fill(cell.Outline(2.f), Hex(0x0b3317));
}

// Track 3: a glowing star.
void GlowStar(Canvas& canvas) {
  Halo(canvas, Hex(0x9ff4ff));
  // Growing by 3 rounds the five tips as well as enlarging the star, which then reaches 38 + 3 =
  // 41 pixels from the centre.
  const Shape star = Shape::Star(kMid, 5, 38.f, 17.f).Grown(3.f);
  canvas.Fill(star.Grown(6.f), Hex(0x7df9ff, 0.45f), {.softness = 12.f});
  canvas.Fill(star,
              Paint::Radial({44.f, 40.f}, 40.f, {{0.f, Hex(0xffffff)}, {0.4f, Hex(0xfff07a)}, {1.f, Hex(0xffa21f)}}));
  canvas.Fill(Shape::Star(kMid, 5, 20.f, 9.f), Hex(0xffffff, 0.5f), {.softness = 4.f});
  canvas.Fill(star.Outline(2.f), Hex(0x8a4b00));
}

// Track 4: a water canteen, round with a cap and strap.
void Canteen(Canvas& canvas) {
  Halo(canvas, Hex(0x8fd8ff));
  const Shape flask = Shape::Circle({48.f, 54.f}, 30.f);
  const Shape neck = Shape::Rect({40.f, 12.f, 56.f, 30.f}, 4.f);
  DropShadow(canvas, flask | neck);
  canvas.Fill(neck, Paint::Linear({40, 0}, {56, 0}, Hex(0x5a3a1e), Hex(0x9b6a3c)));
  canvas.Fill(flask,
              Paint::Radial({40.f, 44.f}, 36.f, {{0.f, Hex(0x7fd3ff)}, {0.6f, Hex(0x2b8fd6)}, {1.f, Hex(0x165a8c)}}));
  // Both ends lie about 31.6 pixels from the flask's centre, outside its radius of 30, so the clip
  // cuts off the round caps and the strap runs from edge to edge.
  canvas.Fill(Shape::Segment({22.f, 36.f}, {74.f, 72.f}, 7.f), Hex(0x7a4f2a), {.clip = &flask});
  canvas.Fill(Plus({48.f, 56.f}, 10.f, 7.f), Hex(0xffffff));
  // Two outlines joined, not the outline of the joined shape: the neck's lower edge stays visible
  // across the flask.
  canvas.Fill(flask.Outline(2.f) | neck.Outline(2.f), Hex(0x0d3556));
}

// The same gold coin on every track: a rim, a sunken face and a star.
void Coin(Canvas& canvas) {
  const Shape coin = Shape::Circle(kMid, 36.f);
  DropShadow(canvas, coin, 3.f);
  canvas.Fill(coin,
              Paint::Linear({20, 14}, {76, 82}, {{0.f, Hex(0xfff3a6)}, {0.45f, Hex(0xf5c02e)}, {1.f, Hex(0xb3780f)}}));
  const Shape face = Shape::Circle(kMid, 27.f);
  canvas.Fill(face.Outline(3.f), Hex(0x9c640a, 0.8f));
  // The gradient runs the opposite way to the rim's: the rim is lightest at the upper left, the
  // face at the lower right, which makes the face look sunken.
  canvas.Fill(face,
              Paint::Linear({76, 82}, {20, 14}, {{0.f, Hex(0xffe27a)}, {0.5f, Hex(0xf0b423)}, {1.f, Hex(0xd49414)}}));
  const Shape star = Shape::Star(kMid, 5, 17.f, 7.5f).Grown(1.f);
  canvas.Fill(star.Moved({1.f, 1.5f}), Hex(0x8a5606, 0.7f), {.softness = 2.f});
  canvas.Fill(star, Hex(0xfff2b0));
  // With 90 degrees pointing down, 200 to 260 lies at the upper left. Radius 32 keeps the glint on
  // the rim, between the face's 27 and the coin's 36.
  canvas.Fill(Shape::Arc(kMid, 32.f, 200.f, 260.f, 3.f), Hex(0xffffff, 0.7f), {.softness = 2.f});
  canvas.Fill(coin.Outline(2.f), Hex(0x7a4a05));
}

// Stripes follow lines of equal x + y, so they slant, and `stripe` is measured along an axis: 14
// gives bands about 9.9 pixels thick. With 14, point (10, 30) gives 40 / 14 = 2.86, floored to 2,
// which is even, so `a`. The lambda copies its values because the paint outlives this call.
Paint Hazard(float stripe, Rgba a, Rgba b) {
  return Paint::Custom([=](Vec2 p) { return static_cast<int>(std::floor((p.x + p.y) / stripe)) % 2 == 0 ? a : b; });
}

// Track 1: a concrete barrier with red and white stripes.
void Barrier(Canvas& canvas) {
  const Shape block = Shape::Rect({8.f, 26.f, 88.f, 70.f}, 5.f);
  DropShadow(canvas, block, 6.f);
  canvas.Fill(block, Hazard(14.f, Hex(0xe8322e), Hex(0xf4f4f4)));
  // The inverse of the shrunken block is everything outside it, so without the clip this would
  // darken the whole canvas instead of a soft edge inside the block.
  canvas.Fill(block.Grown(-3.f).Inverted(), Hex(0x000000, 0.3f), {.softness = 6.f, .clip = &block});
  canvas.Fill(Shape::Rect({8.f, 26.f, 88.f, 34.f}, 4.f), Hex(0xffffff, 0.25f), {.clip = &block});
  canvas.Fill(block.Outline(2.f), Hex(0x3a0d0c));
}

// Track 2: a traffic cone from above: square foot, round cone with reflective bands.
void Cone(Canvas& canvas) {
  const Shape foot = Shape::Rect({14.f, 14.f, 82.f, 82.f}, 8.f);
  DropShadow(canvas, foot, 4.f);
  canvas.Fill(foot, Paint::Linear({14, 14}, {82, 82}, Hex(0x3a3a40), Hex(0x18181b)));
  const Shape cone = Shape::Circle(kMid, 26.f);
  canvas.Fill(cone, Paint::Radial({42.f, 42.f}, 30.f, Hex(0xffb066), Hex(0xe0500f)));
  // An outline 6 wide centred on radius 17 makes a band from 14 to 20 pixels out.
  canvas.Fill(Shape::Circle(kMid, 17.f).Outline(6.f), Hex(0xf6f6f6));
  canvas.Fill(Shape::Circle(kMid, 7.f), Hex(0xff8a3d));
  canvas.Fill(Shape::Circle(kMid, 3.f), Hex(0x3a1a08));
  // Hazard corners on the foot.
  const Shape corners = Shape::Polygon({{14.f, 14.f}, {34.f, 14.f}, {14.f, 34.f}}).MirroredX(48.f) |
                        Shape::Polygon({{14.f, 82.f}, {34.f, 82.f}, {14.f, 62.f}}).MirroredX(48.f);
  // The long sides of the triangles pass about 34 pixels from the centre, clear of the cone's
  // radius of 26, so painting them after the cone hides none of it. The clip trims their sharp
  // tips to the foot's rounded corners.
  canvas.Fill(corners, Hazard(6.f, Hex(0xffd21f), Hex(0x1a1a1a)), {.clip = &foot});
  canvas.Fill(foot.Outline(2.f), Hex(0x0a0a0a));
}

// Track 3: a steel crate with a glowing hazard band.
void Crate(Canvas& canvas) {
  const Shape box = Shape::Rect({14.f, 14.f, 82.f, 82.f}, 4.f);
  DropShadow(canvas, box, 6.f);
  canvas.Fill(box, Paint::Linear({14, 14}, {82, 82}, Hex(0x6d7a92), Hex(0x2f3747)));
  const Shape brace = (Shape::Segment({22.f, 22.f}, {74.f, 74.f}, 7.f) |
                       Shape::Segment({74.f, 22.f}, {22.f, 74.f}, 7.f));
  canvas.Fill(brace, Hex(0x222836), {.clip = &box});
  // The band's middle sits 4 pixels inside the edge, so its width of 7 covers from 0.5 to 7.5
  // pixels in.
  const Shape frame = box.Grown(-4.f).Outline(7.f);
  canvas.Fill(frame, Hazard(9.f, Hex(0xffd21f), Hex(0x15171c)), {.clip = &box});
  // With no clip, this glow spills both onto the crate's face and past its edge.
  canvas.Fill(frame.Grown(2.f), Hex(0xff4fd8, 0.25f), {.softness = 8.f});
  for (const Vec2 bolt : {Vec2{24.f, 24.f}, Vec2{72.f, 24.f}, Vec2{24.f, 72.f}, Vec2{72.f, 72.f}})
    canvas.Fill(Shape::Circle(bolt, 3.f), Hex(0xc8d0de));
  canvas.Fill(box.Outline(2.f), Hex(0x0b0d12));
}

// Track 4: a jagged desert rock.
void Rock(Canvas& canvas) {
  // Low and wide, all corners: nothing like the round things to catch.
  const Shape rock = Shape::Polygon({{4.f, 60.f},
                                     {16.f, 34.f},
                                     {38.f, 26.f},
                                     {60.f, 18.f},
                                     {84.f, 30.f},
                                     {93.f, 56.f},
                                     {80.f, 76.f},
                                     {50.f, 80.f},
                                     {18.f, 78.f}});
  DropShadow(canvas, rock, 6.f);
  canvas.Fill(rock, Paint::Linear({20, 14}, {80, 86}, Hex(0xc9876a), Hex(0x5e3226)));
  // Facets catching the light from the upper left.
  canvas.Fill(Shape::Polygon({{16.f, 34.f}, {60.f, 18.f}, {52.f, 42.f}, {22.f, 46.f}}), Hex(0xffffff, 0.22f),
              {.clip = &rock});
  // The lit facet, this dark one and both creases below share the corner (52, 42); move it in all
  // of them, or the creases leave the facets' edges.
  canvas.Fill(Shape::Polygon({{52.f, 42.f}, {93.f, 56.f}, {80.f, 76.f}, {50.f, 66.f}}), Hex(0x000000, 0.22f),
              {.clip = &rock});
  canvas.Fill(Shape::Segment({52.f, 42.f}, {50.f, 66.f}, 1.5f) | Shape::Segment({22.f, 46.f}, {52.f, 42.f}, 1.5f),
              Hex(0x3a1c14, 0.6f), {.clip = &rock});
  const Shape band = Shape::Rect({4.f, 58.f, 94.f, 66.f});
  // Painted over the facets at 0.9 opacity, so a little of their light and dark still shows
  // through the stripes.
  canvas.Fill(band, Hazard(8.f, Hex(0xffd21f), Hex(0x1a1a1a)), {.opacity = 0.9f, .clip = &rock});
  canvas.Fill(rock.Outline(2.f), Hex(0x2e150f));
}

void Divider(Canvas& canvas, const Theme& t) {
  // The dash leaves 3 pixels free at the top and bottom of the 64 pixel tile, so tiles set end to
  // end show a gap of 6.
  const Shape dash = Shape::Rect({2.5f, 3.f, 9.5f, 61.f}, 3.f);
  if (t.glowing) canvas.Fill(dash.Grown(1.5f), WithAlpha(t.line, 0.5f), {.softness = 5.f});
  canvas.Fill(dash, Paint::Custom([t](Vec2 p) {
                // Wear of 0.25 or less gives opacity 0.8, and 0.55 or more gives 1. Wear of 0.4
                // lies halfway: opacity 0.9, with the colour shaded by 0.96.
                const float wear = Fbm(p / 5.f, t.seed + 8U, 2);
                return WithAlpha(Shade(t.line, 0.92f + 0.1f * wear), 0.8f + 0.2f * SmoothStep(0.25f, 0.55f, wear));
              }));
}

void StartLine(Canvas& canvas) {
  constexpr float kSquare = 16.f;
  // This matches the registered size and holds 27 by 2 squares; as 27 is odd, a row begins and
  // ends in the same colour.
  const Shape band = Shape::Rect({0.f, 0.f, 432.f, 32.f});
  canvas.Fill(band, Paint::Custom([](Vec2 p) {
                // Truncation works as floor here because canvas coordinates are not negative.
                // Point (20, 5) falls in column 1, row 0; the sum is odd, so it is dark.
                const int ix = static_cast<int>(p.x / kSquare);
                const int iy = static_cast<int>(p.y / kSquare);
                // Each block of 2 by 2 pixels shares one hash, so the grime is speckled rather
                // than smooth; it dims only the light squares, by at most a tenth.
                const float grime = 0.9f +
                                    0.1f * HashUnit(static_cast<int>(p.x / 2.f), static_cast<int>(p.y / 2.f), 5U);
                return ((ix + iy) % 2 == 0) ? Shade(Hex(0xf2f2ee), grime) : Hex(0x1b1c1f);
              }));
}

}  // namespace

void AddRoadObjects(AssetBank& bank) {
  using Paint1 = void (*)(Canvas&);
  // Entry 0 belongs to track 1. Raising kTrackCount without adding an entry to both tables still
  // compiles and leaves a null painter for the new track.
  constexpr Paint1 kCatchables[kTrackCount] = {FuelCan, EnergyCell, GlowStar, Canteen};
  constexpr Paint1 kBlocks[kTrackCount] = {Barrier, Cone, Crate, Rock};
  for (int track = 1; track <= kTrackCount; ++track) {
    const std::string prefix = "obstacle/" + std::to_string(track) + "/";
    AddPainted(bank, {prefix + "LET_GO", kSize, kSize, 64.f}, kCatchables[track - 1]);
    AddPainted(bank, {prefix + "COINS", kSize, kSize, 64.f}, Coin);
    AddPainted(bank, {prefix + "HOLDER", kSize, kSize, 64.f}, kBlocks[track - 1]);
    // The painter runs after this loop has moved on, so `track` is captured by value; the theme is
    // looked up only when painting.
    AddPainted(bank, {"divider/" + std::to_string(track), 12, 64, 40.f},
               [track](Canvas& canvas) { Divider(canvas, ThemeOf(track)); });
  }
  AddPainted(bank, {"startline", 432, 32, 40.f}, StartLine);
}

}  // namespace lw::art
