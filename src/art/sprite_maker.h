// Registers a sprite whose pixels come from a painter that runs on first use. A painter must
// paint the same pixel the same way whatever else it paints: a large sprite is painted in bands
// at once, each a run of the whole painter onto a canvas that keeps only its rows.
#pragma once

#include <functional>
#include <string>

#include "art/canvas.h"
#include "platform/asset_bank.h"

namespace lw::art {

struct SpriteFrame {
  std::string name;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100.f;
  int border = 0;
};

using Painter = std::function<void(Canvas&)>;

void AddPainted(AssetBank& bank, SpriteFrame frame, Painter painter);

}  // namespace lw::art
