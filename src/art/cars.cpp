#include "art/cars.h"

#include <array>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/car_painter.h"
#include "art/sprite_maker.h"

namespace lw::art {

namespace {

struct Pack {
  CarDesign design;
  std::array<CarColours, kModelCount> models;
};

CarDesign Sedan() {
  CarDesign d;
  d.profile = {{6, 27}, {13, 34}, {28, 36}, {150, 36}, {167, 34}, {174, 28}};
  return d;
}

// The packs, cheapest first; each differs from the others in its body or its paint pattern.
std::vector<Pack> MakePacks() {
  std::vector<Pack> packs;
  const Rgba white = Hex(0xf4f4f2);
  const Rgba black = Hex(0x17181b);

  {  // 1: the everyday saloon
    packs.push_back(
        {Sedan(), {{{Hex(0xd63a3a), white}, {Hex(0x2f6fd6), white}, {Hex(0xf2c230), white}, {Hex(0xbfc5cc), white}}}});
  }
  {  // 2: low sports coupe with flared arches and a lip spoiler
    CarDesign d;
    d.profile = {{8, 21}, {22, 31}, {44, 34}, {130, 34}, {160, 35}, {172, 30}};
    d.fenderBulge = 3.f;
    d.wheelWidth = 11.f;
    d.wheelLength = 28.f;
    d.glassTop = 62.f;
    d.roofTop = 82.f;
    d.roofBottom = 112.f;
    d.glassBottom = 128.f;
    d.cabinHalfWidth = 26.f;
    d.extras = kSpoiler;
    packs.push_back(
        {d, {{{Hex(0xff7a1a), black}, {Hex(0x8fd12a), black}, {Hex(0x7b3fd0), black}, {Hex(0x2c2c33), black}}}});
  }
  {  // 3: pickup with an open load bed
    CarDesign d;
    d.profile = {{6, 31}, {12, 36}, {160, 36}, {174, 34}};
    d.rounding = 5.f;
    d.cabin = Cabin::Cab;
    d.glassTop = 44.f;
    d.roofTop = 62.f;
    d.roofBottom = 86.f;
    d.glassBottom = 98.f;
    d.cabinHalfWidth = 30.f;
    d.wheelWidth = 11.f;
    d.wheelLength = 28.f;
    d.wheelFrontY = 36.f;
    d.wheelRearY = 142.f;
    packs.push_back(
        {d, {{{Hex(0x3d7a3f), white}, {Hex(0xc9a46b), white}, {Hex(0x27406b), white}, {Hex(0x8a2b35), white}}}});
  }
  {  // 4: van with a long ribbed roof
    CarDesign d;
    d.profile = {{6, 30}, {12, 36}, {172, 36}, {175, 34}};
    d.rounding = 7.f;
    d.cabin = Cabin::LongRoof;
    d.glassTop = 22.f;
    d.roofTop = 40.f;
    d.roofBottom = 160.f;
    d.glassBottom = 170.f;
    d.cabinHalfWidth = 32.f;
    d.wheelFrontY = 32.f;
    d.wheelRearY = 146.f;
    packs.push_back(
        {d, {{{Hex(0xeef0f2), white}, {Hex(0x7ec3ea), white}, {Hex(0xe0b03a), white}, {Hex(0x2a9d8f), white}}}});
  }
  {  // 5: taxi with its roof sign and a chequered band
    CarDesign d = Sedan();
    d.pattern = Pattern::TaxiBand;
    d.extras = kTaxiSign;
    packs.push_back(
        {d,
         {{{Hex(0xf7c600), black}, {Hex(0x7cc242), black}, {Hex(0xf2f2f2), black}, {Hex(0x25272b), Hex(0xf7c600)}}}});
  }
  {  // 6: police car, two-tone with a light bar
    CarDesign d = Sedan();
    d.pattern = Pattern::PoliceDoors;
    d.extras = kLightBar;
    packs.push_back({d,
                     {{{Hex(0x1f2124), white},
                       {Hex(0x1d2f5c), white},
                       {Hex(0xf3f3f3), Hex(0x2457c5)},
                       {Hex(0x1f4a34), Hex(0xf1e9c9)}}}});
  }
  {  // 7: muscle car with twin racing stripes, bonnet scoop and side pipes
    CarDesign d;
    d.profile = {{6, 30}, {14, 36}, {30, 37}, {150, 37}, {168, 36}, {174, 32}};
    d.glassTop = 64.f;
    d.roofTop = 84.f;
    d.roofBottom = 122.f;
    d.glassBottom = 136.f;
    d.cabinHalfWidth = 28.f;
    d.pattern = Pattern::RacingStripes;
    d.extras = kHoodScoop | kSidePipes;
    packs.push_back({d,
                     {{{Hex(0x2057c8), white},
                       {Hex(0xc81e2a), Hex(0x141414)},
                       {Hex(0x1b1b1f), Hex(0xe3b23c)},
                       {Hex(0xf0f0f0), Hex(0x1f4fd1)}}}});
  }
  {  // 8: hot hatch with flames on the bonnet
    CarDesign d;
    d.profile = {{12, 27}, {20, 33}, {34, 35}, {150, 35}, {164, 34}, {168, 30}};
    d.glassTop = 58.f;
    d.roofTop = 78.f;
    d.roofBottom = 146.f;
    d.glassBottom = 158.f;
    d.cabinHalfWidth = 28.f;
    d.wheelFrontY = 42.f;
    d.wheelRearY = 140.f;
    d.pattern = Pattern::Flames;
    packs.push_back({d,
                     {{{Hex(0x1e1e22), Hex(0xff6a00)},
                       {Hex(0x5b2a86), Hex(0xff9d00)},
                       {Hex(0x1b4f9c), Hex(0xff5a1f)},
                       {Hex(0xb5121b), Hex(0xffc400)}}}});
  }
  {  // 9: rally car with a chequered bonnet and lamp pod
    CarDesign d = Sedan();
    d.pattern = Pattern::Checker;
    d.extras = kRallyLamps | kRoofRack;
    packs.push_back({d,
                     {{{Hex(0xf4f4f4), Hex(0xe53935)},
                       {Hex(0x1565c0), white},
                       {Hex(0x2e7d32), Hex(0xffeb3b)},
                       {Hex(0xff8f00), white}}}});
  }
  {  // 10: round bubble car with polka dots
    CarDesign d;
    d.profile = {{10, 21}, {18, 31}, {34, 37}, {70, 39}, {120, 39}, {150, 36}, {166, 30}, {172, 21}};
    d.rounding = 10.f;
    d.glassTop = 46.f;
    d.roofTop = 66.f;
    d.roofBottom = 114.f;
    d.glassBottom = 130.f;
    d.cabinHalfWidth = 30.f;
    d.wheelX = 34.f;
    d.wheelLength = 24.f;
    d.wheelFrontY = 40.f;
    d.wheelRearY = 138.f;
    d.pattern = Pattern::Polka;
    packs.push_back({d,
                     {{{Hex(0xff7eb6), white},
                       {Hex(0x6fd6b8), white},
                       {Hex(0xffd54f), Hex(0xe53935)},
                       {Hex(0x29b6f6), Hex(0xfff59d)}}}});
  }
  {  // 11: boxy off-roader in camouflage with a spare wheel
    CarDesign d;
    d.profile = {{6, 34}, {10, 37}, {172, 37}, {176, 35}};
    d.rounding = 4.f;
    d.glassTop = 46.f;
    d.roofTop = 60.f;
    d.roofBottom = 150.f;
    d.glassBottom = 162.f;
    d.cabinHalfWidth = 33.f;
    d.wheelX = 34.f;
    d.wheelWidth = 13.f;
    d.wheelLength = 30.f;
    d.fenderBulge = 2.f;
    d.pattern = Pattern::Camo;
    d.extras = kSpareWheel | kRoofRack;
    packs.push_back({d,
                     {{{Hex(0x5b6b3a), Hex(0x343f22)},
                       {Hex(0xc8a878), Hex(0x8b6b43)},
                       {Hex(0xe4e8ea), Hex(0x9aa3a8)},
                       {Hex(0x6b7784), Hex(0x39424c)}}}});
  }
  {  // 12: open-wheel single-seater with wings
    CarDesign d;
    d.profile = {{8, 7}, {40, 9}, {66, 13}, {80, 22}, {124, 24}, {142, 14}, {174, 12}};
    d.rounding = 4.f;
    d.cabin = Cabin::Cockpit;
    d.roofTop = 78.f;
    d.roofBottom = 112.f;
    d.cabinHalfWidth = 9.f;
    d.wheelX = 33.f;
    d.wheelWidth = 16.f;
    d.wheelLength = 30.f;
    d.wheelFrontY = 46.f;
    d.wheelRearY = 142.f;
    d.extras = kWings | kSuspension;
    packs.push_back({d,
                     {{{Hex(0xd71921), white},
                       {Hex(0xb8c0c8), Hex(0x00a19c)},
                       {Hex(0xff8000), Hex(0x1c4b9c)},
                       {Hex(0x0f5c3a), Hex(0xffd100)}}}});
  }
  {  // 13: roadster with the top down
    CarDesign d;
    d.profile = {{8, 26}, {16, 33}, {34, 36}, {150, 36}, {166, 34}, {172, 28}};
    d.cabin = Cabin::Open;
    d.glassTop = 64.f;
    d.roofTop = 72.f;
    d.roofBottom = 124.f;
    d.cabinHalfWidth = 26.f;
    d.extras = kRollBar;
    packs.push_back({d,
                     {{{Hex(0xefe3c2), Hex(0x7b3f1d)},
                       {Hex(0x1e4d2b), Hex(0xc89b62)},
                       {Hex(0xc0262d), Hex(0x2d2a28)},
                       {Hex(0x8ec5e8), Hex(0xf5f0e6)}}}});
  }
  {  // 14: endurance racer in a livery with a roundel and a big wing
    CarDesign d;
    d.profile = {{6, 26}, {16, 35}, {34, 38}, {146, 38}, {166, 37}, {174, 32}};
    d.fenderBulge = 2.f;
    d.glassTop = 66.f;
    d.roofTop = 84.f;
    d.roofBottom = 114.f;
    d.glassBottom = 128.f;
    d.cabinHalfWidth = 25.f;
    d.pattern = Pattern::Livery;
    d.extras = kSpoiler;
    packs.push_back({d,
                     {{{Hex(0xf2f2f2), Hex(0x0d47a1)},
                       {Hex(0xffcc00), Hex(0x141414)},
                       {Hex(0x102a43), Hex(0xff6f00)},
                       {Hex(0x9e1b32), Hex(0xf2f2f2)}}}});
  }
  {  // 15: electric wedge under a glass canopy with glowing trim
    CarDesign d;
    d.profile = {{6, 16}, {22, 30}, {50, 36}, {140, 36}, {166, 35}, {174, 33}};
    d.rounding = 5.f;
    d.cabin = Cabin::Canopy;
    d.glassTop = 52.f;
    d.glassBottom = 132.f;
    d.cabinHalfWidth = 22.f;
    d.pattern = Pattern::NeonTrim;
    packs.push_back({d,
                     {{{Hex(0x15161a), Hex(0x19e3ff)},
                       {Hex(0xe6e9ef), Hex(0xff2bd6)},
                       {Hex(0x2a1446), Hex(0x8cff3a)},
                       {Hex(0x2f3b46), Hex(0xff9a1a)}}}});
  }
  {  // 16: monster truck on huge wheels
    CarDesign d;
    d.profile = {{12, 25}, {18, 29}, {162, 29}, {168, 25}};
    d.wheelX = 31.f;
    d.wheelWidth = 24.f;
    d.wheelLength = 44.f;
    d.wheelFrontY = 40.f;
    d.wheelRearY = 140.f;
    d.glassTop = 52.f;
    d.roofTop = 66.f;
    d.roofBottom = 110.f;
    d.glassBottom = 122.f;
    d.cabinHalfWidth = 24.f;
    d.extras = kSuspension | kRoofRack;
    packs.push_back(
        {d, {{{Hex(0x9ccc3a), white}, {Hex(0xe53935), white}, {Hex(0x1e88e5), white}, {Hex(0x8e24aa), white}}}});
  }
  {  // 17: hypercar with carbon bonnet, canopy and wing
    CarDesign d;
    d.profile = {{6, 18}, {20, 32}, {44, 38}, {120, 38}, {150, 37}, {174, 34}};
    d.fenderBulge = 3.f;
    d.cabin = Cabin::Canopy;
    d.glassTop = 60.f;
    d.glassBottom = 124.f;
    d.cabinHalfWidth = 22.f;
    d.pattern = Pattern::Carbon;
    d.extras = kSpoiler;
    packs.push_back({d,
                     {{{Hex(0xd9b44a), Hex(0x1a1a1a)},
                       {Hex(0xcfd6dd), Hex(0x00bcd4)},
                       {Hex(0x232427), Hex(0xe53935)},
                       {Hex(0xf5f2ea), Hex(0xc9a227)}}}});
  }
  return packs;
}

const std::vector<Pack>& Packs() {
  static const std::vector<Pack> packs = MakePacks();
  return packs;
}

}  // namespace

void PaintCarSkin(Canvas& canvas, int pack, int model) {
  const Pack& p = Packs().at(static_cast<std::size_t>(pack - 1));
  PaintCar(canvas, p.design, p.models.at(static_cast<std::size_t>(model - 1)));
}

void AddCars(AssetBank& bank) {
  for (int pack = 1; pack <= kPackCount; ++pack) {
    for (int model = 1; model <= kModelCount; ++model) {
      AddPainted(bank, {"car/" + std::to_string(pack) + "/" + std::to_string(model), kCarWidth, kCarHeight, 60.f},
                 [pack, model](Canvas& canvas) { PaintCarSkin(canvas, pack, model); });
    }
  }
}

}  // namespace lw::art
