/*
 * Paints the tiles that line the road of each track: the verges with an erased road between them,
 * and the land farther out. Both painters turn a track number into a weighted list of small
 * drawing functions, walk down the tile at random spacings, pick an item at each stop and hand it
 * to Repeated, which stamps it again a tile away so that edges match. Layouts come from generators
 * seeded by the track's theme, so the order of random draws is part of the picture. Within an
 * item, shadows go down before the body, because later fills cover earlier ones.
 */
#include "art/scenery.h"

#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/noise.h"
#include "art/sprite_maker.h"
#include "art/theme.h"

namespace lw::art {

namespace {

// Tile size in pixels, and also the distance by which Repeated shifts its copies; the two uses
// must stay equal or the edges stop matching.
constexpr int kWidth = 540;
constexpr int kHeight = 740;
// Taken from the left road edge; the right verge reuses it as kWidth - kVergeWidth, which relies
// on the road being centred in the tile.
constexpr float kVergeWidth = RoadPixelX(-kRoadHalfWidth);  // the strip on each side of the road

// One roadside thing, drawn centred on `at`; `towardsRoad` is +1 on the left verge, -1 on the right.
using Item = std::function<void(Canvas&, Vec2 at, float towardsRoad, Rng& rng)>;

// Call this before filling the shape itself, or the shadow lands on top. A higher lift moves it
// farther and blurs it more: lift 5 gives an offset of (3, 5) and a softness of 9.
void Shadow(Canvas& canvas, const Shape& shape, float lift) {
  canvas.Fill(shape.Moved({lift * 0.6f, lift}), Hex(0x000000, 0.4f), {.softness = lift * 1.6f + 1.f});
}

// A round crown of leaves made of overlapping lobes, lit from the upper left.
void Crown(Canvas& canvas, Vec2 at, float radius, Rgba leaf, Rng& rng) {
  // The core reaches 0.75 of the radius and the lobes at most 0.45 + 0.55 = 1.0, so the crown
  // stays within `radius` whatever the random values are.
  Shape crown = Shape::Circle(at, radius * 0.75f);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3.f + rng.Range(-0.3f, 0.3f);
    crown = crown |
            Shape::Circle(at + Vec2{std::cos(a), std::sin(a)} * radius * 0.45f, radius * rng.Range(0.42f, 0.55f));
  }
  Shadow(canvas, crown, radius * 0.35f);
  canvas.Fill(crown, Paint::Radial(at - Vec2{radius * 0.35f, radius * 0.35f}, radius * 1.5f, Tint(leaf, 0.25f),
                                   Shade(leaf, 0.55f)));
  for (int i = 0; i < 5; ++i) {
    // The range leans to negative offsets, which puts the highlights towards the upper left like
    // the gradient. Braces evaluate left to right, so x is drawn before y.
    const Vec2 spot = at + Vec2{rng.Range(-0.5f, 0.3f), rng.Range(-0.5f, 0.3f)} * radius;
    canvas.Fill(Shape::Circle(spot, radius * 0.18f), Tint(leaf, 0.35f),
                {.softness = 3.f, .opacity = 0.5f, .clip = &crown});
  }
  canvas.Fill(crown.Outline(1.5f), Shade(leaf, 0.35f), {.opacity = 0.7f});
}

void Tree(Canvas& canvas, Vec2 at, float, Rng& rng, Rgba leaf) { Crown(canvas, at, rng.Range(17.f, 23.f), leaf, rng); }

// A lamp post seen from above: foot, an arm reaching over the kerb and a lit head.
void Lamp(Canvas& canvas, Vec2 at, float towardsRoad, Rgba light, float glow) {
  // The head hangs 13 pixels towards the road. A post at the inner limit, 18 pixels from the road,
  // has its 7 pixel wide half-head end 2 pixels over the edge, and PaintScenery's final erase
  // trims that.
  const Vec2 head = at + Vec2{towardsRoad * 13.f, 0.f};
  canvas.Fill(Shape::Circle(head, 16.f * glow),
              Paint::Radial(head, 16.f * glow, WithAlpha(light, 0.55f), WithAlpha(light, 0.f)));
  const Shape arm = Shape::Segment(at, head, 3.5f);
  Shadow(canvas, arm | Shape::Circle(at, 5.f), 5.f);
  canvas.Fill(Shape::Circle(at, 5.f), Hex(0x3b3f45));
  canvas.Fill(arm, Hex(0x50555c));
  const Shape lampHead = Shape::Ellipse(head, 7.f, 4.5f);
  canvas.Fill(lampHead, Hex(0x2a2d31));
  canvas.Fill(lampHead.Grown(-1.5f), Paint::Radial(head, 6.f, Hex(0xffffff), light));
}

void Hydrant(Canvas& canvas, Vec2 at) {
  const Shape h = Shape::Circle(at, 5.f);
  Shadow(canvas, h, 3.f);
  canvas.Fill(h, Paint::Radial(at - Vec2{1.5f, 1.5f}, 6.f, Hex(0xff6b5b), Hex(0xa8160e)));
  canvas.Fill(Shape::Circle(at, 2.f), Hex(0xe0e0e0));
}

void Planter(Canvas& canvas, Vec2 at, Rng& rng) {
  const Shape box = Shape::Rect(Box::Around(at, 14.f, 14.f), 3.f);
  Shadow(canvas, box, 4.f);
  canvas.Fill(box, Paint::Linear(at - Vec2{14, 14}, at + Vec2{14, 14}, Hex(0x9aa0a8), Hex(0x5c6168)));
  canvas.Fill(Shape::Rect(Box::Around(at, 10.f, 10.f), 2.f), Hex(0x3b2a20));
  Crown(canvas, at, 10.f, Hex(0x4f9a4a), rng);
}

void Palm(Canvas& canvas, Vec2 at, Rng& rng) {
  const float r = rng.Range(20.f, 25.f);
  Shape fronds = Shape::Circle(at, 3.f);
  const int count = 7;
  const float turn = rng.Range(0.f, 1.f);
  for (int i = 0; i < count; ++i) {
    // `turn` rotates the palm by up to one frond gap, which covers every distinct pose of seven
    // equal fronds. The vein loop below repeats this formula, and the two must agree for the veins
    // to lie on the fronds.
    const float a = (static_cast<float>(i) + turn) * 2.f * kPi / count;
    const Vec2 tip = at + Vec2{std::cos(a), std::sin(a)} * r;
    const Vec2 mid = at + Vec2{std::cos(a), std::sin(a)} * (r * 0.55f);
    // Shape::Rotated takes degrees while `a` is in radians, hence the conversion. The ellipse runs
    // from about 0.05r to 1.05r along its direction.
    fronds = fronds | Shape::Ellipse(mid, r * 0.5f, 4.5f).Rotated(a * 180.f / kPi, mid) | Shape::Circle(tip, 1.5f);
  }
  Shadow(canvas, fronds, 8.f);
  canvas.Fill(fronds, Paint::Radial(at, r, Hex(0x9be07a), Hex(0x2f7a4b)));
  for (int i = 0; i < count; ++i) {
    const float a = (static_cast<float>(i) + turn) * 2.f * kPi / count;
    canvas.Fill(Shape::Segment(at, at + Vec2{std::cos(a), std::sin(a)} * (r * 0.9f), 1.2f), Hex(0x1f5434, 0.8f));
  }
  canvas.Fill(Shape::Circle(at, 4.f), Hex(0x7a5a3a));
}

void FlowerBush(Canvas& canvas, Vec2 at, Rng& rng) {
  Crown(canvas, at, rng.Range(10.f, 13.f), Hex(0x5a8f5e), rng);
  for (int i = 0; i < 7; ++i) {
    const Vec2 f = at + Vec2{rng.Range(-9.f, 9.f), rng.Range(-9.f, 9.f)};
    canvas.Fill(Shape::Circle(f, 2.2f), i % 2 ? Hex(0xff8fd0) : Hex(0xffd36b));
  }
}

void Pine(Canvas& canvas, Vec2 at, Rng& rng) {
  const float r = rng.Range(16.f, 21.f);
  // Nine points repeat every 40 degrees, so a turn of 0 to 40 covers all poses. Growing by 1
  // rounds off the sharp tips.
  const Shape outer = Shape::Star(at, 9, r, r * 0.62f, rng.Range(0.f, 40.f)).Grown(1.f);
  Shadow(canvas, outer, 7.f);
  canvas.Fill(outer, Paint::Radial(at - Vec2{3, 3}, r * 1.2f, Hex(0x2f6f6a), Hex(0x0f2a33)));
  canvas.Fill(Shape::Star(at, 7, r * 0.6f, r * 0.35f, 13.f), Hex(0x3f8a80, 0.8f));
  canvas.Fill(Shape::Circle(at, 2.5f), Hex(0x1a3a3a));
}

void NeonSign(Canvas& canvas, Vec2 at, Rng& rng) {
  const Rgba colour = rng.Below(2) ? Hex(0xff4fd8) : Hex(0x56f0ff);
  const Shape frame = Shape::Rect(Box::Around(at, 13.f, 22.f), 5.f);
  Shadow(canvas, frame, 4.f);
  canvas.Fill(frame, Hex(0x101426));
  // The tube follows the frame 4 pixels inside its edge. The wider soft copy is filled first so
  // that the bright tube stays crisp on top of its glow.
  const Shape tube = frame.Grown(-4.f).Outline(2.f);
  canvas.Fill(tube.Grown(3.f), WithAlpha(colour, 0.4f), {.softness = 8.f});
  canvas.Fill(tube, Tint(colour, 0.4f));
  canvas.Fill(Shape::Segment(at - Vec2{0, 8}, at + Vec2{0, 8}, 2.f), Tint(colour, 0.3f));
}

void Cactus(Canvas& canvas, Vec2 at, Rng& rng) {
  const float r = rng.Range(9.f, 12.f);
  // Flips both arms together, so they stay on opposite sides of the body.
  const float side = rng.Below(2) ? 1.f : -1.f;
  const Shape arm1 = Shape::Segment(at, at + Vec2{side * r * 1.5f, -r * 0.4f}, r * 0.9f);
  const Shape arm2 = Shape::Segment(at, at + Vec2{-side * r * 1.2f, r * 0.6f}, r * 0.8f);
  const Shape cactus = Shape::Circle(at, r) | arm1 | arm2;
  Shadow(canvas, cactus, 9.f);
  canvas.Fill(cactus, Paint::Radial(at - Vec2{3, 3}, r * 2.f, Hex(0x8fcf6a), Hex(0x2e6b3a)));
  // Ribs and spines.
  Shape ribs = Shape::Segment(at - Vec2{r, 0}, at + Vec2{r, 0}, 1.f);
  // Turns accumulate because the whole union is rotated: the first pass gives lines at 0 and 45
  // degrees, the second adds 90 and 135, which makes eight spokes around the centre.
  for (int i = 1; i < 4; ++i) ribs = ribs | ribs.Rotated(45.f * static_cast<float>(i), at);
  canvas.Fill(ribs, Hex(0x1f4a28, 0.6f), {.clip = &cactus});
  canvas.Fill(Shape::Circle(at, 2.5f), Hex(0xff7aa8));
}

void Boulder(Canvas& canvas, Vec2 at, Rng& rng) {
  std::vector<Vec2> pts;
  const float r = rng.Range(8.f, 14.f);
  // Corners are added in order of angle and only their radius varies, so the outline cannot cross
  // itself.
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) * 2.f * kPi / 7.f;
    pts.push_back(at + Vec2{std::cos(a), std::sin(a)} * (r * rng.Range(0.75f, 1.1f)));
  }
  const Shape rock = Shape::Polygon(std::move(pts));
  Shadow(canvas, rock, 4.f);
  canvas.Fill(rock, Paint::Linear(at - Vec2{r, r}, at + Vec2{r, r}, Hex(0xd19a7a), Hex(0x6b3a2c)));
  canvas.Fill(rock.Outline(1.2f), Hex(0x3e1f17, 0.7f));
}

void DryBush(Canvas& canvas, Vec2 at, Rng& rng) {
  Shape twigs = Shape::Circle(at, 2.f);
  for (int i = 0; i < 9; ++i) {
    const float a = rng.Range(0.f, 2.f * kPi);
    twigs = twigs | Shape::Segment(at, at + Vec2{std::cos(a), std::sin(a)} * rng.Range(6.f, 11.f), 1.4f);
  }
  Shadow(canvas, twigs, 2.f);
  canvas.Fill(twigs, Hex(0xa8824f));
}

// The things each track grows beside its road, with how often each appears.
struct Planting {
  // Must not be empty, since Pick falls back to the first entry. A weight counts relative to the
  // sum of the list.
  std::vector<std::pair<int, Item>> items;  // weight, painter
  // Smallest and largest distance in pixels between neighbouring items down the tile; PaintBeyond
  // widens both.
  float gapMin;
  float gapMax;
};

// Tracks other than 1 to 3 share the default list. The lambdas give the painters one common
// signature, and just the lamps use the direction towards the road.
Planting PlantingFor(int track) {
  switch (track) {
    case 1:
      // The weights add up to 10, so a tree comes up in about 4 of 10 picks and a hydrant in 1.
      return {{{4, [](Canvas& c, Vec2 at, float, Rng& r) { Tree(c, at, 0.f, r, Hex(0x4e9a52)); }},
               {3, [](Canvas& c, Vec2 at, float dir, Rng&) { Lamp(c, at, dir, Hex(0xfff1c4), 1.f); }},
               {1, [](Canvas& c, Vec2 at, float, Rng&) { Hydrant(c, at); }},
               {2, [](Canvas& c, Vec2 at, float, Rng& r) { Planter(c, at, r); }}},
              34.f,
              62.f};
    case 2:
      return {{{4, [](Canvas& c, Vec2 at, float, Rng& r) { Palm(c, at, r); }},
               {2, [](Canvas& c, Vec2 at, float dir, Rng&) { Lamp(c, at, dir, Hex(0xffb86b), 1.2f); }},
               {3, [](Canvas& c, Vec2 at, float, Rng& r) { FlowerBush(c, at, r); }}},
              34.f,
              60.f};
    case 3:
      return {{{3, [](Canvas& c, Vec2 at, float, Rng& r) { Pine(c, at, r); }},
               {3, [](Canvas& c, Vec2 at, float dir, Rng&) { Lamp(c, at, dir, Hex(0xa8f4ff), 1.6f); }},
               {2, [](Canvas& c, Vec2 at, float, Rng& r) { NeonSign(c, at, r); }}},
              38.f,
              66.f};
    default:
      return {{{3, [](Canvas& c, Vec2 at, float, Rng& r) { Cactus(c, at, r); }},
               {3, [](Canvas& c, Vec2 at, float, Rng& r) { Boulder(c, at, r); }},
               {2, [](Canvas& c, Vec2 at, float, Rng& r) { DryBush(c, at, r); }}},
              30.f,
              60.f};
  }
}

// Picks one of the planting's items by weight.
const Item& Pick(const Planting& planting, int totalWeight, Rng& rng) {
  // Walks the weights as consecutive ranges. With track 1's 4, 3, 1, 2 a pick of 7 becomes 3 after
  // the tree and 0 after the lamp, which is below 1 and selects the hydrant. The returned
  // reference points into `planting`, which has to outlive it.
  int pick = rng.Below(totalWeight);
  for (const auto& [weight, candidate] : planting.items) {
    if (pick < weight) return candidate;
    pick -= weight;
  }
  // Reached only when the pick is not below the sum of the weights, as when totalWeight belongs to
  // another planting.
  return planting.items.front().second;
}

int TotalWeight(const Planting& planting) {
  int total = 0;
  for (const auto& [weight, item] : planting.items) total += weight;
  return total;
}

// Draws the item at `at` and again a tile above and below (and, across, a tile to each side
// when `acrossToo`), so that tiles laid edge to edge join without a seam.
void Repeated(Canvas& canvas, const Item& item, Vec2 at, float towardsRoad, std::uint32_t seed, bool acrossToo) {
  // Makes three copies, or nine with `acrossToo`. An item cut by one edge is completed by the copy
  // that enters at the opposite edge.
  for (const float down : {-1.f, 0.f, 1.f}) {
    for (const float across : {-1.f, 0.f, 1.f}) {
      if (across != 0.f && !acrossToo) continue;
      // Restarting from the same seed gives identical copies. One generator shared by the copies
      // would draw a different shape on each side of the join.
      Rng itemRng(seed);
      item(canvas, {at.x + across * kWidth, at.y + down * kHeight}, towardsRoad, itemRng);
    }
  }
}

void PaintScenery(Canvas& canvas, int track) {
  const Planting planting = PlantingFor(track);
  const int totalWeight = TotalWeight(planting);
  for (const float towardsRoad : {1.f, -1.f}) {
    // The last term gives the two verges separate sequences, so one side is not a mirror image of
    // the other.
    Rng rng(ThemeOf(track).seed * 7919U + (towardsRoad > 0 ? 1U : 2U));
    // Items are spaced over one tile height; each is drawn again a tile above and below, so
    // that stacked tiles join without a seam.
    const float first = rng.Range(0.f, planting.gapMin);
    // The first item reappears at first + kHeight, so the loop stops 0.6 of gapMin before that to
    // avoid crowding. With first = 10 and gapMin = 34, y stays below 729.6 while the copy stands
    // at 750. A y past kHeight is fine, as the copy above brings it in at the top.
    for (float y = first; y < kHeight + first - planting.gapMin * 0.6f;
         y += rng.Range(planting.gapMin, planting.gapMax)) {
      const Item& item = Pick(planting, totalWeight, rng);
      // Keeps the centre at least 16 pixels from the tile's outer edge and 18 from the road; the
      // right side measures the same range back from kWidth.
      const float x = towardsRoad > 0 ? rng.Range(16.f, kVergeWidth - 18.f)
                                      : kWidth - rng.Range(16.f, kVergeWidth - 18.f);
      // Each item gets its own seed, so a painter may use more or fewer random numbers without
      // moving the items after it.
      Repeated(canvas, item, {x, y}, towardsRoad, rng.Next(), false);
    }
  }
  // Nothing stands on the road itself.
  const Shape road = Shape::Rect({kVergeWidth, -1.f, kWidth - kVergeWidth, kHeight + 1.f});
  // Has to come last, since lamp arms, halos and shadows may reach over the road. The box runs a
  // pixel past top and bottom so that its own edges fall outside the tile.
  canvas.Fill(road, kBlack, {.erase = true});
}

// The land beyond the road, for the sides of a wide screen: the same things as the verge grows,
// sparser, over the whole tile and on the track's own ground.
void PaintBeyond(Canvas& canvas, int track) {
  const Planting planting = PlantingFor(track);
  const int totalWeight = TotalWeight(planting);
  const Theme& theme = ThemeOf(track);
  // A faint grain, so the ground reads as land and not as an empty bar.
  Rng grain(theme.seed * 104729U);
  // The grain has its own generator, so changing the number of spots leaves the planting where it
  // is.
  for (int i = 0; i < 90; ++i) {
    const Vec2 at{grain.Range(0.f, static_cast<float>(kWidth)), grain.Range(0.f, static_cast<float>(kHeight))};
    const float r = grain.Range(10.f, 34.f);
    const Rgba tone = grain.Below(2) ? Tint(theme.ground, 0.08f) : Shade(theme.ground, 0.88f);
    // Position, size and tone are fixed before these loops, so the nine copies match and spots
    // wrap across all four edges.
    for (const float dy : {-1.f, 0.f, 1.f})
      for (const float dx : {-1.f, 0.f, 1.f})
        canvas.Fill(Shape::Circle({at.x + dx * kWidth, at.y + dy * kHeight}, r), tone,
                    {.softness = r * 0.8f, .opacity = 0.5f});
  }
  constexpr int kColumns = 5;
  // 540 / 5 gives columns 108 pixels wide, each filled from top to bottom with its own seed.
  const float column = static_cast<float>(kWidth) / kColumns;
  for (int c = 0; c < kColumns; ++c) {
    Rng rng(theme.seed * 6151U + static_cast<std::uint32_t>(c) * 31U);
    // Spreads items out compared with the verge: track 1 goes from 34 to 62 pixels up to 54.4 to
    // 111.6.
    const float gapMin = planting.gapMin * 1.6f;
    const float gapMax = planting.gapMax * 1.8f;
    const float first = rng.Range(0.f, gapMin);
    for (float y = first; y < kHeight + first - gapMin * 0.6f; y += rng.Range(gapMin, gapMax)) {
      const Item& item = Pick(planting, totalWeight, rng);
      // Stays in the middle 60 percent of the column, so centres in adjacent columns are at least
      // 0.4 * 108 = 43.2 pixels apart across.
      const float x = column * (static_cast<float>(c) + rng.Range(0.2f, 0.8f));
      // There is no road to face here, so the direction is a coin toss.
      Repeated(canvas, item, {x, y}, rng.Below(2) ? 1.f : -1.f, rng.Next(), true);
    }
  }
}

}  // namespace

void AddScenery(AssetBank& bank) {
  for (int track = 1; track <= kTrackCount; ++track) {
    const std::string name = "scenery/" + std::to_string(track);
    // `track` is captured by value, so each painter keeps its own number when the loop moves on.
    // Both tiles use the same size and scale.
    AddPainted(bank, {name, kWidth, kHeight, kRoadPixelsPerUnit},
               [track](Canvas& canvas) { PaintScenery(canvas, track); });
    AddPainted(bank, {name + "/beyond", kWidth, kHeight, kRoadPixelsPerUnit},
               [track](Canvas& canvas) { PaintBeyond(canvas, track); });
  }
}

}  // namespace lw::art
