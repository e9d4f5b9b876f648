// Registers a sprite whose pixels come from a painter that runs on first use.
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
