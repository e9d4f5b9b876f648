// Registers the 17 packs of 4 car skins, car/P/M, and paints one skin for other pictures.
#pragma once

#include "art/canvas.h"
#include "platform/asset_bank.h"

namespace lw::art {

void AddCars(AssetBank& bank);

// Paints skin (pack 1..17, model 1..4) in the car's own 96 x 180 pixels; the canvas transform
// places and scales it.
void PaintCarSkin(Canvas& canvas, int pack, int model);

}  // namespace lw::art
