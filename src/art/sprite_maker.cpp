#include "art/sprite_maker.h"

#include <utility>

namespace lw::art {

void AddPainted(AssetBank& bank, SpriteFrame frame, Painter painter) {
  Sprite sprite;
  sprite.name = std::move(frame.name);
  sprite.width = frame.width;
  sprite.height = frame.height;
  sprite.pixelsPerUnit = frame.pixelsPerUnit;
  sprite.border = frame.border;
  sprite.paint = [w = frame.width, h = frame.height, painter = std::move(painter)](std::vector<std::uint8_t>& rgba) {
    Canvas canvas(w, h);
    painter(canvas);
    canvas.WriteRgba8(rgba);
  };
  bank.AddSprite(std::move(sprite));
}

}  // namespace lw::art
