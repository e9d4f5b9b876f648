// A top-down car, pointing up, described by a few numbers: the outline of its body, its wheels,
// its cabin, a paint pattern and some add-ons. The skin packs are such descriptions; the models of
// a pack differ in their colours.
#pragma once

#include <optional>
#include <vector>

#include "art/canvas.h"
#include "art/colour.h"
#include "art/shape.h"

namespace lw::art {

constexpr int kCarWidth = 96;  // pixels of a car sprite
constexpr int kCarHeight = 180;
constexpr float kCarCentreX = 48.f;

enum class Cabin {
  Closed,    // windscreen, roof, rear window
  LongRoof,  // a van: the roof runs to the back
  Cab,       // a pickup: short cab, open load bed behind
  Open,      // a roadster: seats and steering wheel in an open cockpit
  Cockpit,   // a single-seat racer: driver's helmet in a narrow opening
  Canopy,    // one glass bubble, no roof
};

enum class Pattern {
  None,
  RacingStripes,
  Flames,
  Checker,
  Polka,
  Camo,
  TaxiBand,
  PoliceDoors,
  Livery,
  NeonTrim,
  Carbon
};

enum Extra : unsigned {
  LightBar = 1U << 0,
  TaxiSign = 1U << 1,
  Spoiler = 1U << 2,
  HoodScoop = 1U << 3,
  RoofRack = 1U << 4,
  SpareWheel = 1U << 5,
  Wings = 1U << 6,
  RallyLamps = 1U << 7,
  RollBar = 1U << 8,
  SidePipes = 1U << 9,
  Suspension = 1U << 10,
};

// Half the width of the body at a height, pixels from the top of the sprite.
struct Station {
  float y = 0.f;
  float halfWidth = 0.f;
};

struct CarDesign {
  std::vector<Station> profile;  // top to bottom
  float rounding = 6.f;
  float fenderBulge = 0.f;  // wheel arches standing out of the body

  float wheelX = 33.f;  // wheel centre from the middle of the car
  float wheelFrontY = 38.f;
  float wheelRearY = 140.f;
  float wheelWidth = 10.f;
  float wheelLength = 26.f;

  Cabin cabin = Cabin::Closed;
  float glassTop = 50.f;      // top of the windscreen
  float roofTop = 72.f;       // where the windscreen meets the roof
  float roofBottom = 120.f;   // where the roof meets the rear window
  float glassBottom = 138.f;  // bottom of the rear window
  float cabinHalfWidth = 29.f;

  Pattern pattern = Pattern::None;
  unsigned extras = 0;
};

struct CarColours {
  Rgba body;
  Rgba accent;
  Rgba trim = Hex(0x23272c);
};

// The shapes of one car, worked out once and shared by the painting steps.
struct CarParts {
  Shape body;
  Shape wheels;
  Shape greenhouse;  // all the glass of the cabin
  std::optional<Shape> roof;
  float halfWidth = 0.f;  // widest half of the body
  float top = 0.f;
  float bottom = 0.f;
};

// Paints in the car's own pixels (kCarWidth x kCarHeight); the canvas transform places it.
void PaintCar(Canvas& canvas, const CarDesign& design, const CarColours& colours);

// Steps of PaintCar that live in their own files.
void PaintPattern(Canvas& canvas, const CarDesign& design, const CarColours& colours, const CarParts& parts,
                  const Shape& area, bool onRoof);
// `underBody`: the parts that the body covers (struts) rather than the ones on top of it.
void PaintExtras(Canvas& canvas, const CarDesign& design, const CarColours& colours, const CarParts& parts,
                 bool underBody);
void PaintCabin(Canvas& canvas, const CarDesign& design, const CarColours& colours, const CarParts& parts);

// The body paint: darker towards the sides, as if lit from above.
Paint BodyPaint(const CarParts& parts, Rgba colour);

}  // namespace lw::art
