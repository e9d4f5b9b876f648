#include "art/sprite_maker.h"

#include <thread>
#include <utility>
#include <vector>

#include "platform/threading.h"

namespace lw::art {

namespace {

// A picture this large is painted in bands on threads of their own: a road or a roadside takes
// tens of milliseconds on one core, and the window's first picture waits for it.
constexpr int kBandedPixels = 100'000;
constexpr int kBands = 4;

void PaintBands(int w, int h, const Painter& painter, std::vector<std::uint8_t>& rgba) {
  const int bands = kThreadsAvailable && w * h >= kBandedPixels ? kBands : 1;
  const auto band = [&](int i) {
    const int first = h * i / bands;
    Canvas canvas(w, h, first, h * (i + 1) / bands - first);
    painter(canvas);
    canvas.WriteRgba8(rgba);
  };
  std::vector<std::thread> others;
  for (int i = 1; i < bands; ++i) others.emplace_back(band, i);
  band(0);
  for (std::thread& t : others) t.join();
}

}  // namespace

void AddPainted(AssetBank& bank, SpriteFrame frame, Painter painter) {
  Sprite sprite;
  sprite.name = std::move(frame.name);
  sprite.width = frame.width;
  sprite.height = frame.height;
  sprite.pixelsPerUnit = frame.pixelsPerUnit;
  sprite.border = frame.border;
  sprite.paint = [w = frame.width, h = frame.height, painter = std::move(painter)](std::vector<std::uint8_t>& rgba) {
    PaintBands(w, h, painter, rgba);
  };
  bank.AddSprite(std::move(sprite));
}

}  // namespace lw::art
