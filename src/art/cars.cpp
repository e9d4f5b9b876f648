/*
 * Holds the table of car designs, each with its colour schemes, and turns a pack and model number
 * into a painted car. AddCars walks all number pairs and registers one sprite for each, with a
 * small painter that calls PaintCarSkin. That looks the pair up in Packs() and passes the shared
 * design and the chosen colours to PaintCar, which does the drawing. The numbers count from 1 in
 * names and parameters, and the lookup alone turns them into indices. The table is constant and
 * built on first use.
 */
#include "art/cars.h"

#include <array>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/car_painter.h"
#include "art/sprite_maker.h"

namespace lw::art {

namespace {

// One design painted in several colour schemes. The models share shape, pattern and extras, so a
// change to the design alters the whole pack, while a change in models alters a single skin.
struct Pack {
  CarDesign design;
  // The position is the model number minus 1. The entries in the table give body and accent only,
  // so trim stays at the dark default of CarColours; a third colour in an entry would override it.
  std::array<CarColours, kModelCount> models;
};

constexpr Rgba kWhite = Hex(0xf4f4f2);
constexpr Rgba kBlack = Hex(0x17181b);

// Body outline used by packs 1, 5, 6 and 9, so an edit here reshapes all four. Each pair is a
// height and half the width there: {28, 36} means the body is 72 pixels wide 28 pixels below the
// top. With the default wheels, centred 33 from the middle and 10 wide, the tyres reach 38 and so
// stand 2 pixels beyond the 36 of the flanks.
std::vector<Station> SedanProfile() { return {{6, 27}, {13, 34}, {28, 36}, {150, 36}, {167, 34}, {174, 28}}; }

// The packs, cheapest first; each differs from the others in its body or its paint pattern. A
// field a pack does not name keeps CarDesign's default.
const std::vector<Pack>& Packs() {
  // The position in this list is the pack number, so an entry inserted before the end renumbers
  // the packs after it and shifts their sprite names. Named fields must follow the order in which
  // CarDesign declares them, and profile has to be given because its default is empty. With
  // defaults filled in, each entry keeps glassTop < roofTop < roofBottom < glassBottom; pack 17
  // sets just the glass edges and gets 60 < 72 < 120 < 124. Extras are bits joined with |, for
  // example HoodScoop | SidePipes is 8 + 512 = 520.
  static const std::vector<Pack> kPacks = {
      // 1: the everyday saloon
      {{.profile = SedanProfile()},
       {{{Hex(0xd63a3a), kWhite}, {Hex(0x2f6fd6), kWhite}, {Hex(0xf2c230), kWhite}, {Hex(0xbfc5cc), kWhite}}}},
      // 2: low sports coupe with flared arches and a lip spoiler
      {{.profile = {{8, 21}, {22, 31}, {44, 34}, {130, 34}, {160, 35}, {172, 30}},
        .fenderBulge = 3.f,
        .wheelWidth = 11.f,
        .wheelLength = 28.f,
        .glassTop = 62.f,
        .roofTop = 82.f,
        .roofBottom = 112.f,
        .glassBottom = 128.f,
        .cabinHalfWidth = 26.f,
        .extras = Spoiler},
       {{{Hex(0xff7a1a), kBlack}, {Hex(0x8fd12a), kBlack}, {Hex(0x7b3fd0), kBlack}, {Hex(0x2c2c33), kBlack}}}},
      // 3: pickup with an open load bed
      {{.profile = {{6, 31}, {12, 36}, {160, 36}, {174, 34}},
        .rounding = 5.f,
        .wheelFrontY = 36.f,
        .wheelRearY = 142.f,
        .wheelWidth = 11.f,
        .wheelLength = 28.f,
        .cabin = Cabin::Cab,
        .glassTop = 44.f,
        .roofTop = 62.f,
        .roofBottom = 86.f,
        .glassBottom = 98.f,
        .cabinHalfWidth = 30.f},
       {{{Hex(0x3d7a3f), kWhite}, {Hex(0xc9a46b), kWhite}, {Hex(0x27406b), kWhite}, {Hex(0x8a2b35), kWhite}}}},
      // 4: van with a long ribbed roof
      {{.profile = {{6, 30}, {12, 36}, {172, 36}, {175, 34}},
        .rounding = 7.f,
        .wheelFrontY = 32.f,
        .wheelRearY = 146.f,
        .cabin = Cabin::LongRoof,
        .glassTop = 22.f,
        .roofTop = 40.f,
        .roofBottom = 160.f,
        .glassBottom = 170.f,
        .cabinHalfWidth = 32.f},
       {{{Hex(0xeef0f2), kWhite}, {Hex(0x7ec3ea), kWhite}, {Hex(0xe0b03a), kWhite}, {Hex(0x2a9d8f), kWhite}}}},
      // 5: taxi with its roof sign and a chequered band
      {{.profile = SedanProfile(), .pattern = Pattern::TaxiBand, .extras = TaxiSign},
       {{{Hex(0xf7c600), kBlack}, {Hex(0x7cc242), kBlack}, {Hex(0xf2f2f2), kBlack}, {Hex(0x25272b), Hex(0xf7c600)}}}},
      // 6: police car, two-tone with a light bar
      {{.profile = SedanProfile(), .pattern = Pattern::PoliceDoors, .extras = LightBar},
       {{{Hex(0x1f2124), kWhite},
         {Hex(0x1d2f5c), kWhite},
         {Hex(0xf3f3f3), Hex(0x2457c5)},
         {Hex(0x1f4a34), Hex(0xf1e9c9)}}}},
      // 7: muscle car with twin racing stripes, bonnet scoop and side pipes
      {{.profile = {{6, 30}, {14, 36}, {30, 37}, {150, 37}, {168, 36}, {174, 32}},
        .glassTop = 64.f,
        .roofTop = 84.f,
        .roofBottom = 122.f,
        .glassBottom = 136.f,
        .cabinHalfWidth = 28.f,
        .pattern = Pattern::RacingStripes,
        .extras = HoodScoop | SidePipes},
       {{{Hex(0x2057c8), kWhite},
         {Hex(0xc81e2a), Hex(0x141414)},
         {Hex(0x1b1b1f), Hex(0xe3b23c)},
         {Hex(0xf0f0f0), Hex(0x1f4fd1)}}}},
      // 8: hot hatch with flames on the bonnet
      {{.profile = {{12, 27}, {20, 33}, {34, 35}, {150, 35}, {164, 34}, {168, 30}},
        .wheelFrontY = 42.f,
        .wheelRearY = 140.f,
        .glassTop = 58.f,
        .roofTop = 78.f,
        .roofBottom = 146.f,
        .glassBottom = 158.f,
        .cabinHalfWidth = 28.f,
        .pattern = Pattern::Flames},
       {{{Hex(0x1e1e22), Hex(0xff6a00)},
         {Hex(0x5b2a86), Hex(0xff9d00)},
         {Hex(0x1b4f9c), Hex(0xff5a1f)},
         {Hex(0xb5121b), Hex(0xffc400)}}}},
      // 9: rally car with a chequered bonnet and lamp pod
      {{.profile = SedanProfile(), .pattern = Pattern::Checker, .extras = RallyLamps | RoofRack},
       {{{Hex(0xf4f4f4), Hex(0xe53935)},
         {Hex(0x1565c0), kWhite},
         {Hex(0x2e7d32), Hex(0xffeb3b)},
         {Hex(0xff8f00), kWhite}}}},
      // 10: round bubble car with polka dots
      {{.profile = {{10, 21}, {18, 31}, {34, 37}, {70, 39}, {120, 39}, {150, 36}, {166, 30}, {172, 21}},
        .rounding = 10.f,
        .wheelX = 34.f,
        .wheelFrontY = 40.f,
        .wheelRearY = 138.f,
        .wheelLength = 24.f,
        .glassTop = 46.f,
        .roofTop = 66.f,
        .roofBottom = 114.f,
        .glassBottom = 130.f,
        .cabinHalfWidth = 30.f,
        .pattern = Pattern::Polka},
       {{{Hex(0xff7eb6), kWhite},
         {Hex(0x6fd6b8), kWhite},
         {Hex(0xffd54f), Hex(0xe53935)},
         {Hex(0x29b6f6), Hex(0xfff59d)}}}},
      // 11: boxy off-roader in camouflage with a spare wheel
      {{.profile = {{6, 34}, {10, 37}, {172, 37}, {176, 35}},
        .rounding = 4.f,
        .fenderBulge = 2.f,
        .wheelX = 34.f,
        .wheelWidth = 13.f,
        .wheelLength = 30.f,
        .glassTop = 46.f,
        .roofTop = 60.f,
        .roofBottom = 150.f,
        .glassBottom = 162.f,
        .cabinHalfWidth = 33.f,
        .pattern = Pattern::Camo,
        .extras = SpareWheel | RoofRack},
       {{{Hex(0x5b6b3a), Hex(0x343f22)},
         {Hex(0xc8a878), Hex(0x8b6b43)},
         {Hex(0xe4e8ea), Hex(0x9aa3a8)},
         {Hex(0x6b7784), Hex(0x39424c)}}}},
      // 12: open-wheel single-seater with wings
      {{.profile = {{8, 7}, {40, 9}, {66, 13}, {80, 22}, {124, 24}, {142, 14}, {174, 12}},
        .rounding = 4.f,
        .wheelX = 33.f,
        .wheelFrontY = 46.f,
        .wheelRearY = 142.f,
        .wheelWidth = 16.f,
        .wheelLength = 30.f,
        .cabin = Cabin::Cockpit,
        .roofTop = 78.f,
        .roofBottom = 112.f,
        .cabinHalfWidth = 9.f,
        .extras = Wings | Suspension},
       {{{Hex(0xd71921), kWhite},
         {Hex(0xb8c0c8), Hex(0x00a19c)},
         {Hex(0xff8000), Hex(0x1c4b9c)},
         {Hex(0x0f5c3a), Hex(0xffd100)}}}},
      // 13: roadster with the top down
      {{.profile = {{8, 26}, {16, 33}, {34, 36}, {150, 36}, {166, 34}, {172, 28}},
        .cabin = Cabin::Open,
        .glassTop = 64.f,
        .roofTop = 72.f,
        .roofBottom = 124.f,
        .cabinHalfWidth = 26.f,
        .extras = RollBar},
       {{{Hex(0xefe3c2), Hex(0x7b3f1d)},
         {Hex(0x1e4d2b), Hex(0xc89b62)},
         {Hex(0xc0262d), Hex(0x2d2a28)},
         {Hex(0x8ec5e8), Hex(0xf5f0e6)}}}},
      // 14: endurance racer in a livery with a roundel and a big wing
      {{.profile = {{6, 26}, {16, 35}, {34, 38}, {146, 38}, {166, 37}, {174, 32}},
        .fenderBulge = 2.f,
        .glassTop = 66.f,
        .roofTop = 84.f,
        .roofBottom = 114.f,
        .glassBottom = 128.f,
        .cabinHalfWidth = 25.f,
        .pattern = Pattern::Livery,
        .extras = Spoiler},
       {{{Hex(0xf2f2f2), Hex(0x0d47a1)},
         {Hex(0xffcc00), Hex(0x141414)},
         {Hex(0x102a43), Hex(0xff6f00)},
         {Hex(0x9e1b32), Hex(0xf2f2f2)}}}},
      // 15: electric wedge under a glass canopy with glowing trim
      {{.profile = {{6, 16}, {22, 30}, {50, 36}, {140, 36}, {166, 35}, {174, 33}},
        .rounding = 5.f,
        .cabin = Cabin::Canopy,
        .glassTop = 52.f,
        .glassBottom = 132.f,
        .cabinHalfWidth = 22.f,
        .pattern = Pattern::NeonTrim},
       {{{Hex(0x15161a), Hex(0x19e3ff)},
         {Hex(0xe6e9ef), Hex(0xff2bd6)},
         {Hex(0x2a1446), Hex(0x8cff3a)},
         {Hex(0x2f3b46), Hex(0xff9a1a)}}}},
      // 16: monster truck on huge wheels
      {{.profile = {{12, 25}, {18, 29}, {162, 29}, {168, 25}},
        .wheelX = 31.f,
        .wheelFrontY = 40.f,
        .wheelRearY = 140.f,
        .wheelWidth = 24.f,
        .wheelLength = 44.f,
        .glassTop = 52.f,
        .roofTop = 66.f,
        .roofBottom = 110.f,
        .glassBottom = 122.f,
        .cabinHalfWidth = 24.f,
        .extras = Suspension | RoofRack},
       {{{Hex(0x9ccc3a), kWhite}, {Hex(0xe53935), kWhite}, {Hex(0x1e88e5), kWhite}, {Hex(0x8e24aa), kWhite}}}},
      // 17: hypercar with carbon bonnet, canopy and wing
      {{.profile = {{6, 18}, {20, 32}, {44, 38}, {120, 38}, {150, 37}, {174, 34}},
        .fenderBulge = 3.f,
        .cabin = Cabin::Canopy,
        .glassTop = 60.f,
        .glassBottom = 124.f,
        .cabinHalfWidth = 22.f,
        .pattern = Pattern::Carbon,
        .extras = Spoiler},
       {{{Hex(0xd9b44a), Hex(0x1a1a1a)},
         {Hex(0xcfd6dd), Hex(0x00bcd4)},
         {Hex(0x232427), Hex(0xe53935)},
         {Hex(0xf5f2ea), Hex(0xc9a227)}}}},
  };
  return kPacks;
}

}  // namespace

void PaintCarSkin(Canvas& canvas, int pack, int model) {
  // Pack 1 is index 0 and pack 17 is index 16. A number outside the table throws std::out_of_range
  // instead of reading past the end: pack 0 gives -1, which the cast turns into a huge index that
  // at() rejects.
  const Pack& p = Packs().at(static_cast<std::size_t>(pack - 1));
  // The model is checked the same way, so model 4 reads index 3 and model 5 throws before PaintCar
  // is called.
  PaintCar(canvas, p.design, p.models.at(static_cast<std::size_t>(model - 1)));
}

// Registers by count without reading the table, so kPackCount has to grow together with Packs():
// with a count one too high, the painter of the extra pack would throw when it runs.
void AddCars(AssetBank& bank) {
  for (int pack = 1; pack <= kPackCount; ++pack) {
    for (int model = 1; model <= kModelCount; ++model) {
      // Pack 3, model 2 becomes "car/3/2". The size is the same pixel space that PaintCar draws
      // in. pack and model are captured by value because they are loop variables: a painter that
      // runs after the loop has moved on still paints its own skin, which a capture by reference
      // would not give it.
      AddPainted(bank, {"car/" + std::to_string(pack) + "/" + std::to_string(model), kCarWidth, kCarHeight, 60.f},
                 [pack, model](Canvas& canvas) { PaintCarSkin(canvas, pack, model); });
    }
  }
}

}  // namespace lw::art
